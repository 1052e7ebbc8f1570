#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
class PlayableDirector;
class Transform;
}  // namespace engine

// The root of a built challenge level: where the car starts, where it must get to, the time trial's
// checkpoints, the bank chase's police spawn points and the level's intro timeline.
class LevelManager : public engine::Component {
  public:
    // The signal at the end of a level's intro timeline; bind it to CutSceneDone.
    static constexpr const char* kCutSceneDoneSignal = "CutSceneDone";
    // Seconds of each half of the black fade after the intro.
    static constexpr float kFadeSeconds = 0.4f;

    // The places are kept by their objects (a transform lives as long as its object).
    std::vector<engine::Handle<engine::GameObject>> shipPos;     // checkpoints in order; the first is next
    std::vector<engine::Handle<engine::GameObject>> spawnAICar;  // the bank chase's police spawn points
    engine::Handle<engine::GameObject> endPos;                   // the end point object
    engine::Handle<engine::GameObject> startPos;                 // where the car starts
    engine::Handle<engine::PlayableDirector> timeline;           // the level's intro timeline
    int time = 0;  // the level's countdown in seconds; 0 keeps the manager's own

    // The end of the intro timeline: a black fade over the overview camera, then the story dialogue
    // (the HUD straight back in the bank chase).
    void CutSceneDone();
    // The next target of the time trial: the first checkpoint left, else the end point.
    engine::GameObject* NextTarget() const;
};
