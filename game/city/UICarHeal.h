#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
class RichTextLabel;
}  // namespace engine

// The car's health on the HUD: the number and an icon green, yellow or red; red blinks.
class UICarHeal : public engine::Component {
  public:
    // Seconds of each half of the red icon's blink (unscaled).
    static constexpr float kBlinkSeconds = 0.5f;

    engine::Handle<engine::RichTextLabel> hp;    // the health number
    engine::Handle<engine::Image> imghp;         // the icon; its object carries a canvas group
    engine::SpriteRef hpGreen, hpYellow, hpRed;  // the icon's sprites

    // Shows a health value: above 70 green, between 40 and 70 yellow, below 40 red and blinking; at
    // exactly 70 or 40 the icon stays as it was.
    void showHP(float value);
    // Ends the blinking: the icon steady and opaque.
    void EndEffect();
    // True while the icon blinks.
    bool blinking() const;

  protected:
    void OnDestroy() override;
};
