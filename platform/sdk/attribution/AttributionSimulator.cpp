/*
 * Ties the installed attribution runtime to the lifetime of one object.
 */
#include "AttributionSimulator.h"

namespace engine::sdk::attribution {

AttributionSimulator::AttributionSimulator(Engine& engine)
    : runtime_(std::make_shared<AttributionRuntime>(engine)) {
    AttributionRuntime::Install(runtime_);
}

AttributionSimulator::~AttributionSimulator() {
    runtime_->Shutdown();
    // A runtime that someone else installed in the meantime stays in place.
    if (AttributionRuntime::Current() == runtime_) AttributionRuntime::Install(nullptr);
}

}  // namespace engine::sdk::attribution
