#pragma once

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/ads/AdsSimulator.h"
#include "platform/sdk/harness/ThreadName.h"
#include "platform/sdk/nativead/NativeAdPlugin.h"
#include "tests/support/TestWorld.h"

namespace ads_test {

// Notes what happened on which thread, from any thread: entries read "what@thread".
class ThreadLog {
  public:
    void Note(const std::string& what) {
        std::lock_guard lock(mutex_);
        entries_.push_back(what + "@" + engine::sdk::ThreadName::Current());
    }
    std::vector<std::string> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    // The names noted, without threads, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : Entries()) out.push_back(e.substr(0, e.find('@')));
        return out;
    }
    // The thread of the first entry named what, or "" when there is none.
    std::string ThreadOf(const std::string& what) const {
        for (const auto& e : Entries())
            if (e.substr(0, e.find('@')) == what) return e.substr(e.find('@') + 1);
        return {};
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }
    bool Has(const std::string& what) const { return !ThreadOf(what).empty(); }
    std::size_t Size() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};

// A world with the mobile-ads SDK stand-in installed. Step runs a frame and waits for the SDK thread, so
// everything due in that frame has been delivered when it returns.
class AdsTest : public ::testing::Test {
  protected:
    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            world.Frame(dt);
            sim->Settle();
        }
    }
    template <class Pred>
    bool StepUntil(Pred pred, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }

    testing_support::TestWorld world;
    engine::sdk::ads::AdsSimulator sim{world.engine()};
};

}  // namespace ads_test
