#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Transform.h"
#include "scenes/city/CityAnchors.h"
#include "scenes/shapes/ShapeBuilder.h"

// The objects of one pick-up, as the city's own and the extra gold ones are made alike.
class PickUpModel {
  public:
    // A pick-up at at under parent: a trigger of radius 2.5, a white model with accent as its emission,
    // the taken burst, the glow when asked and the hidden time holder.
    static CityAnchors::PickUp Build(ShapeBuilder& shapes, engine::Transform* parent, const std::string& name,
                                     const engine::Vector3& at, int id, const engine::Color& accent,
                                     bool glow);
};
