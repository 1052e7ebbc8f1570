#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

// A set of slot objects whose local positions other objects take on, to arrange pieces in a shape.
class ShapeTransform : public engine::Component {
  public:
    // Kept for scenes that set it; nothing reads it.
    std::vector<int> steps;
    // The slots, in order.
    std::vector<engine::Handle<engine::GameObject>> posList;

    // The number of slots.
    int totalPos() const { return static_cast<int>(posList.size()); }
    // Gives each alive object of the list the local position of the slot at the same index; objects beyond
    // the slots and slots beyond the list are left alone. Nothing happens without a list.
    ShapeTransform& SetChildPos(const std::vector<engine::Handle<engine::GameObject>>* transforms);
};
