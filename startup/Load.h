#pragma once

#include "platform/engine/Component.h"

// The boot scene's component: on the scene's first frame it sends the launch on to the garage (until the
// player has first entered the city) or straight to the city in the play state, switches on multi-touch,
// starts the social SDK and the vibration plug-in, and starts the daily-goal clock once per installation.
// It needs the UI root (built by the splash scene); without one it reports the error and goes nowhere.
class Load : public engine::Component {
  public:
    // The error logged when the boot scene starts without the UI root.
    static constexpr const char* kNoUiRootMessage =
        "Load: the UI root (UIInstance) with its loading screen is missing; the boot scene cannot go on "
        "(start the game from the splash scene)";

  protected:
    void Start() override;
};
