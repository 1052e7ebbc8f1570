#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class RectTransform;
}

// The 3-2-1-GO that starts a challenge: it plays when its object is activated, then switches on what the
// challenge runs with (traffic, countdown, police), hands the car to the player and switches itself off.
class UIStartMission : public engine::Component {
  public:
    // Where the pictures wait off screen, and where each slides to.
    static constexpr float kStartX = 1614, kStartXGo = 1730;
    static constexpr float kEnd3 = 60, kEnd2 = 60, kEnd1 = 40, kEndGo = 120;
    // Seconds of a slide and of the fade after it.
    static constexpr float kSlideSeconds = 0.2f, kFadeSeconds = 0.8f;

    engine::Handle<engine::RectTransform> img3, img2, img1, imgGO;  // the pictures "3", "2", "1", "GO"

    // The end of the countdown: the challenge starts.
    void StartGame();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Slide(engine::RectTransform* rect, float x, float delay, bool last);
};
