#pragma once

#include <cstdint>

#include "platform/engine/Engine.h"

// A flag that belongs to one engine run: set in one run, it reads clear in every later one. The lazy
// singleton bases keep their "already destroyed" flag in statics, which outlive the engine that set it.
class SingletonRunFlag {
  public:
    // Sets the flag for the engine running now.
    void Set() {
        const engine::Engine* engine = engine::Engine::Current();
        run_ = engine ? engine->runId() : 0;
    }
    // True when it was set in the engine running now.
    bool IsSet() const {
        const engine::Engine* engine = engine::Engine::Current();
        return run_ != 0 && engine && engine->runId() == run_;
    }

  private:
    std::uint64_t run_ = 0;
};
