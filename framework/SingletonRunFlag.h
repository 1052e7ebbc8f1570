#pragma once

#include <cstdint>

#include "platform/engine/Engine.h"

// A flag that belongs to one engine run: set in one run, it reads clear in every later one. The lazy
// singleton bases keep their "already destroyed" flag in statics, which outlive the engine that set it.
class SingletonRunFlag {
  public:
    // Sets the flag for the run of the given engine.
    void Set(const engine::Engine& owner) { run_ = owner.runId(); }
    // True when it was set in the run of the given engine (false without one).
    bool IsSetIn(const engine::Engine* owner) const { return run_ != 0 && owner && owner->runId() == run_; }

  private:
    std::uint64_t run_ = 0;
};
