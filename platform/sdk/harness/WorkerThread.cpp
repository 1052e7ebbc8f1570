#include "WorkerThread.h"

#include "ThreadName.h"
#include "platform/engine/Log.h"

namespace engine::sdk {

WorkerThread::WorkerThread(std::string name) : name_(std::move(name)) {
    thread_ = std::thread([this] { Run(); });
}

WorkerThread::~WorkerThread() {
    Stop();
}

void WorkerThread::Stop() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        dropped.swap(queue_);
    }
    wake_.notify_all();
    if (thread_.joinable() && !IsCurrent()) thread_.join();
    // Dropped tasks die outside the lock: what they hold may post here once more on its way out.
    dropped.clear();
}

void WorkerThread::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void WorkerThread::WaitIdle() {
    if (IsCurrent()) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (queue_.empty() && !busy_); });
}

bool WorkerThread::IsCurrent() const {
    return std::this_thread::get_id() == thread_.get_id();
}

void WorkerThread::Run() {
    ThreadName::Set(name_);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) break;
        auto task = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        // A callback that throws must not take the SDK thread down with it.
        try {
            if (task) task();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace engine::sdk
