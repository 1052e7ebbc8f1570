#pragma once

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Button;
class GameObject;
class UIParticleEffect;
}  // namespace engine

// One reward slot of the shop's chain: coins or gems for one rewarded ad. A slot is locked, ready (only
// the next slot of the chain) or done.
class ChildShop : public engine::Component {
  public:
    engine::Handle<engine::GameObject> cover;           // over a claimed slot
    engine::Handle<engine::GameObject> locked;          // over a locked slot
    engine::Handle<engine::GameObject> ads;             // the ad badge
    int id = 0;                                         // the slot's place in the chain
    RewardType rewardType = RewardType::Coin;           // Coin or Gem
    int value = 0;                                      // the amount paid
    engine::Handle<engine::UIParticleEffect> partical;  // plays while the slot is ready
    engine::Handle<engine::Button> btn;                 // the slot's button

    // The rewarded ad's position label of a slot: "SHOP_REWARD_ADS_" and its id.
    static std::string AdLabel(int id);

    // The press: claims the slot after its rewarded ad (at once and without the currency event with
    // "RemoveAds" 1). Only the ready slot claims, and only once, however many taps or ad rewards arrive.
    void Click();
    // Locked: badge hidden, lock shown, effect stopped, button off.
    void RewardLock();
    // Ready: badge shown, lock and cover hidden, button on, effect playing.
    void RewardReady();
    // Done: button off, badge and lock hidden, cover shown, effect stopped.
    void RewardDone();

  protected:
    void OnEnable() override;

  private:
    // Pays the slot and moves the chain on, when the slot is still the one ready.
    void Claim(bool logCurrency);
};
