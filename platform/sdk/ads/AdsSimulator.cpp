/*
 * Ties an AdsRuntime's installation to one object's lifetime; a different runtime installed
 * meanwhile is left in place.
 */
#include "AdsSimulator.h"

namespace engine::sdk::ads {

AdsSimulator::AdsSimulator(Engine& engine) : runtime_(std::make_shared<AdsRuntime>(engine)) {
    AdsRuntime::Install(runtime_);
}

AdsSimulator::~AdsSimulator() {
    runtime_->Shutdown();
    if (AdsRuntime::Current() == runtime_) AdsRuntime::Install(nullptr);
}

}  // namespace engine::sdk::ads
