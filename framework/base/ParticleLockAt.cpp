/*
 * Steers live particles towards a target by rewriting their positions once a frame. OnEnable finds
 * the system, sizes the buffer and reads the start lifetime; Emit places the emitter, picks the
 * target and plays; LateUpdate then reads the particles into the buffer, pulls in those near the
 * end of life, raises the events and hands the buffer back. With no target or a stopped system,
 * LateUpdate does nothing.
 */
#include "framework/base/ParticleLockAt.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"

using engine::Vector3;

engine::ParticleSimulation* ParticleLockAt::mainModule() const {
    return particle ? &particle->simulation() : nullptr;
}

// The value is kept even with no system, because LateUpdate computes the homing window from it.
void ParticleLockAt::SetStartLifetime(float value) {
    startLifetime = value;
    if (particle) particle->SetStartLifetime(value);
}

void ParticleLockAt::OnEnable() {
    if (!particle) particle = gameObject().GetComponent<engine::ParticleSystem>();
    if (particle) {
        std::size_t capacity = static_cast<std::size_t>(particle->maxParticles());
        // The buffer grows but does not shrink here; a larger particle maximum set later is picked
        // up at the next enable.
        if (mParticles.size() < capacity) mParticles = std::vector<engine::Particle>(capacity);
        SetStartLifetime(mainModule()->startLifetime);
    }
}

void ParticleLockAt::Emit(engine::Transform* start, engine::Transform* end,
                          const std::vector<engine::ParticleBurst>* bursts, bool lookAtTarget) {
    engine::Transform& self = transform();
    if (lookAtTarget && end) self.LookAt(end->position(), Vector3::up());
    if (start) {
        Vector3 from = start->position();
        self.SetPosition({from.x, from.y, self.position().z});
    } else {
        self.SetPosition(Vector3::zero());
    }
    // Without an end the old target is dropped, so LateUpdate leaves these particles to fly
    // freely.
    target = end ? &end->gameObject() : nullptr;
    if (bursts && !bursts->empty()) particle->SetBursts(*bursts);
    particle->Play();
}

void ParticleLockAt::LateUpdate() {
    if (!target || !particle || particle->isStopped()) return;
    engine::Transform& goal = target->transform();
    engine::Transform& self = transform();
    Vector3 goalWorld = goal.position();
    targetPosition = {goalWorld.x, goalWorld.y, posZ};
    pos = self.localPosition();
    pos.z = goalWorld.z;
    self.SetLocalPosition(pos);

    numParticlesAlive = particle->GetParticles(mParticles);
    if (numParticlesAlive < 1) return;

    // The buffer goes back to the system after each homing particle's changes, so an end marked on a
    // particle after the last homing one only reaches the system on a later frame. One write at the end
    // gives the same result: the ends marked after the last homing particle's write are held back.
    const float homingWindow = lockAtTime * startLifetime;
    const float dt = engine::Time::deltaTime();
    const Vector3 own = self.position();
    int lastWrite = -1;
    std::vector<int> ended;
    for (int i = 0; i < numParticlesAlive; ++i) {
        engine::Particle& p = mParticles[static_cast<std::size_t>(i)];
        if (p.remainingLifetime < homingWindow) {
            // The pull grows as life runs out: with lockAtTime 1, a particle with 0.25 s left
            // covers 0.75 of its remaining distance this frame, and one with 1 s or more left is
            // not pulled.
            float k = (lockAtTime - p.remainingLifetime) / lockAtTime;
            float c = std::clamp(k, 0.0f, 1.0f);
            p.position = p.position + (targetPosition - p.position) * c;
            if (isRotation) {
                float dx = goalWorld.x - own.x - p.position.x;
                float dy = goalWorld.y - own.y - p.position.y;
                float wanted = deltaAngle + std::atan2(-dy, dx) * 57.29578f;
                // With k 0.5, a 0.02 s frame and drift 10, the particle turns a tenth of the angle
                // still missing.
                float step = std::clamp(k * dt * drift, 0.0f, 1.0f);
                p.rotation += (wanted - p.rotation) * step;
            }
            if (Vector3::Distance(goalWorld, p.position) <= distanceToKill) p.remainingLifetime = 0;
            lastWrite = i;
        }
        if (p.remainingLifetime <= 0.1f) {
            ended.push_back(i);
            OnEmitDone.Invoke(numParticlesAlive);
            if (i == 0) OnTarget.Invoke(0);
        }
    }
    if (lastWrite < 0) return;
    for (int i : ended)
        if (i < lastWrite) mParticles[static_cast<std::size_t>(i)].remainingLifetime = 0;
    particle->SetParticles(mParticles, numParticlesAlive);
}
