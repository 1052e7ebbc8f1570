#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/ui/RichTextLabel.h"

class UserDataManager;

// The coin, gem and distance counters of a screen. While enabled they follow the player's coins and gems,
// counting each label from the old amount to the new one; on enable they count up from 0 to what the
// player owns and show the distance driven.
class CurrencyManager : public engine::Component {
  public:
    engine::Handle<engine::RichTextLabel> txtCoins;  // the coins
    engine::Handle<engine::RichTextLabel> txtGem;    // the gems
    engine::Handle<engine::RichTextLabel> txtKM;     // the distance driven

    // Counts the coin label from preCoins to coins.
    void OnCoinChanged(int preCoins, int coins);
    // Counts the gem label from preGems to Gems.
    void OnGemChanged(int preGems, int Gems);
    // Counts the distance label from preKm to Km.
    void OnKMChanged(int preKm, float Km);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Handle<UserDataManager> service_;
    engine::EventToken coinToken_ = 0;
    engine::EventToken gemToken_ = 0;
};
