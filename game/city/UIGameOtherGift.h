#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// The free-roam gift widget of the HUD: a gift button slides in for 10 s and out for 10 s, over and over,
// and after each coin pick-up it gives way to a bonus-coin offer of 2500 coins for a rewarded ad, up for
// seven seconds. Everything runs on game time and stands still at time scale 0. At most one gift cycle
// and one offer countdown run at a time, and an offer pays once however often it is tapped.
class UIGameOtherGift : public engine::Component {
  public:
    // The coins of the bonus offer.
    static constexpr int kBonusCoins = 2500;
    // The ad's position label, which is also the currency source.
    static constexpr const char* kLabel = "x6_maincity_coin";

    engine::Handle<engine::RectTransform> bonusCoin;  // the bonus-coin offer
    engine::Handle<engine::RectTransform> gift;       // the gift button
    engine::Handle<engine::GameObject> giftBox;       // the gift's picture, punched while shown
    engine::WaitForSeconds oneSecondtime{1};          // one second of game time
    engine::WaitForSeconds secondtime{10};            // ten seconds of game time
    engine::Coroutine showOn;                         // the running offer countdown
    engine::Coroutine showGift;                       // the running gift cycle

    // Starts the gift cycle afresh, in free roam only.
    void CheckToShowGift();
    // The offer after a coin pick-up.
    void ShowBonusCoin();
    // The offer's button: pays 2500 coins once, at once with "RemoveAds" 1, else for a rewarded ad.
    void ClickCoin();
    // True while an offer is up and not yet paid.
    bool offerOpen() const { return offerOpen_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Routine ShowGift();
    engine::Routine CountTimeOn();
    void Pay(int offer);
    void StopTweens();

    int offer_ = 0;           // the number of the latest offer
    int paidOffer_ = 0;       // the number of the latest offer paid
    bool offerOpen_ = false;  // an offer is up and not paid
};
