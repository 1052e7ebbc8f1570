/*
 * Holds callbacks under a mutex until the main thread takes and runs them.
 */
#include "MainThreadDispatcher.h"

#include "Log.h"

namespace engine {

void MainThreadDispatcher::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping under the lock lets the actions run unlocked, so one may call Post or Clear
        // without deadlocking; what it posts lands in the emptied queue_.
        batch.swap(queue_);
    }
    for (auto& action : batch) {
        // One failing action must not take the rest of the queue with it.
        try {
            if (action) action();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

std::size_t MainThreadDispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

}  // namespace engine
