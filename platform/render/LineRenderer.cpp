/*
 * Guards the point list, so an index outside it never touches memory.
 */
#include "LineRenderer.h"

#include <algorithm>

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the list; shrinking drops points from the end.
    positions_.resize(static_cast<std::size_t>(std::max(0, count)));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[index];
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0 || index >= positionCount()) return;
    positions_[index] = p;
}

}  // namespace engine
