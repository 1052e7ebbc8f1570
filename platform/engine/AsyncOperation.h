#pragma once

#include <functional>
#include <string>

namespace engine {

// Progress of an asynchronous scene load; poll isDone each frame or set a completion action.
class AsyncOperation {
  public:
    explicit AsyncOperation(std::string scene) : scene_(std::move(scene)) {}
    // The scene being loaded.
    const std::string& scene() const { return scene_; }
    // 0 when requested, 0.9 while under way, 1 when done.
    float progress() const { return progress_; }
    // True once the new scene is loaded and its objects created.
    bool isDone() const { return done_; }
    // Runs once, when the load completes.
    std::function<void()> completed;

  private:
    friend class Engine;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool started_ = false;
};

}  // namespace engine
