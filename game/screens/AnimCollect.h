#pragma once

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
class RichTextLabel;
class UIParticleEffect;
}  // namespace engine

// The reward card: a coin or gem amount turned face up over a dimmed screen. It only shows what was paid;
// the caller pays. The distance achievements, the letter hunt and the city gifts play it. Its tweens run
// on unscaled time, so it plays over a paused game.
class AnimCollect : public engine::Component {
  public:
    engine::Handle<engine::Image> bg;                  // the dimming layer
    engine::Handle<engine::GameObject> card;           // the card, scaled and turned
    engine::Handle<engine::Image> imgCard;             // the card's big picture
    engine::Handle<engine::Image> iconSmall;           // the small icon beside the amount
    engine::Handle<engine::RichTextLabel> txtPrice;    // the amount
    engine::SpriteRef coin, gem, smallCoin, smallGem;  // the pictures by kind
    engine::Handle<engine::GameObject> backCard;       // the card's back, shown until it has turned
    engine::Handle<engine::UIParticleEffect> spawPar;  // the sparkle behind the card

    // Plays the card for an amount of coins (RewardType Coin) or gems (any other kind).
    void Init(RewardType rewardType, int value);
    // Puts the card away; the panel hides 0.3 s later.
    void Click();

    // How long the card turns face up, in seconds.
    static constexpr float kTurnSeconds = 1;
    // The dimming layer's alpha while the card is up.
    static constexpr float kDimAlpha = 0.7f;

  protected:
    void OnDisable() override;

  private:
    void StopTweens();
};
