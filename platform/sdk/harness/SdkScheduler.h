#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Delay.h"
#include "WorkerThread.h"
#include "platform/engine/Engine.h"

namespace engine::sdk {

// Delivers a stand-in's callbacks: now or after a delay in frames, real milliseconds or game seconds, on the
// engine's main thread (through its dispatcher), on the stand-in's SDK thread, or inline. Timed deliveries
// are checked at the start of each frame, before the dispatcher drains, so a main-thread delivery due in a
// frame runs in that frame. Settle is the barrier tests use: it returns once the SDK thread is idle.
// Construct it on the main thread.
class SdkScheduler {
  public:
    // Set to true to drop every delivery tied to it that has not run yet (an ad destroyed, say).
    using Token = std::shared_ptr<std::atomic<bool>>;

    SdkScheduler(Engine& engine, std::string workerName);
    ~SdkScheduler();
    SdkScheduler(const SdkScheduler&) = delete;
    SdkScheduler& operator=(const SdkScheduler&) = delete;

    // A fresh, unset cancellation token.
    static Token NewToken();
    // Runs fn where told, after delay. AsSdk counts as Worker here: callers resolve it first.
    void Deliver(Delay delay, Delivery where, std::function<void()> fn, Token cancel = nullptr);
    // Waits until the SDK thread has run everything handed to it (and what that posted to it).
    void Settle();
    // Deliveries waiting for their frame or time.
    std::size_t PendingTimed() const;
    // Stops the SDK thread and leaves the frame loop; deliveries from now on are dropped.
    void Shutdown();
    // True on the thread that constructed the scheduler.
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }

    Engine& engine() { return engine_; }
    WorkerThread& worker() { return *worker_; }

  private:
    struct Timed {
        std::uint64_t sequence;
        Delay::Kind kind;
        double due;
        Delivery where;
        std::function<void()> fn;
    };
    void OnFrame();
    void Hand(Delivery where, std::function<void()> fn);

    Engine& engine_;
    std::thread::id mainThread_;
    std::unique_ptr<WorkerThread> worker_;
    EventToken hook_ = 0;
    mutable std::mutex mutex_;
    std::vector<Timed> timed_;
    std::uint64_t nextSequence_ = 1;
    std::atomic<long long> frames_{0};
    std::atomic<double> realNow_{0};
    std::atomic<double> gameNow_{0};
    std::atomic<bool> shutDown_{false};
};

}  // namespace engine::sdk
