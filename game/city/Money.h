#pragma once

#include "game/city/CollectItem.h"

// A coin or gem pick-up: 500 coins (MoutainMoney) or 5 gems (Gem). The pause screen counts the ones taken
// in this visit (GameManager::coinCollected) until they are available again.
class Money : public CollectItem {
  public:
    // What a coin and a gem pick-up pay.
    static constexpr int kCoins = 500;
    static constexpr int kGems = 5;

    engine::Handle<engine::ParticleSystem> cirlceGlow;  // glows while available

    // Pays the coins or gems, counts the pick-up for this visit; a coin also offers the bonus coins.
    void CollectedAction() override;
    // Cooling: the glow goes out.
    void Off() override;
    // Available: the glow comes back and a pick-up counted in this visit leaves the count.
    void On() override;

  private:
    // True while this pick-up is in GameManager::coinCollected, so it is taken out exactly once.
    bool counted_ = false;
};
