#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class UISuggestCursor;

// The HUD's wanted meter: ten offences (hitting traffic and street obstacles) make a star, up to five,
// stored in "WantedStar". While there are stars, police-flagged traffic cars chase the player, one per
// star. The stars never decay; only a paid traffic fine clears them. Each city load gives the player 10 s
// of game time before offences count and the police come. With UIInstance::isWanted set the whole meter
// is idle.
class WantedStars : public engine::Component {
  public:
    // The stars the meter holds at most.
    static constexpr int kMaxStars = 5;
    // Offences that make one star.
    static constexpr float kOffencesPerStar = 10;
    // Game seconds after the meter's set-up before offences count and the police come.
    static constexpr float kStartDelay = 10;

    std::vector<engine::Handle<engine::Image>> stars;  // one image per star, filled to show progress
    engine::Handle<engine::GameObject> wantedRect;     // banner of the first star
    engine::Handle<engine::GameObject> wantedLv5Rect;  // banner of five stars
    engine::Handle<engine::GameObject> warning;        // the five-star warning
    engine::SpriteRef redStar;                         // star sprite at five stars
    engine::SpriteRef whiteStar;                       // star sprite below five stars
    engine::Handle<UISuggestCursor> uISuggestCursor;   // hint at the fine button, after a banner
    bool isMax = false;                                // five stars reached: offences are ignored
    bool startCheckWanted = false;                     // the start delay has passed

    // The meter of the loaded city's HUD; empty when none is built.
    static engine::Handle<WantedStars> Current();

    // Draws the meter from the stored stars and starts the start delay.
    void Init();
    // One offence toward the next star.
    void CaculateStar();
    // Switches the chase on for the stored stars.
    void PoliceCarOn();
    // Turns the first free police-flagged traffic cars into chasers, up to one per star.
    void ActiveNumberOfPoliceCar();
    // Stands every chaser down.
    void PoliceCarOff();
    // The start delay: after kStartDelay game seconds offences count and the chase starts.
    engine::Routine PoliceCarOnDelay();
    // Hides the hint at the fine button (the fine popup is open).
    void HideCursor();
    // Switches the five-star warning off.
    void WarningOff();
    // Clears the wanted state after a paid fine: no stars, an empty meter, the car repaired, the police
    // stood down.
    void EndWanted();

  protected:
    void OnDestroy() override;

  private:
    void ShowBanner(engine::GameObject& banner, float fadeDelay);
    void SetStarSprites(const engine::SpriteRef& sprite);
};
