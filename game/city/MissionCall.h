#pragma once

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
class RichTextLabel;
}  // namespace engine
class UIAnim;

// The mission offer on the HUD: a timer of HUD-visible seconds that offers a random challenge, and the
// popup that asks, slows the game to 0.3 and accepts by itself after five real seconds. Accepting reloads
// the city with the challenge chosen; giving up may show an interstitial and restarts the timer.
class MissionCall : public engine::Component {
  public:
    // The game's speed while the popup is up.
    static constexpr float kSlowTimeScale = 0.3f;
    // Seconds of the automatic acceptance, and the real seconds before it starts counting.
    static constexpr int kAcceptSeconds = 5;
    static constexpr float kAcceptDelay = 0.5f;

    engine::Handle<engine::RichTextLabel> txtChallenge;   // the question
    engine::Handle<engine::RichTextLabel> txtTime;        // the seconds left of the automatic acceptance
    engine::Handle<UIAnim> main;                          // the popup panel
    engine::Handle<engine::GameObject> bg;                // the background shown while the popup is up
    engine::WaitForSeconds oneSecond{1};                  // one second of game time
    engine::WaitForSecondsRealtime oneSecondRealtime{1};  // one second of real time
    int timeToShow = 0;                                   // the running count of the timer or acceptance
    MissionType missionType = MissionType::None;          // the offered challenge
    engine::Coroutine missionOn;                          // the running acceptance countdown

    // The offer timer: counts the seconds the HUD is visible, then offers RopeBank to MegaRamp at random.
    engine::Routine CountTimeShow();
    // Opens the offer of a challenge (not while the car is broken).
    void ShowMission(MissionType type);
    // The acceptance countdown: the popup up, the game slowed, five real seconds, then accepted.
    engine::Routine CountTimeOn();
    // The accept button.
    void ClickAccept();
    // The give-up button.
    void ClickGiveUp();
    // Starts the offered challenge: the city reloads with it. Refused while the car is broken.
    void PlayMission();

  private:
    static bool CarBroken();
    void StopAcceptance();
    // Takes the popup down and restores the game's speed.
    void ClosePopup();
};
