#pragma once

#include <functional>
#include <memory>

namespace Korvath::Base::Ads {

// An action the player is owed (a reward, a close action), run exactly once by whichever of its triggers
// comes first: the loading overlay's fill, or the placement's own timer in case the fill was replaced by
// another overlay request and lost its completion. Main thread only.
class OwedAction {
  public:
    explicit OwedAction(std::function<void()> action) : action_(std::move(action)) {}

    // Runs the action the first time; later calls do nothing.
    void Run() {
        if (!action_) return;
        std::function<void()> action = std::move(action_);
        action_ = nullptr;
        action();
    }
    // True once it has run (or when there was nothing to run).
    bool Done() const { return !action_; }

    // Set by the first trigger that started paying it (a repeated SDK callback starts nothing more).
    bool claimed = false;

  private:
    std::function<void()> action_;
};

}  // namespace Korvath::Base::Ads
