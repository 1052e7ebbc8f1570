#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

// The loading screen under the UI root, and the one way the game changes scene once the boot scene is up.
// Its object is the loading screen itself, inactive while no load runs; it survives every load with the
// root.
class UILoading : public engine::Component {
  public:
    // Loads "BigCity" or "Garage": puts the city's HUD away when it is there, shows the loading screen,
    // logs the loading screen, releases unused assets and loads the scene; the screen hides itself once the
    // new scene is in. A request while a load runs is ignored.
    void LoadScence(std::string scence);
    // True while a load runs.
    bool isLoading() const { return loading_; }

  protected:
    void OnDisable() override;

  private:
    // Starts the load and waits a frame at a time until it is done.
    engine::Routine LoadRoutine(std::string scene);

    bool loading_ = false;
};
