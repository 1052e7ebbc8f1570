/*
 * Links co_await inside a routine to the RoutineState its scheduler keeps. Awaiters that suspend
 * record the kind of wait, the frame and any deadline or condition there, for the scheduler to act
 * on later. Nested routines go through StartChild, and the final suspend passes control straight
 * to a waiting parent. A Routine owns its coroutine frame until Release gives the handle away.
 */
#include "Routine.h"

#include "Log.h"
#include "RoutineScheduler.h"
#include "RoutineState.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // The exception ends here, so the coroutine still reaches its final suspend and a waiting
        // parent resumes as if the child had returned normally.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("A routine ended with an unknown exception");
    }
}

Routine::Awaiter Routine::promise_type::await_transform(const WaitUntil& w) {
    ConditionRef cond = w.condition;
    Awaiter a(WaitKind::Condition, 0, [cond] { return cond(); });
    a.immediate = cond();
    return a;
}

Routine::Awaiter Routine::promise_type::await_transform(const WaitWhile& w) {
    // Kept as "wait until the condition is false".
    ConditionRef cond = w.condition;
    Awaiter a(WaitKind::Condition, 0, [cond] { return !cond(); });
    a.immediate = !cond();
    return a;
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return {child.Release()};
}

Routine::OtherAwaiter Routine::promise_type::await_transform(const Coroutine& other) {
    return {other.state()};
}

void Routine::Awaiter::await_suspend(handle_type h) {
    RoutineState* s = h.promise().state;
    const TimeState& t = s->scheduler->time();
    s->running = false;
    s->wait = kind;
    // IsReady wants a later frame than this one, so even a wait of 0 seconds lasts until the next
    // frame.
    s->waitFrame = t.frameCount;
    s->condition = condition;
    if (kind == WaitKind::GameSeconds) s->until = t.time + seconds;
    if (kind == WaitKind::RealSeconds) s->until = t.realtimeSinceStartup + seconds;
}

bool Routine::ChildAwaiter::await_suspend(handle_type parent) {
    RoutineState* s = parent.promise().state;
    // Returning false resumes the parent at once, as StartChild also does when the child ends
    // within its first run.
    if (!child) return false;
    return s->scheduler->StartChild(s, child);
}

bool Routine::OtherAwaiter::await_ready() const noexcept {
    auto s = other.lock();
    // An expired state has already been reaped, so it counts as ended.
    return !s || s->finished || s->stopped;
}

void Routine::OtherAwaiter::await_suspend(handle_type h) {
    RoutineState* s = h.promise().state;
    s->running = false;
    s->wait = WaitKind::Other;
    s->awaited = other;
    s->waitFrame = s->scheduler->time().frameCount;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(handle_type h) noexcept {
    RoutineState* s = h.promise().state;
    s->finished = true;
    s->running = false;
    RoutineState* parent = s->parent;
    s->parent = nullptr;
    if (parent && !parent->stopped) {
        // A nested routine hands control straight back to the routine that was running it.
        parent->child = nullptr;
        parent->wait = WaitKind::None;
        parent->running = true;
        return parent->handle;
    }
    // Reached by top-level routines, and by a child that finishes before StartChild links it to
    // its parent; control returns to whoever called resume.
    return std::noop_coroutine();
}

bool Coroutine::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
}

}  // namespace engine
