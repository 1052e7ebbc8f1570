#pragma once

namespace engine {
class Engine;
}
class UIGamePlayManager;

// The HUD pieces of city play built beside the HUD's own: the wanted meter with its banners, warning and
// hint, the traffic fine popup with its buttons, and the letter hunt's word panel. Each is handed to the
// HUD hub's field of the same name.
class CityPlayHud {
  public:
    CityPlayHud() = delete;

    // Slots of the word panel (the longest word).
    static constexpr int kWordSlots = 7;
    // The traffic fine in coins.
    static constexpr int kFineCoins = 5000;

    // Builds the pieces into the HUD hub's canvas.
    static void Build(engine::Engine& engine, UIGamePlayManager& hud);
};
