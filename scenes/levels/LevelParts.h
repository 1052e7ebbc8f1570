#pragma once

#include <vector>

#include "scenes/levels/LevelDesign.h"

namespace engine {
class GameObject;
class PlayableDirector;
class SignalReceiver;
class Transform;
}  // namespace engine

// The objects of one built level, handed to the decorator of LevelTemplates::Template.
struct LevelParts {
    LevelDesign design;                            // what the level was built from
    engine::GameObject* root = nullptr;            // the level's root (its manager component goes here)
    engine::Transform* startPos = nullptr;         // where the car starts
    engine::GameObject* end = nullptr;             // the finish trigger (none in the bank chase); inactive
                                                   // in the time trial until its last checkpoint
    std::vector<engine::GameObject*> checkpoints;  // time-trial checkpoint triggers; all but the first hidden
    std::vector<engine::GameObject*> gates;        // zig-zag gate triggers
    std::vector<engine::GameObject*> gateMarkers;  // each gate's marker (hidden while the car is inside)
    std::vector<engine::Transform*> police;        // police spawn points
    engine::PlayableDirector* timeline = nullptr;  // the intro timeline (ramp and zig-zag courses)
    engine::SignalReceiver* signals = nullptr;     // on the timeline's object: bind kIntroDone
};
