/*
 * Keeps a stage's coin and gem changes as two signed lists in arrival order, then compares them
 * whole with the payments expected.
 */
#include "autoplay/AutoplayPayments.h"

#include <numeric>

namespace {

// "3850, 3850", or "nothing".
std::string Amounts(const std::vector<int>& changes) {
    std::string out;
    for (int c : changes) out += (out.empty() ? "" : ", ") + std::to_string(c);
    return out.empty() ? "nothing" : out;
}

}  // namespace

void AutoplayPayments::BeginStage() {
    coins_.clear();
    gems_.clear();
    claimShown_ = -1;
}

void AutoplayPayments::CoinsChanged(int previous, int next) {
    // An event that leaves the balance as it was adds no entry; 500 to 200 stores -300.
    if (next != previous) coins_.push_back(next - previous);
}

void AutoplayPayments::GemsChanged(int previous, int next) {
    if (next != previous) gems_.push_back(next - previous);
}

int AutoplayPayments::Gained() const {
    return std::accumulate(coins_.begin(), coins_.end(), 0);
}

bool AutoplayPayments::PaidOnce(std::string& why) const {
    // Zero is refused too: zero changes are not recorded, so a claim of 0 could not match.
    if (claimShown_ <= 0) {
        why = "no claim was shown";
        return false;
    }
    return PaidExactly({claimShown_}, {}, why);
}

bool AutoplayPayments::PaidExactly(const std::vector<int>& coins, const std::vector<int>& gems,
                                   std::string& why) const {
    // Whole lists are compared, not sums: {3850, 3850} fails against {3850}. On success `why`
    // keeps its old text.
    if (coins_ == coins && gems_ == gems) return true;
    why = "the coins changed by " + Amounts(coins_) + " and the gems by " + Amounts(gems_) +
          "; the screens showed coins " + Amounts(coins) + " and gems " + Amounts(gems);
    return false;
}
