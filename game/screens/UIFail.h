#pragma once

#include <string>
#include <vector>

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
class RectTransform;
class RichTextLabel;
}  // namespace engine
class ChildWin;

// The mission fail screen, reached as UIInstance.uiFail: it names the challenge, shows the score rows,
// counts the attempt for the daily hunt and offers three ways on, each of which leaves the city scene:
// claim the consolation coins (once) and go back to free roam, restart the level, or skip it. The first
// result wins: it does not open over the win screen, nor again while it is up.
class UIFail : public engine::Component {
  public:
    engine::Handle<engine::RichTextLabel> txtTotalReward;  // the coins to claim
    engine::Handle<engine::RichTextLabel> txtMode;         // the challenge's name
    engine::Handle<engine::RectTransform> btnRestart;      // the restart button
    engine::Handle<engine::GameObject> claim;              // the claim control
    std::vector<engine::Handle<ChildWin>> childWins;       // rows: time left, obstacles, air time
    int reward = 0;                                        // base coins
    int bonus = 0;                                         // ten per hundred of reward
    LoseReason loseReason = LoseReason::TimeOut;           // why the challenge was lost, as last opened
    int opened = 0;                                        // times the screen opened in this city visit

    // The challenge's name on the screen ("" for a type that is not one).
    static std::string ModeText(MissionType type);
    // The fail event of a challenge ("" for a type that is not one).
    static std::string FailEvent(MissionType type);
    // The analytics value of a reason.
    static std::string ReasonValue(LoseReason reason);

    // Opens the screen: refused outside the city, while the win screen is up, or while it is up itself.
    void Init(LoseReason reason);
    // Starts the three score rows (when the panel has come in).
    void InitDes();
    // The same challenge again at the same level.
    void ClickRestart();
    // Skips to the next level of the same challenge.
    void ClickNext();
    // Pays the coins and goes back to free roam (or the garage).
    void ClickClaim();
    // Takes the screen down at once and forgets its openings (a new city visit starts without a result).
    void Close();

    // The consolation of every challenge, before the bonus.
    static constexpr int kReward = 1300;

  protected:
    void OnDisable() override;

  private:
    // Hides the screen and its MREC, so that neither stays up into the next scene.
    void Leave();

    bool leaving_ = false;  // a way on was taken; the rest of the taps do nothing
};
