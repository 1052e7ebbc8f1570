#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace testing_support {

// A fresh engine on a manual clock, with the log captured and kept off standard error. Every test that
// needs scene objects makes one and steps frames itself.
class TestWorld {
  public:
    explicit TestWorld(engine::EngineConfig config = {});
    ~TestWorld();

    engine::Engine& engine() { return *engine_; }
    engine::ManualClock& clock() { return *clock_; }
    engine::LogCapture& log() { return *log_; }

    // Advances the clock by dt and runs one frame.
    void Frame(double dt = 1.0 / 60.0);
    // Runs n frames of dt seconds each.
    void Frames(int n, double dt = 1.0 / 60.0);
    // Runs frames of dt until seconds of real time have passed.
    void RunFor(double seconds, double dt = 1.0 / 60.0);
    // Runs frames until pred holds or maxFrames ran; true when it held.
    template <class Pred>
    bool RunUntil(Pred pred, int maxFrames = 10000, double dt = 1.0 / 60.0) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Frame(dt);
        }
        return pred();
    }
    // Creates an active object in the active scene.
    engine::GameObject* Create(const std::string& name, engine::Transform* parent = nullptr);

  private:
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<engine::LogCapture> log_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
