#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

// The pieces of the city's HUD that code outside the city reaches: the HUD group, the city's mini-map and
// the on-screen steering control, which a scene change puts away before the loading screen covers them,
// and the hint cursor on the nitro button, which the nitro button hides. It sits on the HUD's object in
// the city scene and records itself while that scene is loaded; the HUD hub takes these over when it
// comes, and UILoading and ChangeBtnImage then ask the hub instead.
class CityHudParts : public engine::Component {
  public:
    // The parts of the loaded city scene; empty outside the city.
    static engine::Handle<CityHudParts> Instance;

    engine::Handle<engine::GameObject> gameUi;              // the whole HUD group
    engine::Handle<engine::GameObject> miniMap;             // the city's mini-map
    engine::Handle<engine::GameObject> mobileDrag;          // the on-screen steering control
    engine::Handle<engine::GameObject> nitroSuggestCursor;  // the hint cursor on the nitro button

  protected:
    void Awake() override;
};
