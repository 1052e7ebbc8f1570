/*
 * Swaps LocalClock's source for a scope; nested instances must end in reverse order to restore the
 * first source.
 */
#include "platform/app/ScopedLocalTime.h"

#include <utility>

namespace engine {

ScopedLocalTime::ScopedLocalTime(std::shared_ptr<LocalTimeSource> source) : earlier_(LocalClock::Source()) {
    LocalClock::SetSource(std::move(source));
}

ScopedLocalTime::~ScopedLocalTime() {
    LocalClock::SetSource(std::move(earlier_));
}

}  // namespace engine
