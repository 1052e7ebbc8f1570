#pragma once

#include <memory>

#include "platform/app/LocalClock.h"

namespace engine {

// A local time source in use for as long as this lives (a test's manual clock, a scripted session's): the
// source in use before comes back when it goes, so whoever installs a source owns its end.
class ScopedLocalTime {
  public:
    // Puts source in use.
    explicit ScopedLocalTime(std::shared_ptr<LocalTimeSource> source);
    // Puts the earlier source back.
    ~ScopedLocalTime();
    ScopedLocalTime(const ScopedLocalTime&) = delete;
    ScopedLocalTime& operator=(const ScopedLocalTime&) = delete;

  private:
    std::shared_ptr<LocalTimeSource> earlier_;
};

}  // namespace engine
