/*
 * Switches one panel between two pages and decides where closing it leads. Each click handler
 * activates its page before calling Init on it, then lets Tabs settle the colours, the buttons and
 * which page stays active. Back picks the city or the garage from the game state and uses up
 * isUnlockcar, which UIDailyGoals sets when the big gift is claimed.
 */
#include "game/screens/UIDailyHunt.h"

#include "framework/GameStateManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/screens/GaraManager.h"
#include "game/screens/UIDailyAchievements.h"
#include "game/screens/UIDailyGoals.h"
#include "game/screens/UIGaraManager.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

void UIDailyHunt::Tabs(bool goals) {
    if (txtDailyGoal) txtDailyGoal->SetColor(goals ? kSelectedLabel : engine::Color::white());
    if (txtAchiment) txtAchiment->SetColor(goals ? engine::Color::white() : kSelectedLabel);
    auto tab = [this](const engine::Handle<engine::Button>& button, bool selected) {
        if (!button) return;
        if (auto* picture = button->gameObject().GetComponent<engine::Image>())
            picture->SetSprite(selected ? btnOn : btnOff);
        // The selected tab's button stops taking taps, so a second tap cannot run its page's Init
        // again.
        button->SetInteractable(!selected);
    };
    tab(btnDailyGoal, goals);
    tab(btnAchiment, !goals);
    if (uIDailyGoals) uIDailyGoals->gameObject().SetActive(goals);
    if (uIDailyAchievements) uIDailyAchievements->gameObject().SetActive(!goals);
}

void UIDailyHunt::Click_DailyGoal() {
    // Also the way the panel opens, from the HUD and from the garage.
    if (!gameObject().activeSelf()) ScreenPanel::Show(this);
    // Covers the case where the panel show left the object inactive; the goals page cannot be
    // active in the hierarchy under an inactive parent.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (uIDailyGoals) {
        uIDailyGoals->gameObject().SetActive(true);
        uIDailyGoals->Init();
    }
    Tabs(true);
}

void UIDailyHunt::Click_Achievements() {
    if (uIDailyAchievements) {
        uIDailyAchievements->gameObject().SetActive(true);
        uIDailyAchievements->Init();
    }
    Tabs(false);
}

void UIDailyHunt::Back() {
    if (UIAnim* panel = ScreenPanel::Of(this))
        panel->Hide();
    else
        gameObject().SetActive(false);
    // The flag is cleared on every way out: a gift claimed in the city must not play the unlock scene
    // on a later Back in the garage.
    const bool unlocked = isUnlockcar;
    isUnlockcar = false;
    if (GameStateManager::CurrentState() != GameState::Main) {
        // The city opens this panel with time stopped, so play needs the scale back at 1.
        engine::Time::SetTimeScale(1);
        if (UIGamePlayManager::Instance) UIGamePlayManager::Instance->OnGameUI();
        return;
    }
    if (UIInstance::Instance) ScreenPanel::Show(UIInstance::Instance->uiGara.get());
    if (unlocked && GaraManager::Instance) GaraManager::Instance->UnlockCarCamera();
}
