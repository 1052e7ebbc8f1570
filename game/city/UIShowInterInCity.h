#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {
class Image;
class RichTextLabel;
}  // namespace engine

// The in-city ad break: a 5-4-3-2-1-0 countdown on game time that announces a full-screen ad, then the
// plug-in's native video when it is enabled and loaded, else the interstitial "INTER_IN_CITY"; the gift
// popup follows the ad's close. The city's ad-break timer restarts and the popup hides in every case.
class UIShowInterInCity : public engine::Component {
  public:
    // The first value of the countdown.
    static constexpr int kSeconds = 5;

    engine::Handle<engine::RichTextLabel> txtTime;  // the countdown's value
    engine::Handle<engine::Image> fill;             // time left as a fill amount
    engine::WaitForSeconds oneSecondtime{1};        // one second of game time
    engine::Coroutine countDown;                    // the running countdown

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine CountTime();
    // The ad of the break, chosen by "NATIVE_VIDEO" and the native placement's status.
    void ShowBreak();
    void Hide();
};
