#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class UIInstance;

// The screens on the persistent UI root beside the garage's: settings, the review prompt, the daily login
// reward of the first and of later weeks, and the free-reward shop. Each is an animated panel with its
// buttons bound here; the day cells' and shop slots' rewards are this scene data.
class RewardScreens {
  public:
    RewardScreens() = delete;

    // Builds the screens under the root and hands them to it.
    static void Build(engine::Engine& engine, engine::GameObject& root, UIInstance& ui);
};
