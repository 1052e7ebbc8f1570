#include "ParticleSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.sim_.Play(); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& p) { p.sim_.Stop(clear); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.sim_.Pause(); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.sim_.Clear(); });
}

void ParticleSystem::Emit(int count) {
    sim_.Emit(count, transform().position(), transform().rotation() * Vector3::forward());
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) sim_.Play();
}

void ParticleSystem::OnDisable() {
    // An effect switched off with its object does not leave particles behind for its return.
    sim_.Stop(true);
}

void ParticleSystem::Update() {
    // A stopped system with nothing alive has nothing to move or emit (most effects wait for their moment).
    if (sim_.isStopped() && sim_.particleCount() == 0) return;
    float dt = unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    sim_.Simulate(dt, transform().position(), transform().rotation() * Vector3::forward());
}

}  // namespace engine
