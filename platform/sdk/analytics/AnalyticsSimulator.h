#pragma once

#include <memory>

#include "AnalyticsRuntime.h"

namespace engine::sdk::analytics {

// Installs a simulated analytics SDK for the engine while it lives. Make it after the engine and drop it
// before; it stops its SDK thread on the way out. Steer it through -> (AnalyticsRuntime).
class AnalyticsSimulator {
  public:
    explicit AnalyticsSimulator(Engine& engine);
    ~AnalyticsSimulator();
    AnalyticsSimulator(const AnalyticsSimulator&) = delete;
    AnalyticsSimulator& operator=(const AnalyticsSimulator&) = delete;

    AnalyticsRuntime* operator->() { return runtime_.get(); }
    AnalyticsRuntime& runtime() { return *runtime_; }

  private:
    std::shared_ptr<AnalyticsRuntime> runtime_;
};

}  // namespace engine::sdk::analytics
