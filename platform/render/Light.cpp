/*
 * Clamps the spot cone: 0 becomes 1, 200 becomes 179.
 */
#include "Light.h"

#include <algorithm>

namespace engine {

void Light::SetSpotAngle(float deg) {
    spotAngle_ = std::clamp(deg, 1.0f, 179.0f);
}

}  // namespace engine
