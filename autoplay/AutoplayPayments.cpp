#include "autoplay/AutoplayPayments.h"

#include <numeric>

void AutoplayPayments::BeginStage() {
    changes_.clear();
    claimShown_ = -1;
}

void AutoplayPayments::CoinsChanged(int previous, int next) {
    if (next != previous) changes_.push_back(next - previous);
}

int AutoplayPayments::Gained() const {
    return std::accumulate(changes_.begin(), changes_.end(), 0);
}

bool AutoplayPayments::PaidOnce(std::string& why) const {
    if (claimShown_ <= 0) {
        why = "no claim was shown";
        return false;
    }
    if (changes_.size() == 1 && changes_[0] == claimShown_) return true;
    if (changes_.empty()) {
        why = "nothing was paid, the screen showed " + std::to_string(claimShown_);
        return false;
    }
    std::string paid;
    for (int c : changes_) paid += (paid.empty() ? "" : ", ") + std::to_string(c);
    why = "the coins changed " + std::to_string(changes_.size()) + " time" +
          (changes_.size() > 1 ? "s" : "") + " (" + paid + "), the screen showed one payment of " +
          std::to_string(claimShown_);
    return false;
}
