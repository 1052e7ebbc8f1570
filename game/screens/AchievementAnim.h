#pragma once

#include "game/data/AchievementData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// The HUD banner that announces a distance achievement just reached: its two halves open out over the
// reward's picture, hold for 5 s and the banner hides. Its claim opens the pause screen, where the
// achievement is claimed. Its tweens run on unscaled time.
class AchievementAnim : public engine::Component {
  public:
    engine::Handle<engine::Image> car, coin, gem;  // the reward's pictures by kind
    engine::Handle<engine::RectTransform> leftBA, leftA, rightBA,
        rightA;  // the halves; the "B" ones have images

    // Plays the banner for an achievement.
    void Init(const AchievementData& data);
    // Pauses the game and opens the pause screen.
    void ClickClaim();

    // How long the banner stays open, in seconds.
    static constexpr float kHoldSeconds = 5;

  protected:
    void OnDestroy() override;

  private:
    void StopTweens();
    void Hide();
};
