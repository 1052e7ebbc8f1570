#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class UIInstance;

// The garage's screens on the persistent UI root: the garage screen with its car list, detail board and
// upgrade rows, the customisation screen with its category tabs, and the first-run car choice with its
// three cards. Each screen is an animated panel; its buttons are bound to the screen's handlers here.
class GarageScreens {
  public:
    GarageScreens() = delete;

    // Builds the screens under the root and hands them to it.
    static void Build(engine::Engine& engine, engine::GameObject& root, UIInstance& ui);
};
