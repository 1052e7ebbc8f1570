#pragma once

#include <array>
#include <string_view>

// The garage camera views; each is an animator state of the camera rig named after the value.
enum class CameraType {
    Car = 0,
    Wheel = 1,
    DishBrake = 2,
    FreeLook = 3,
    Skin = 4,
    Character = 5,
    Face = 6,
    FirstTimeCam = 7,
};

// The animator state names of the views, indexed by value.
inline constexpr std::array<std::string_view, 8> kCameraTypeNames = {
    "Car", "Wheel", "DishBrake", "FreeLook", "Skin", "Character", "Face", "FirstTimeCam"};
