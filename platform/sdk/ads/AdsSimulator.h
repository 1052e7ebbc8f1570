#pragma once

#include <memory>

#include "AdsRuntime.h"

namespace engine::sdk::ads {

// Installs a simulated mobile-ads SDK for the engine while it lives: the static SDK calls and new ad
// objects reach it. Make it after the engine and drop it before; it stops its SDK thread on the way out.
// Steer it through -> (AdsRuntime).
class AdsSimulator {
  public:
    explicit AdsSimulator(Engine& engine);
    ~AdsSimulator();
    AdsSimulator(const AdsSimulator&) = delete;
    AdsSimulator& operator=(const AdsSimulator&) = delete;

    AdsRuntime* operator->() { return runtime_.get(); }
    AdsRuntime& runtime() { return *runtime_; }

  private:
    std::shared_ptr<AdsRuntime> runtime_;
};

}  // namespace engine::sdk::ads
