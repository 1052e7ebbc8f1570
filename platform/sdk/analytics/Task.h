#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "SdkException.h"
#include "platform/engine/MainThreadDispatcher.h"

namespace engine::sdk::analytics {

// The result type of SDK tasks that answer nothing but their end.
struct NoResult {};

// An asynchronous SDK answer. The SDK completes it on its own thread; game code continues it on the main
// thread with ContinueWithOnMainThread. Copies share one state. A task may end with a result, with none
// (the SDK answered with nothing), with an SDK error, or never.
template <class T>
class Task {
  public:
    using Continuation = std::function<void(const Task<T>&)>;

    // A pending task whose continuations go to this dispatcher (null: run where the task completes).
    explicit Task(MainThreadDispatcher* main = nullptr) : state_(std::make_shared<State>()) {
        state_->main = main;
    }

    // True once it ended, whichever way (as the SDK's tasks report it).
    bool IsCompleted() const {
        std::lock_guard lock(state_->mutex);
        return state_->done;
    }
    // True when it ended with an SDK error.
    bool IsFaulted() const {
        std::lock_guard lock(state_->mutex);
        return state_->error.has_value();
    }
    // The result, when it ended with one.
    std::optional<T> Result() const {
        std::lock_guard lock(state_->mutex);
        return state_->result;
    }
    // The error, when it ended with one.
    std::optional<SdkException> Error() const {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }

    // Runs fn on the main thread once the task has ended (posted at once when it already has).
    void ContinueWithOnMainThread(Continuation fn) const {
        {
            std::lock_guard lock(state_->mutex);
            if (!state_->done) {
                state_->continuations.push_back(std::move(fn));
                return;
            }
        }
        Dispatch(std::move(fn));
    }

    // --- The SDK's side ---
    // Ends with a result.
    void Complete(T value) const {
        Finish([&](State& s) { s.result = std::move(value); });
    }
    // Ends without a result object.
    void CompleteEmpty() const {
        Finish([](State&) {});
    }
    // Ends with an SDK error.
    void Fail(SdkException error) const {
        Finish([&](State& s) { s.error = std::move(error); });
    }

  private:
    struct State {
        std::mutex mutex;
        bool done = false;
        std::optional<T> result;
        std::optional<SdkException> error;
        std::vector<Continuation> continuations;
        MainThreadDispatcher* main = nullptr;
    };

    template <class F>
    void Finish(F&& fill) const {
        std::vector<Continuation> waiting;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->done) return;  // a task ends once
            fill(*state_);
            state_->done = true;
            waiting.swap(state_->continuations);
        }
        for (auto& fn : waiting) Dispatch(std::move(fn));
    }

    void Dispatch(Continuation fn) const {
        Task<T> self = *this;
        if (state_->main)
            state_->main->Post([self, fn = std::move(fn)] { fn(self); });
        else
            fn(self);
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine::sdk::analytics
