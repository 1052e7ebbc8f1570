#pragma once

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class RichTextLabel;
}  // namespace engine

class UIScoreTitle;

// One stunt title of the HUD column: counts one stunt, slides in when shown and out when its count ends.
// Its fades and slides run on real time; the obstacle title closes itself 1 s of game time after the last
// obstacle.
class ScoreTitleChild : public engine::Component {
  public:
    // The label pattern of a kind of count.
    static const char* LabelFormat(ScoreTitleType type);
    // Horizontal offset a title slides in from and out to.
    static constexpr float kSlideOffset = 50;
    // Seconds of each fade and slide.
    static constexpr float kSlideSeconds = 0.2f;
    // Game seconds the obstacle title stays after the last obstacle.
    static constexpr float kObstacleCloseSeconds = 1;

    engine::Handle<engine::RichTextLabel> txtTitle;       // the count, as rich text
    engine::Handle<engine::CanvasGroup> canvasGroup;      // faded in and out
    engine::Handle<engine::RectTransform> rectTransform;  // slid in and out
    float value = 0;                                      // the running count
    int index = -1;                                       // the place occupied, -1 for none
    engine::Coroutine coroutineObstacle;                  // the pending close of the obstacle title
    ScoreTitleType scoreTitle = ScoreTitleType::AirTime;  // the kind of the last count added

    // Adds to the count, records its kind and writes the label; air time and obstacles also go to the
    // run's totals on the UI root, and an obstacle pushes the title's close 1 s further.
    void Init(ScoreTitleType type, float amount);
    // Takes the first free place of the column and slides in; with every place taken it stays hidden (and
    // still counts).
    void Show();
    // Ends the count: air time goes to the daily goal and achievement, the place is freed, the title
    // slides out and switches off, and the count starts again from 0.
    void Done();

  protected:
    void OnDisable() override;

  private:
    UIScoreTitle* Column();
    engine::Routine CloseObstacle();
    engine::Handle<UIScoreTitle> column_;
};
