#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

// A button of the on-screen car dashboard. The UI layer reports presses with OnPointerDown and
// OnPointerUp; the touch input sources read the buttons' values.
class DashboardButton : public Component {
  public:
    // What the button does.
    enum class ButtonType { Gas, Brake, Left, Right, Handbrake, NOS, HeadLight };

    ButtonType buttonType = ButtonType::Gas;
    // Colour of the button's image (the UI layer draws it).
    Color imageColor = Color::white();

    // 1 while pressed, else 0.
    float input() const { return pressed_ ? 1.0f : 0.0f; }
    bool pressing() const { return pressed_; }
    void OnPointerDown() { pressed_ = true; }
    void OnPointerUp() { pressed_ = false; }

    // Applies the stored headlight setting to the player car and this button's colour: 1 both beams on,
    // 2 the low beam, 0 both off (dimmed button). Does nothing without a player car.
    void checkHeadLight();
    // Replaces where the headlight setting comes from (default: the stored preference "HeadLight", 2 when
    // absent); nullptr restores the preference.
    static void SetHeadLightSetting(std::function<int()> read);

    // The value of the first enabled button of a type (0 when none is pressed).
    static float Value(ButtonType type);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool pressed_ = false;
    static std::vector<DashboardButton*>& Live();
};

}  // namespace engine
