/*
 * Copies slot positions index by index onto other objects, skipping an index when the list is too
 * short or either handle no longer holds an object.
 */
#include "framework/base/ShapeTransform.h"

#include "platform/engine/Transform.h"

ShapeTransform& ShapeTransform::SetChildPos(
    const std::vector<engine::Handle<engine::GameObject>>* transforms) {
    if (!transforms) return *this;
    for (int i = 0; i < totalPos(); ++i) {
        auto k = static_cast<std::size_t>(i);
        if (k >= transforms->size() || !(*transforms)[k] || !posList[k]) continue;
        (*transforms)[k]->transform().SetLocalPosition(posList[k]->transform().localPosition());
    }
    return *this;
}
