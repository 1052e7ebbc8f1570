/*
 * Publishes one runtime while it lives, then withdraws it unless another has been installed since.
 */
#include "AnalyticsSimulator.h"

namespace engine::sdk::analytics {

AnalyticsSimulator::AnalyticsSimulator(Engine& engine)
    : runtime_(std::make_shared<AnalyticsRuntime>(engine)) {
    AnalyticsRuntime::Install(runtime_);
}

AnalyticsSimulator::~AnalyticsSimulator() {
    // Stops the worker explicitly, since other holders may keep the runtime alive.
    runtime_->Shutdown();
    if (AnalyticsRuntime::Current() == runtime_) AnalyticsRuntime::Install(nullptr);
}

}  // namespace engine::sdk::analytics
