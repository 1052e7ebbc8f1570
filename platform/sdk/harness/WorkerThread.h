#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine::sdk {

// One SDK thread: runs posted tasks in order, under its own name, and can be waited on until idle so tests
// know every answer it owed has been given.
class WorkerThread {
  public:
    explicit WorkerThread(std::string name);
    // Drops tasks not yet started and joins the thread.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Drops tasks not yet started and joins the thread; later posts are ignored. Safe to call twice.
    void Stop();
    // Queues a task; callable from any thread (the worker itself included).
    void Post(std::function<void()> task);
    // Blocks until the queue is empty and no task runs, tasks posted by tasks included. A no-op on the
    // worker.
    void WaitIdle();
    // True on the worker's own thread.
    bool IsCurrent() const;
    // The name it journals under.
    const std::string& name() const { return name_; }

  private:
    void Run();

    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine::sdk
