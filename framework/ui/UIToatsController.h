#pragma once

#include <string>
#include <string_view>

#include "framework/ui/ToastPosition.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/tween/LightTweenHandle.h"

namespace engine {
class CanvasGroup;
class RichTextLabel;
class VerticalLayoutGroup;
}  // namespace engine

namespace Korvath::Base::UI {

// A one-line message that fades in, stays a second and fades out again, on game time. Callers use the
// static operations; they act on the controller registered last.
class UIToatsController : public engine::Component {
  public:
    // The registered controller.
    static engine::Handle<UIToatsController> instance;

    // The layout group holding the toast box.
    engine::Handle<engine::VerticalLayoutGroup> _uiContentVerticalLayoutGroup;
    // Bottom padding of that group, in canvas units.
    int _bottomPadding = 20;
    // The toast's alpha.
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    // The toast's label.
    engine::Handle<engine::RichTextLabel> _toastText;
    // Longest text shown whole, in characters; longer ones are cut and end in "...".
    int maxTextLength = 20;

    // Shows text, fading in over duration seconds, holding 1 s and fading out over duration seconds.
    static void Show(std::string_view text, float duration, ToastPosition position);
    // Hides the toast at once and stops its fades.
    static void Dismiss();

    // The text as the toast shows it: whole up to maxLength characters, else its first maxLength characters
    // and "...". Characters are code points, so a cut never splits a UTF-8 sequence.
    static std::string ClipText(std::string_view text, int maxLength);

  protected:
    void Awake() override;
    void Start() override;

  private:
    static void FadeGroup(float start, float end, float duration, float delay = 0,
                          std::function<void()> onComplete = {});
    void DismissNow();

    engine::LightTweenHandle _handle;
};

}  // namespace Korvath::Base::UI
