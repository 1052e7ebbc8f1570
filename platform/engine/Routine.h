#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

// Waits a routine can co_await. Each may be kept and awaited again (a reusable wait object).
// Resume on the next frame.
struct NextFrame {};
// Resume on the first frame at which this many seconds of game time (scaled) have passed.
struct WaitForSeconds {
    float seconds = 0;
};
// Resume on the first frame at which this many seconds of real (unscaled) time have passed.
struct WaitForSecondsRealtime {
    float seconds = 0;
};
// Resume at the end of the current frame, after rendering.
struct WaitForEndOfFrame {};
// Resume right after the next physics step.
struct WaitForFixedUpdate {};
// A non-owning reference to a condition, cheap to copy and trivially destructible. g++ 12 destroys the
// temporaries of a co_await expression twice, so every wait object must be trivially destructible; the
// condition it refers to lives in the routine's frame (a named local, or a temporary of the co_await
// expression itself, which lasts until the routine resumes).
class ConditionRef {
  public:
    template <class F>
    requires(!std::is_same_v<std::remove_cv_t<F>, ConditionRef>) ConditionRef(F& f)
        : object_(&f), call_([](void* o) { return static_cast<bool>((*static_cast<F*>(o))()); }) {}
    template <class F>
    requires(!std::is_lvalue_reference_v<F> && !std::is_same_v<std::remove_cvref_t<F>, ConditionRef>)
        ConditionRef(F&& f)
        : ConditionRef(static_cast<F&>(f)) {
        static_assert(
            std::is_trivially_destructible_v<std::remove_reference_t<F>>,
            "a condition written inside co_await may only capture by reference; name the lambda first "
            "when it captures by value");
    }
    bool operator()() const { return call_(object_); }

  private:
    void* object_;
    bool (*call_)(void*);
};

// Continue at once when the condition already holds; otherwise test it once per frame.
struct WaitUntil {
    ConditionRef condition;
};
// Continue at once when the condition is false; otherwise test it once per frame.
struct WaitWhile {
    ConditionRef condition;
};

class Coroutine;

// The return type of a step routine: a C++20 coroutine that a component starts with StartCoroutine.
// Write routines as member functions taking parameters by value (g++ 12 mishandles coroutine lambdas, and a
// reference parameter would dangle across a wait).
class Routine {
  public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    // What the scheduler needs to know about the current wait; set by the awaiters below.
    enum class WaitKind {
        None,
        NextFrame,
        GameSeconds,
        RealSeconds,
        EndOfFrame,
        FixedUpdate,
        Condition,
        Child,
        Other
    };

    struct Awaiter {
        explicit Awaiter(WaitKind k, double s = 0, std::function<bool()> c = nullptr)
            : kind(k), seconds(s), condition(std::move(c)) {}
        WaitKind kind;
        double seconds = 0;
        std::function<bool()> condition;
        bool immediate = false;
        bool await_ready() const noexcept { return immediate; }
        void await_suspend(handle_type h);
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        handle_type child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(handle_type parent);
        void await_resume() const noexcept {}
    };

    struct OtherAwaiter {
        std::weak_ptr<RoutineState> other;
        bool await_ready() const noexcept;
        void await_suspend(handle_type h);
        void await_resume() const noexcept {}
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(handle_type h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        Awaiter await_transform(NextFrame) { return Awaiter(WaitKind::NextFrame); }
        Awaiter await_transform(const WaitForSeconds& w) { return Awaiter(WaitKind::GameSeconds, w.seconds); }
        Awaiter await_transform(const WaitForSecondsRealtime& w) {
            return Awaiter(WaitKind::RealSeconds, w.seconds);
        }
        Awaiter await_transform(WaitForEndOfFrame) { return Awaiter(WaitKind::EndOfFrame); }
        Awaiter await_transform(WaitForFixedUpdate) { return Awaiter(WaitKind::FixedUpdate); }
        Awaiter await_transform(const WaitUntil& w);
        Awaiter await_transform(const WaitWhile& w);
        // Runs another routine as a part of this one; this one goes on when it ends, and stopping this one
        // stops it too.
        ChildAwaiter await_transform(Routine&& child);
        // Waits for an independently started routine to end. Keep the handle in a local first: a temporary
        // handle inside co_await would be destroyed twice by g++ 12.
        OtherAwaiter await_transform(const Coroutine& other);
        OtherAwaiter await_transform(Coroutine&& other) = delete;
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is simply dropped.
    ~Routine();

    // Hands the coroutine over to the scheduler.
    handle_type Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(handle_type h) : handle_(h) {}
    handle_type handle_;
};

// A handle to a started routine, for stopping it or waiting for it. Empty once it has ended.
class Coroutine {
  public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    // True while the routine has neither ended nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::weak_ptr<RoutineState>& state() const { return state_; }

  private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
