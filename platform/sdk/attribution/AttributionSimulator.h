#pragma once

#include <memory>

#include "AttributionRuntime.h"

namespace engine::sdk::attribution {

// Installs a simulated attribution SDK for the engine while it lives. Make it after the engine and drop it
// before. Steer it through -> (AttributionRuntime).
class AttributionSimulator {
  public:
    explicit AttributionSimulator(Engine& engine);
    ~AttributionSimulator();
    AttributionSimulator(const AttributionSimulator&) = delete;
    AttributionSimulator& operator=(const AttributionSimulator&) = delete;

    AttributionRuntime* operator->() { return runtime_.get(); }
    AttributionRuntime& runtime() { return *runtime_; }

  private:
    std::shared_ptr<AttributionRuntime> runtime_;
};

}  // namespace engine::sdk::attribution
