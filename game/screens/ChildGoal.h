#pragma once

#include <string>

#include "game/data/Goal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
class RichTextLabel;
class Slider;
}  // namespace engine

// One row of the daily goals tab: a goal of the current set with its progress, reward and claim button.
// A goal pays once per period: the claim stores -1 for it, and the row shows the tick from then on.
class ChildGoal : public engine::Component {
  public:
    engine::Handle<engine::RichTextLabel> txtName;      // the goal's name
    engine::Handle<engine::RichTextLabel> txtProgress;  // progress "done/target"
    engine::Handle<engine::RichTextLabel> txtScore;     // the reward amount
    engine::Handle<engine::Slider> fill;                // progress bar
    engine::Handle<engine::Image> avatar;               // the goal's icon
    engine::Handle<engine::Image> layer;                // flash image
    engine::Handle<engine::GameObject> backFill;        // background of the progress bar
    engine::Handle<engine::GameObject> coin, gem;       // reward icons
    engine::Handle<engine::GameObject> tick;            // the done mark
    engine::Handle<engine::Image> btnClaim;             // the claim button's picture
    engine::Handle<engine::GameObject> btnGo;           // leads to where the goal is done (garage only)
    engine::Handle<engine::GameObject> get;             // the "get" mark of a claimable goal
    Goal goal;                                          // the goal shown
    engine::SpriteRef claim, offClaim;                  // claim button pictures: claimable and not
    bool isClaimed = false;                             // claimed in this period
    std::string value;                                  // the goal's analytics value

    // Shows a goal: reward, icon, name and stored progress.
    void Init(Goal goal);
    // Shows progress value of score under a name; a value of -1 shows the goal claimed.
    void SetChild(float value, float score, std::string name);
    // The claimed look, with a flash.
    void Claimed();
    // Pays a complete, unclaimed goal once and marks it claimed.
    void Click_Claim();
    // Leads the player to where the goal is done, and hides the daily hunt.
    void Click_Go();

    // The stored progress of a goal: "GoalMission" + mission for a mission goal, else "DailyGoal" + kind.
    static float Progress(const Goal& goal);

  protected:
    void OnDisable() override;

  private:
    bool IsClaimable() const;
};
