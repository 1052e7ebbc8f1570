#pragma once

#include <vector>

#include "game/data/AchievementData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
class LayoutGroup;
class RectTransform;
class RichTextLabel;
}  // namespace engine
class ChildAchievement;
class MainAchievement;

// The pause screen over the city: the distance achievements (a card to claim or in progress, rows of
// those not reached), the player's statistics and the buttons that slide in: settings, back to the garage,
// leave the challenge (only during one) and continue. It holds no state between openings.
class UIPause : public engine::Component {
  public:
    std::vector<AchievementData> unlockAchievements;  // reached and not claimed, in catalogue order
    std::vector<AchievementData> lockAchievements;    // not reached and not claimed, in catalogue order
    engine::Handle<MainAchievement> mainAchievement;  // the card
    std::vector<engine::Handle<ChildAchievement>> childAchievements;  // the rows of those not reached
    engine::Handle<engine::RichTextLabel> txtCarCollection, txtChallengesComplete, txtDistance,
        txtDisProgress, txtgoldCollect;                                        // the statistics
    engine::Handle<engine::GameObject> btnLeaveMission;                        // leave the challenge
    engine::Handle<engine::RectTransform> btnSetting, btnGarage, btnContinue;  // the other buttons
    engine::Handle<engine::LayoutGroup> verticalLayout;                        // a layout of the scene
    int carCollection = 0;  // unlocked cars, for the statistics

    // The HUD's distance record in km (0 outside the city).
    static float DistanceRecord();
    // The progress of a record towards a distance, 0..1 (1 for a distance of 0 or less).
    static float Progress(float record, int distance);

    // Fills and opens the screen; nothing outside the city or without the catalogues.
    void Init();
    // Writes the statistics.
    void ShowDetail();
    // Slides the buttons in.
    void ShowEffect();
    // Back to the garage.
    void ClickGara();
    // Leaves the challenge for free roam.
    void ClickLeaveMission();
    // Back to play; the scene's binding closes the panel.
    void ClickContinue();
    // After a claim: the next reached achievement, else the first not reached, on the card.
    void NextMainAchievement();

    // The x the buttons slide to, and the button column's x before it.
    static constexpr float kButtonsInX = 215;
    static constexpr float kButtonsX = 645;

  private:
    // Fills the rows with the achievements not reached; rows past them are hidden.
    void FillRows();
};
