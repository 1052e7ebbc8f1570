#pragma once

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

// The police-light overlay of a chase and the low-health overlay of a wanted car.
class UICopChase : public engine::Component {
  public:
    // Seconds of each half of the low-health pulse.
    static constexpr float kPulseSeconds = 0.5f;

    engine::Handle<engine::GameObject> left, right;  // the two lights
    engine::Handle<engine::GameObject> copeChase;    // the police-light overlay
    engine::Handle<engine::CanvasGroup> lowHp;       // the low-health overlay
    engine::WaitForSeconds secondtime{0.3f};         // the lights' step, in game time
    engine::Coroutine lightEffect;                   // the running light routine

    // Shows an overlay: the police lights with the police music, or (in free roam above 4 wanted stars)
    // the low-health pulse.
    void Init(UIFeeling feeling);
    // Hides an overlay and stops what animates it.
    void Done(UIFeeling feeling);
    // Starts the lights and the police music; a light routine already running is stopped first.
    void PlayCopeChase();
    // Starts the low-health pulse.
    void PlayLowHP();
    // The light routine: right and left in turn every 0.3 s.
    engine::Routine LightEffect();

  protected:
    void OnDestroy() override;

  private:
    void PulseDown();
    void StopLights();
};
