/*
 * Keeps the shown views in a map by key, each with the number of its arrival; one mutex guards the
 * map and both counters.
 */
#include "platform/sdk/harness/AdViewBoard.h"

#include <algorithm>

namespace engine::sdk {

AdViewBoard& AdViewBoard::Shared() {
    static AdViewBoard board;
    return board;
}

std::uint64_t AdViewBoard::NewKey() {
    std::lock_guard lock(mutex_);
    return nextKey_++;
}

void AdViewBoard::Show(std::uint64_t key, ShownAdView view) {
    std::lock_guard lock(mutex_);
    auto it = views_.find(key);
    // A view already shown keeps its number: the first of two views, shown again elsewhere, stays
    // under the second. After a Hide it would come back on top.
    const std::uint64_t order = it != views_.end() ? it->second.first : nextOrder_++;
    views_[key] = {order, std::move(view)};
}

void AdViewBoard::Hide(std::uint64_t key) {
    std::lock_guard lock(mutex_);
    views_.erase(key);
}

std::vector<ShownAdView> AdViewBoard::Shown() const {
    std::vector<std::pair<std::uint64_t, ShownAdView>> ordered;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, entry] : views_) ordered.push_back(entry);
    }
    // The map runs by key, so arrival order needs this sort.
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ShownAdView> out;
    for (auto& [order, view] : ordered) out.push_back(std::move(view));
    return out;
}

void AdViewBoard::Clear() {
    std::lock_guard lock(mutex_);
    views_.clear();
}

}  // namespace engine::sdk
