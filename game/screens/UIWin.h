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
class UIParticleEffect;
}  // namespace engine
class ChildWin;
class UIAnim;

// The older win screen of a challenge, without the chest: an intro with the two banners, then the score
// rows and the coin claim, paid plainly or tripled by a rewarded ad, once. Nothing in the game opens it;
// it stays built beside the newer win screen.
class UIWin : public engine::Component {
  public:
    engine::Handle<engine::RectTransform> title;           // the first banner
    engine::Handle<engine::RectTransform> title2;          // the second banner
    engine::Handle<engine::RichTextLabel> txtTotalReward;  // reward + bonus
    engine::Handle<engine::RichTextLabel> txtMode;         // the challenge's name
    engine::Handle<UIAnim> win;                            // the panel of the rows and the claim
    engine::Handle<UIAnim> intro;                          // the panel of the banners
    engine::Handle<engine::GameObject> claim;              // the claim controls, shown last
    std::vector<engine::Handle<ChildWin>> childWins;       // rows: time left, obstacles, air time
    engine::Handle<engine::RichTextLabel> txtX3;           // the tripled amount
    bool isClaimed = false;                                // true once a claim has paid
    int reward = 0;                                        // base coins of this win
    int bonus = 0;                                         // ten per hundred of reward
    engine::Handle<engine::UIParticleEffect> parCoin;      // played when coins are paid

    // The challenge's name on this screen ("" for a type that is not one).
    static std::string ModeText(MissionType type);

    // Opens the screen: shows the reward, raises the level and counts the win; a claim pays.
    void Init();
    // Starts the three score rows, 2 s apart.
    void InitDes();
    // Pays reward + bonus.
    void ClickClaim();
    // Pays three times that after a rewarded ad (at once when ads are removed).
    void ClickClaimX3();
    // Goes back to free roam (or the garage) without taking the screen down first.
    void MoveScene();
    // The same challenge again at its next level.
    void ClickNext();
    // True while the intro or the rows are up.
    bool CheckOn() const;

    // Where the banners start and where they settle.
    static constexpr float kTitleStartX = -820;
    static constexpr float kTitle2StartX = -422;
    static constexpr float kTitleEndX = -642;
    static constexpr float kTitle2EndX = -475;

  protected:
    void OnDisable() override;
};
