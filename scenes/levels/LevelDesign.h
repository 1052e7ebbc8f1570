#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vector3.h"

// The kinds of challenge level, in the order of their folders.
enum class LevelKind { RopeBank, Shipper, Rada, MegaRamp, ZigZag };

// Where one challenge level puts things: numbers only, so they can be checked without a scene.
struct LevelDesign {
    LevelKind kind = LevelKind::Shipper;
    int index = 0;                             // the level's number within its kind
    engine::Vector3 start;                     // where the car starts, on the ground
    float startYaw = 0;                        // the way it faces (degrees, 0 north, 90 east)
    std::vector<engine::Vector3> route;        // a drivable line from the start through every target
    std::vector<engine::Vector3> checkpoints;  // the time trial's checkpoints, in order
    std::vector<engine::Vector3> gates;        // the zig-zag course's gates, in order
    std::vector<engine::Vector3> police;       // the bank chase's police spawn points
    float policeYaw = 0;                       // the way the police face
    engine::Vector3 end;                       // the finish (end point, finish trigger or ramp finish)
    engine::Vector3 endSize{10, 6, 10};        // the finish trigger's size
    bool hasEnd = true;                        // the bank chase has none: outlasting the clock wins
    int time = 0;                              // the countdown in seconds; 0 for none (the ramp course)
    float length = 0;                          // the route's length in metres
};
