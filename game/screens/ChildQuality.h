#pragma once

#include "game/data/QualityType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

// An option button of the settings screen: one graphics quality level, or one of the two bloom choices.
// Its selection box shows which is chosen.
class ChildQuality : public engine::Component {
  public:
    QualityType qualityType = QualityType::Medium;  // the level a quality button chooses
    engine::Handle<engine::GameObject> box;         // the selection box

    // Shows the selection box.
    void On();
    // Hides the selection box.
    void Off();
    // A quality button's press: this level for the engine and the preference, and only this box shown.
    void Click();
};
