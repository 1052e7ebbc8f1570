#pragma once

#include <array>

#include "game/data/GameEnums.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class UIInstance;

// The driver's screens on the persistent UI root: the wardrobe with its eight category tabs, its cells and
// unlock buttons, reached from the garage screen's wardrobe button, and the first-run try-out with its three
// rows of options. Each screen is an animated panel; its buttons are bound to the screen's handlers here.
class WardrobeScreens {
  public:
    WardrobeScreens() = delete;

    // The wardrobe's tabs in order; the fifth is the shirts, which the wardrobe opens on.
    static constexpr std::array<ItemType, 8> kTabs = {ItemType::Hair,  ItemType::HairColor, ItemType::Glasses,
                                                      ItemType::Mask,  ItemType::Shirt,     ItemType::Pants,
                                                      ItemType::Shoes, ItemType::Set};
    // The try-out's options, by row: wardrobe ids of hair styles, shirts and trousers.
    static constexpr std::array<int, 3> kTryHair = {3, 7, 12}, kTryShirt = {4, 9, 15}, kTryPants = {2, 6, 11};

    // Builds the screens under the root (after the garage screens) and hands them to it.
    static void Build(engine::Engine& engine, engine::GameObject& root, UIInstance& ui);
};
