#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/tween/LightTweenHandle.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
class RichTextLabel;
}  // namespace engine

namespace Korvath::Base::UI {

// The full-screen loading overlay with its progress bar and running dots, on game time. Callers use the
// static operations; they act on the controller registered last.
class UILoadingController : public engine::Component {
  public:
    // The overlay; active while it shows.
    engine::Handle<engine::GameObject> container;
    // The background picture.
    engine::Handle<engine::Image> backgroundImg;
    // The pictures each Show uses in turn.
    std::vector<engine::SpriteRef> backgroundSprites;
    // The progress bar (fill amount 0..1).
    engine::Handle<engine::Image> fillImg;
    // The label's text before the dots.
    std::string statusString = "Loading... please wait!";
    // The status label.
    engine::Handle<engine::RichTextLabel> statusTxt;
    // Index of the next picture.
    int spriteIndex = 0;
    // Game time counted while the dots run.
    float eslapseTime = 0;
    // How many dots, less one.
    int statusSuffixIndex = 0;
    // The dots.
    std::string statusSuffixString = ".";
    // True while the dots run.
    bool isStart = false;
    // The registered controller.
    static engine::Handle<UILoadingController> instance;

    // Shows the overlay with the next picture, fills the bar over time seconds, then runs onComplete and
    // hides the overlay.
    static void Show(float time, std::function<void()> onComplete = {});
    // Shows the overlay and moves the bar from where it is to percent (0..1) over 1 s; it stays up.
    static void SetProgress(float percent, std::function<void()> onComplete = {});
    // Closes the overlay, dropping a running fill and its completion.
    static void Hide();

  protected:
    void Awake() override;
    void Update() override;

  private:
    static void FillLoadingProgressBar(float value, float time, std::function<void()> onComplete = {});
    void HideNow();

    engine::LightTweenHandle _handle;
};

}  // namespace Korvath::Base::UI
