#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class UIGamePlayManager;
class UIInstance;

// The daily hunt and the city's gifts as scene content. On the persistent UI root: the daily hunt panel
// with its goals tab (a row per goal of a set) and achievements tab (a row per catalogue achievement).
// On the city's HUD: the gift widget with its bonus-coin offer, the ad-break countdown and its gift popup.
// Buttons are bound to the screens' handlers here.
class HuntScreens {
  public:
    HuntScreens() = delete;

    // Rows of the goals tab: the goals of one set.
    static constexpr int kGoalRows = 5;
    // Rows of the achievements tab.
    static constexpr int kAchievementRows = 12;

    // Builds the daily hunt under the root and hands it to it.
    static void BuildOnRoot(engine::Engine& engine, engine::GameObject& root, UIInstance& ui);
    // Builds the gift widget, the ad break and its gift popup into the HUD being built.
    static void BuildOnHud(engine::Engine& engine, UIGamePlayManager& hud);
};
