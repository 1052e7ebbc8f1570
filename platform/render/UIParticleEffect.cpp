/*
 * Steps the simulation on each update and raises completed when a pending play is found at rest.
 */
#include "UIParticleEffect.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {

void UIParticleEffect::Play() {
    sim_.Play();
    pending_ = true;
}

void UIParticleEffect::Stop(bool clear) {
    sim_.Stop(clear);
    CheckRest();
}

void UIParticleEffect::OnEnable() {
    if (playOnEnable_) Play();
}

void UIParticleEffect::OnDisable() {
    sim_.Stop(true);
    // Dropped without CheckRest, so a play cut short by disabling does not raise completed.
    pending_ = false;
}

void UIParticleEffect::Update() {
    float dt = scaled_ ? Time::deltaTime() : Time::unscaledDeltaTime();
    sim_.Simulate(dt, transform().position(), Vector3::up());
    CheckRest();
}

void UIParticleEffect::CheckRest() {
    if (pending_ && sim_.atRest()) {
        // Cleared before the handlers run, so one that calls Play keeps its new play pending.
        pending_ = false;
        completed.Invoke();
    }
}

}  // namespace engine
