/*
 * Steps the engine on a manual clock, so time moves only by the dt each frame is given.
 */
#include "TestWorld.h"

namespace testing_support {

TestWorld::TestWorld(engine::EngineConfig config)
    : clock_(std::make_shared<engine::ManualClock>()), log_(std::make_unique<engine::LogCapture>()) {
    engine::Log::SetStderrEnabled(false);
    engine_ = std::make_unique<engine::Engine>(clock_, config);
}

TestWorld::~TestWorld() {
    // Goes before the log capture, so messages from closing are still caught.
    engine_.reset();
    log_.reset();
}

void TestWorld::Frame(double dt) {
    clock_->Advance(dt);
    engine_->Step();
}

void TestWorld::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) Frame(dt);
}

void TestWorld::RunFor(double seconds, double dt) {
    // Adding 0.5 rounds to the nearest frame count: 0.1 s at 0.02 gives 5, even if the division
    // lands just under.
    int n = static_cast<int>(seconds / dt + 0.5);
    Frames(n, dt);
}

engine::GameObject* TestWorld::Create(const std::string& name, engine::Transform* parent) {
    return engine_->CreateGameObject(name, parent);
}

}  // namespace testing_support
