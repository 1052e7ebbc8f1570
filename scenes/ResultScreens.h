#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class AnimCollect;
class UIGamePlayManager;
class UIInstance;

// The result and pause screens as scene content. On the persistent UI root: the win screen with its
// chest and coin phases, the two older win screens that nothing opens, the fail screen with its score rows,
// and the pause screen with the achievement card, its rows and reward card. On the city's HUD: the reward
// card and the distance-achievement banner. Buttons are bound to the screens' handlers here.
class ResultScreens {
  public:
    ResultScreens() = delete;

    // Rows of not-reached achievements on the pause screen.
    static constexpr int kAchievementRows = 3;

    // Builds the win, fail and pause screens under the root and hands them to it (the older win screens stay
    // unreferenced).
    static void BuildOnRoot(engine::Engine& engine, engine::GameObject& root, UIInstance& ui);
    // Builds the reward card and the achievement banner into the HUD being built.
    static void BuildOnHud(engine::Engine& engine, UIGamePlayManager& hud);
    // A reward card under a parent, hidden until played.
    static AnimCollect* BuildAnimCollect(engine::Engine& engine, engine::GameObject& parent);
};
