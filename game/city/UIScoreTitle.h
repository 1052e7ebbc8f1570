#pragma once

#include <vector>

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class ScoreChildPos;
class ScoreTitleChild;

// The stunt-title column of the HUD: the player car starts and ends the counts of air time, nitro time
// and obstacles destroyed; each count shows as a title in the first free place. Counts grow with game time.
class UIScoreTitle : public engine::Component {
  public:
    std::vector<engine::Handle<ScoreChildPos>> scoreChildPos;  // the places, top to bottom
    engine::Handle<ScoreTitleChild> scoreAirTime;              // time in the air
    engine::Handle<ScoreTitleChild> scoreNitroTime;            // time on nitro
    engine::Handle<ScoreTitleChild> scoreDriftDis;             // drift distance (nothing starts it)
    engine::Handle<ScoreTitleChild> scoreObstacleCount;        // obstacles destroyed
    bool isNitroTime = false;                                  // the nitro count runs
    bool isAirTime = false;                                    // the air-time count runs
    bool isDriftDis = false;                                   // the drift count runs

    // Starts (for obstacles: adds to) a count; nothing while the player car is broken.
    void StartScoreCount(ScoreTitleType scoreTitleType);
    // Ends a count; the obstacle title closes by itself.
    void EndScoreCount(ScoreTitleType scoreTitleType);

  protected:
    void Update() override;
};
