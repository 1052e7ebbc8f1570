/*
 * Owns the states of started routines and decides when each one runs. Start and StartChild adopt a
 * handle and run it at once up to its first suspension. After that the frame pass polls time,
 * condition and routine waits, while the end-of-frame and fixed-step passes resume only their own
 * kind of wait. Stopping marks a state, and Reap, run after each pass, removes ended states and
 * destroys the frames they still hold.
 */
#include "RoutineScheduler.h"

#include <algorithm>

#include "Component.h"
#include "Log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

std::shared_ptr<RoutineState> RoutineScheduler::Adopt(Component* owner, Routine::handle_type h) {
    auto s = std::make_shared<RoutineState>();
    s->scheduler = this;
    s->handle = h;
    s->owner = owner;
    // The weak token lets later passes notice that the owner is gone without touching the owner
    // pointer.
    if (owner) s->ownerLife = owner->LifeToken();
    h.promise().state = s.get();
    states_.push_back(s);
    return s;
}

Coroutine RoutineScheduler::Start(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    auto s = Adopt(owner, h);
    Resume(s.get());
    return Coroutine(s);
}

bool RoutineScheduler::StartChild(RoutineState* parent, Routine::handle_type child) {
    auto c = Adopt(parent->owner, child);
    // The child runs before it is linked, so if it finishes here FinalAwaiter finds no parent and
    // control comes back to this function.
    Resume(c.get());
    if (parent->stopped) {
        // The nested routine stopped the one running it; neither goes on.
        StopState(c.get());
        // The parent was marked running when it was stopped, so StopState left its frame alone;
        // clearing the flag lets Reap free it.
        parent->running = false;
        return true;
    }
    if (c->finished || c->stopped) return false;  // ended within its first run: carry on at once
    c->parent = parent;
    parent->child = c.get();
    parent->wait = Routine::WaitKind::Child;
    parent->waitFrame = time_.frameCount;
    parent->running = false;
    return true;
}

void RoutineScheduler::Resume(RoutineState* s) {
    if (s->stopped || s->finished || !s->handle) return;
    s->running = true;
    s->wait = Routine::WaitKind::None;
    s->handle.resume();
    // A routine that stopped itself (or finished) while running is freed at the next reap.
}

void RoutineScheduler::Stop(const Coroutine& routine) {
    if (auto s = routine.state().lock()) StopState(s.get());
}

void RoutineScheduler::StopState(RoutineState* s) {
    if (s->stopped || s->finished) return;
    // Set before anything is destroyed, so a destructor in the frame that stops this routine again
    // returns at the check above.
    s->stopped = true;
    if (RoutineState* child = s->child) {
        s->child = nullptr;
        child->parent = nullptr;
        StopState(child);
    }
    if (RoutineState* parent = s->parent) {
        // Stopping a nested routine by its own handle lets the routine that ran it go on next frame.
        s->parent = nullptr;
        parent->child = nullptr;
        parent->wait = Routine::WaitKind::NextFrame;
        parent->waitFrame = time_.frameCount;
    }
    // A running routine is still executing on its frame, so the handle stays for Reap. Otherwise
    // the handle is emptied before destroy, which keeps the frame from being destroyed twice.
    if (!s->running && s->handle) {
        auto h = std::exchange(s->handle, {});
        h.destroy();
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    // Copy first: destroying a routine's frame may run destructors that start or stop others.
    auto snapshot = states_;
    for (auto& s : snapshot)
        if (s->owner == owner) StopState(s.get());
}

void RoutineScheduler::StopEverything() {
    auto snapshot = states_;
    for (auto& s : snapshot) StopState(s.get());
    Reap();
}

bool RoutineScheduler::IsReady(RoutineState* s) const {
    using K = Routine::WaitKind;
    // A wait begun in frame 10 can first succeed in frame 11.
    const bool laterFrame = time_.frameCount > s->waitFrame;
    switch (s->wait) {
        case K::NextFrame:
            return laterFrame;
        case K::GameSeconds:
            // The small slack absorbs rounding in the clock: with until at 12.5, a time of
            // 12.4999995 already counts.
            return laterFrame && time_.time + 1e-6 >= s->until;
        case K::RealSeconds:
            return laterFrame && time_.realtimeSinceStartup + 1e-6 >= s->until;
        case K::Condition:
            return laterFrame && (!s->condition || s->condition());
        // No later frame is required, so a waiter placed after the awaited routine in states_ can
        // go on in the same pass that ended it.
        case K::Other: {
            auto o = s->awaited.lock();
            return !o || o->finished || o->stopped;
        }
        // Child waits are ended by FinalAwaiter or StopState, and end-of-frame and fixed-step
        // waits by ResumeWaiting.
        default:
            return false;
    }
}

void RoutineScheduler::ResumeFramePass() {
    // Routines started during the pass are appended beyond n and left for the next one; the second
    // bound covers a resumed routine that causes states_ to shrink.
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n && i < states_.size(); ++i) {
        // A copy, because resuming may reallocate states_ or drop this entry from it.
        std::shared_ptr<RoutineState> s = states_[i];
        if (s->stopped || s->finished || s->running) continue;
        if (s->ownerLife.expired()) {
            StopState(s.get());
            continue;
        }
        if (IsReady(s.get())) Resume(s.get());
    }
    Reap();
}

void RoutineScheduler::ResumeWaiting(Routine::WaitKind kind) {
    // Collected first, since resuming can change states_; a routine that awaits the same kind
    // again is not run twice in one pass.
    std::vector<std::shared_ptr<RoutineState>> due;
    for (auto& s : states_)
        if (!s->stopped && !s->finished && !s->running && s->wait == kind) due.push_back(s);
    for (auto& s : due) {
        // A routine resumed earlier in this loop may have stopped this one.
        if (s->stopped || s->wait != kind) continue;
        if (s->ownerLife.expired()) {
            StopState(s.get());
            continue;
        }
        Resume(s.get());
    }
    Reap();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWaiting(Routine::WaitKind::EndOfFrame);
}
void RoutineScheduler::ResumeAfterFixedStep() {
    ResumeWaiting(Routine::WaitKind::FixedUpdate);
}

void RoutineScheduler::Reap() {
    std::vector<Routine::handle_type> frames;
    std::erase_if(states_, [&](const std::shared_ptr<RoutineState>& s) {
        if (!(s->finished || s->stopped) || s->running) return false;
        if (s->handle) frames.push_back(std::exchange(s->handle, {}));
        return true;
    });
    // Destroyed only after the erase is complete, because destructors in a frame may call back
    // into the scheduler and change states_.
    for (auto h : frames) h.destroy();
}

// Ended routines that still await reaping are left out.
std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(states_.begin(), states_.end(), [](auto& s) { return !s->finished && !s->stopped; }));
}

std::size_t RoutineScheduler::CountFor(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(states_.begin(), states_.end(), [&](auto& s) {
        return s->owner == owner && !s->finished && !s->stopped;
    }));
}

}  // namespace engine
