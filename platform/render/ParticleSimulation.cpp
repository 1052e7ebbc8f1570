/*
 * Ages and moves the live particles, then emits new ones by cutting each time step into windows
 * that stop at the cycle's end. Simulate walks the windows, EmitWindow turns rate and bursts into
 * Emit calls, and StartCycle resets the clock, rate carry and burst counters they share.
 * burstFired_ runs parallel to bursts_, so both must change size together.
 */
#include "ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSimulation::SetBursts(std::vector<ParticleBurst> bursts) {
    bursts_ = std::move(bursts);
    burstFired_.assign(bursts_.size(), 0);
}

void ParticleSimulation::StartCycle() {
    time_ = 0;
    rateCarry_ = 0;
    cycleDone_ = false;
    burstFired_.assign(bursts_.size(), 0);
}

void ParticleSimulation::Play() {
    if (state_ == State::Playing) return;
    // Resuming a system paused while playing keeps its cycle position; one paused while stopped
    // falls through and starts a new cycle.
    if (state_ == State::Paused) {
        state_ = pausedFrom_;
        if (state_ == State::Playing) return;
    }
    state_ = State::Playing;
    StartCycle();
}

void ParticleSimulation::Stop(bool clear) {
    if (state_ == State::Paused) pausedFrom_ = State::Stopped;
    state_ = State::Stopped;
    if (clear) particles_.clear();
}

void ParticleSimulation::Pause() {
    if (state_ == State::Paused) return;
    pausedFrom_ = state_;
    state_ = State::Paused;
}

void ParticleSimulation::Emit(int count, const Vector3& origin, const Vector3& forward) {
    // Lowering maxParticles below the live count gives no room rather than a negative one. With
    // 990 of 1000 alive, a count of 30 emits 10.
    int room = std::max(0, maxParticles - particleCount());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = forward * startSpeed;
        p.rotation = startRotation;
        p.startSize = startSize;
        p.color = startColor;
        p.startLifetime = startLifetime;
        p.remainingLifetime = startLifetime;
        particles_.push_back(p);
    }
}

void ParticleSimulation::EmitWindow(float from, float to, const Vector3& origin, const Vector3& forward) {
    if (!emissionEnabled) return;
    // The fraction carries over between steps: at rate 10 and steps of 0.016 s each adds 0.16, so
    // the seventh reaches 1.12, emits one and keeps 0.12.
    rateCarry_ += rateOverTime * (to - from);
    int byRate = static_cast<int>(std::floor(rateCarry_));
    rateCarry_ -= byRate;
    if (byRate > 0) Emit(byRate, origin, forward);
    for (std::size_t i = 0; i < bursts_.size(); ++i) {
        const ParticleBurst& b = bursts_[i];
        // The minimum keeps the burst time advancing; a zero interval with cycles 0 would
        // otherwise hold this loop at one moment.
        float interval = std::max(b.repeatInterval, 0.0001f);
        for (;;) {
            int k = burstFired_[i];
            if (b.cycles > 0 && k >= b.cycles) break;
            float at = b.time + k * interval;
            // The window is half-open, [from, to): a burst at the cycle start fires in the first step.
            if (at >= to || at >= duration) break;
            // Counted even when it lies before the window, so bursts set in mid-cycle skip their
            // missed times instead of firing late.
            ++burstFired_[i];
            if (at >= from) Emit(b.count, origin, forward);
        }
    }
}

void ParticleSimulation::Simulate(float dt, const Vector3& origin, const Vector3& forward) {
    if (state_ == State::Paused || dt < 0) return;

    // Ageing comes before emission, so particles born in this step keep their full lifetime and
    // start at the origin.
    for (auto& p : particles_) {
        p.remainingLifetime -= dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

    if (state_ != State::Playing) return;
    float left = dt;
    // A step may cross cycles: at time 4.9 of 5 with dt 0.3 it emits for 4.9 to 5, restarts, then
    // for 0 to 0.2.
    while (!cycleDone_) {
        float end = std::min(time_ + left, duration);
        EmitWindow(time_, end, origin, forward);
        left -= end - time_;
        time_ = end;
        if (time_ < duration) break;
        // A zero duration uses up no time, so looping on it would never end.
        if (!loop || duration <= 0) {
            cycleDone_ = true;
            break;
        }
        StartCycle();
        if (left <= 0) break;
    }
    // A one-off cycle plays on until its last particle has died.
    if (cycleDone_ && particles_.empty()) state_ = State::Stopped;
}

int ParticleSimulation::GetParticles(std::vector<Particle>& buffer) const {
    int n = std::min(static_cast<int>(buffer.size()), particleCount());
    std::copy_n(particles_.begin(), n, buffer.begin());
    return n;
}

void ParticleSimulation::SetParticles(const std::vector<Particle>& buffer, int count) {
    count = std::clamp(count, 0, std::min(static_cast<int>(buffer.size()), maxParticles));
    particles_.assign(buffer.begin(), buffer.begin() + count);
}

}  // namespace engine
