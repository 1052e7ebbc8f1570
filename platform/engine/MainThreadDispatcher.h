#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Queues actions from any thread and runs them on the main thread, once per frame, first in first out.
// An action posted while a drain is running waits for the next drain; the ads code relies on that
// "one pass later" ordering.
class MainThreadDispatcher {
  public:
    // Queues an action; callable from any thread.
    void Post(std::function<void()> action);
    // Runs everything queued before this call began. Called by the engine at the start of each frame.
    void Drain();
    // Number of actions waiting.
    std::size_t Pending() const;
    // Drops every queued action without running it (engine shutdown).
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
