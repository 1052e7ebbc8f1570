#pragma once

#include <vector>

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class CanvasGroup;
}
class TryChild;

// The first-run try-out: before the first drive the player picks a hair style, a shirt and trousers for
// the driver; the first option of each row is picked when the screen opens. Race sends the player to the
// city and grants the three picks.
class UITryCharacter : public engine::Component {
  public:
    // The message's fade: its delay and its length, in seconds.
    static constexpr float kMessDelaySeconds = 3, kMessFadeSeconds = 2.5f;

    std::vector<engine::Handle<TryChild>> hair;   // the hair options
    std::vector<engine::Handle<TryChild>> shirt;  // the shirt options
    std::vector<engine::Handle<TryChild>> pant;   // the trouser options
    engine::Handle<engine::CanvasGroup> mess;     // the message faded in

    // Loads the city and grants the picked option of each row.
    void ClickRace();
    // The row of options of a kind (Hair, Shirt, Pants), or nullptr.
    std::vector<engine::Handle<TryChild>>* RowOf(ItemType type);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
