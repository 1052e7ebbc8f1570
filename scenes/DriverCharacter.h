#pragma once

#include "platform/engine/Prefab.h"
#include "scenes/cars/DriverFigure.h"

class Character;

// The driver figure with the game's figure component: the template the garage and the city's cut scenes
// use, whose copies dress themselves in the equipped wardrobe on their first frame.
class DriverCharacter {
  public:
    DriverCharacter() = delete;

    // Adds the figure component to a built figure, holding its pieces.
    static Character* Attach(engine::GameObject& figure, const DriverFigure::Parts& parts);
    // The figure template with the component on every copy ("Driver").
    static engine::Prefab Template();
};
