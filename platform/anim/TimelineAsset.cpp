/*
 * Inserts each signal at its place in a time-ordered list.
 */
#include "TimelineAsset.h"

#include <algorithm>

namespace engine {

void TimelineAsset::AddSignal(float time, std::string name) {
    time = std::clamp(time, 0.0f, duration_);
    // upper_bound finds the spot after equal times, so ties keep their order.
    auto at = std::upper_bound(signals_.begin(), signals_.end(), time,
                               [](float t, const TimelineSignal& s) { return t < s.time; });
    signals_.insert(at, TimelineSignal{time, std::move(name)});
}

}  // namespace engine
