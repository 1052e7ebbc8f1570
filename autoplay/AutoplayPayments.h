#pragma once

#include <string>
#include <vector>

// The coin payments one autoplay stage saw, each change of the player's coins as the player data reported
// it, so that a result screen's claim can be checked as paid once: one payment of the amount the screen
// showed and no other change of the coins in the stage, however late a second payment arrives.
class AutoplayPayments {
  public:
    // A stage begins: what was paid before it no longer counts, and no claim has been shown.
    void BeginStage();
    // A change of the player's coins (from the player data's coin event).
    void CoinsChanged(int previous, int next);
    // The amount a result screen shows its claim pays (-1: the screen shows none).
    void ClaimShown(int amount) { claimShown_ = amount; }
    // The amount last shown, -1 when none was.
    int claimShown() const { return claimShown_; }
    // Coins gained in the stage so far (negative when more was spent).
    int Gained() const;
    // True when the stage's coins changed exactly once, by the amount its claim showed; else why says what
    // was paid instead.
    bool PaidOnce(std::string& why) const;

  private:
    std::vector<int> changes_;
    int claimShown_ = -1;
};
