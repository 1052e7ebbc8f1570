#pragma once

#include <string>
#include <vector>

// The payments one autoplay stage saw: each change of the player's coins and gems as the player data
// reported it, so that what a screen pays can be checked as paid once: exactly the payments the screens
// showed and no others in the stage, however late a second payment arrives.
class AutoplayPayments {
  public:
    // A stage begins: what was paid before it no longer counts, and no claim has been shown.
    void BeginStage();
    // A change of the player's coins or gems (from the player data's events).
    void CoinsChanged(int previous, int next);
    void GemsChanged(int previous, int next);
    // The amount of coins a result screen shows its claim pays (-1: the screen shows none).
    void ClaimShown(int amount) { claimShown_ = amount; }
    // The amount last shown, -1 when none was.
    int claimShown() const { return claimShown_; }
    // Coins gained in the stage so far (negative when more was spent).
    int Gained() const;
    // True when the stage's coins changed exactly once, by the amount its claim showed, and its gems not at
    // all; else why says what was paid instead.
    bool PaidOnce(std::string& why) const;
    // True when the stage's coins and gems changed by exactly these amounts, in this order (a charge is
    // negative); else why says what was paid instead.
    bool PaidExactly(const std::vector<int>& coins, const std::vector<int>& gems, std::string& why) const;

  private:
    std::vector<int> coins_;
    std::vector<int> gems_;
    int claimShown_ = -1;
};
