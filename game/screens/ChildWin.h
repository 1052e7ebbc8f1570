#pragma once

#include <string>
#include <vector>

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
class RichTextLabel;
}  // namespace engine

// A score row of the result screens (time left, obstacles broken, air time): its number counts up from
// 0 and a best-score badge may follow.
class ChildWin : public engine::Component {
  public:
    engine::Handle<engine::GameObject> txtBest;           // the best-score badge
    engine::Handle<engine::RichTextLabel> txtDes;         // the row's text
    ScoreTitleType scoreTitle = ScoreTitleType::AirTime;  // which score the row shows

    // Shows the row and counts its number from 0 to value in 1 s.
    void Init(float value, bool isBest);
    // Counts from one value to another; at the end the badge shows, half the time, for a best row above 0.
    void AnimateNumber(float from, float to, float duration, bool isBest);
    // Writes a number of seconds as the row's time text.
    void UpdateTimeText(float totalSeconds);
    // The row's text for a value.
    std::string Text(float value) const;
    // The time text of a number of seconds: "TIME: hh:mm:ss".
    static std::string TimeText(float totalSeconds);
    // Plays a result screen's three rows 2 s apart: time left, obstacles broken, air time.
    static engine::Routine PlayRows(std::vector<engine::Handle<ChildWin>> rows, bool isBest);
};
