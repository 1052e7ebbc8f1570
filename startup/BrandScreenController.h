#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/tween/LightTweenHandle.h"

namespace engine {
class Button;
class RichTextLabel;
}  // namespace engine

namespace Korvath::Base::Ads {

class BrandItemController;

// The brand-selection screen the splash shows over the opening MREC until the player has confirmed a choice
// once. The first pick restarts the countdown at 6 s and reveals the confirm button 2 s later; confirming
// stores that the screen need not come back; the countdown closes it otherwise, to be offered again on the
// next launch. Which item was picked is neither stored nor reported. Main thread only.
class BrandScreenController : public engine::Component {
  public:
    // The stored int set to 1 the first time the screen shows on this installation.
    static constexpr const char* kShowFirstKey = "splash_screen_show_first";
    // Seconds the countdown runs from Show.
    static constexpr float kShowSeconds = 10;
    // Seconds it runs again from the first pick.
    static constexpr float kAfterPickSeconds = 6;
    // Seconds from the first pick to the confirm button.
    static constexpr float kConfirmDelaySeconds = 2;

    // Runs when the screen closes, by confirmation or by the countdown.
    engine::Event<> OnClose;
    // The selectable items.
    std::vector<engine::Handle<BrandItemController>> brandItems;
    // The countdown label.
    engine::Handle<engine::RichTextLabel> autoCloseTxt;
    // The confirm button.
    engine::Handle<engine::Button> confirmBtn;
    // Picks since the screen was created; never reset.
    int numChoose = 0;

    // Shows the screen with a 10 s countdown and logs that it was shown.
    void Show();
    // Shows or hides the screen's object; hiding first hides the opening MREC.
    void ActiveScreen(bool isActive);
    // An item's button was tapped.
    void OnItemSelected(BrandItemController* item);
    // The confirm button's click: stores the confirmation and closes.
    void ActionConfirm();
    // The countdown: writes the label each frame, then closes the screen.
    engine::Routine IEAutoClose(float time);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::EventToken confirmToken_ = 0;
    engine::LightTweenHandle confirmReveal_;
};

}  // namespace Korvath::Base::Ads
