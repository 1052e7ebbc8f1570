/*
 * Turns a view into an animator state name through kCameraTypeNames and plays that state.
 */
#include "game/screens/GaraCamera.h"

#include <string>

void GaraCamera::SwitchState(CameraType type) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= kCameraTypeNames.size() || !animator) return;
    animator->Play(std::string(kCameraTypeNames[index]));
}
