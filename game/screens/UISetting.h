#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Slider;
}
class ChildQuality;
class BtnChildControl;

// The settings screen: sound-effect and music volumes, graphics quality, steering mode and bloom, each
// stored as a preference the moment it is chosen. It opens from the pause screen in the city and from the
// garage screen and goes back to whichever it came from.
class UISetting : public engine::Component {
  public:
    engine::Handle<engine::Slider> music;                           // music volume, 0 to 1
    engine::Handle<engine::Slider> sound;                           // sound-effect volume, 0 to 1
    std::vector<engine::Handle<ChildQuality>> childQualities;       // Low, Medium, High, VeryHigh
    engine::Handle<ChildQuality> childBloomOn;                      // bloom on
    engine::Handle<ChildQuality> childBloomOff;                     // bloom off
    std::vector<engine::Handle<BtnChildControl>> btnChildControls;  // by steering mode number

    // The sound slider moved: stores "Sound" and applies the volumes.
    void ChangeSound(float newValue);
    // The music slider moved: stores "Music" and applies the volumes.
    void ChangeMusic(float newValue);
    // Bloom on: stored, and the city's bloom volume enabled when there is a city.
    void ClickBloomOn();
    // Bloom off: stored, and the city's bloom volume disabled when there is a city.
    void ClickBloomOff();
    // Back to where the screen was opened: the pause screen while playing, else the garage screen. The
    // panel itself is put away by the button's binding.
    void ClickBack();

  protected:
    void OnEnable() override;

  private:
    // Shows the stored choices on the controls.
    void Fill();
};
