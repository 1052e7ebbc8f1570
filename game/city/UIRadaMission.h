#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
class RichTextLabel;
}  // namespace engine

// The time trial's score: the speeds at which the checkpoints were passed, added up, with a "+" notice.
class UIRadaMission : public engine::Component {
  public:
    // The "+" notice's drop and the seconds it moves and stays.
    static constexpr float kPlusDrop = -50, kPlusMoveSeconds = 0.5f, kPlusStaySeconds = 1;

    engine::Handle<engine::RichTextLabel> txtScore, txtPlus;  // the score and the notice's text
    engine::Handle<engine::GameObject> gbPlus;                // the "+" notice
    float score = 0;                                          // the score in km/h summed

    // Adds the HUD's recorded speed to the score with a flash and the notice.
    void Plus();

  protected:
    void OnDisable() override;
};
