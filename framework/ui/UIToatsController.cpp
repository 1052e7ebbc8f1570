/*
 * Drives a single toast through one tween handle held by the registered controller. Show clips the
 * text, aligns the layout and starts a fade in; that fade's completion starts the delayed fade
 * out, whose completion dismisses the toast. Each new Show cancels whatever fade is running first,
 * so toasts replace one another rather than queue. Awake must have registered an instance before
 * Show has an effect.
 */
#include "framework/ui/UIToatsController.h"

#include <utility>

#include "platform/tween/LightTween.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Korvath::Base::UI {

engine::Handle<UIToatsController> UIToatsController::instance;

namespace {
// A byte that continues a UTF-8 sequence rather than starting a character.
bool IsContinuation(unsigned char c) {
    // The top two bits decide: 0xA9 gives 0x80 and continues, 0xC3 gives 0xC0 and starts a
    // character.
    return (c & 0xC0) == 0x80;
}
}  // namespace

std::string UIToatsController::ClipText(std::string_view text, int maxLength) {
    if (maxLength < 0) maxLength = 0;
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        // Cuts only when one more character begins, so with maxLength 3 "abc" stays whole and
        // "abcd" becomes "abc...".
        if (characters == maxLength) return std::string(text.substr(0, i)) + "...";
        ++characters;
    }
    return std::string(text);
}

void UIToatsController::Awake() {
    instance = this;
    DismissNow();
}

void UIToatsController::Start() {
    if (!_uiContentVerticalLayoutGroup) return;
    auto padding = _uiContentVerticalLayoutGroup->padding();
    // Starting from the group's current padding keeps the other three sides.
    padding.bottom = _bottomPadding;
    _uiContentVerticalLayoutGroup->SetPadding(padding);
}

void UIToatsController::DismissNow() {
    _handle.Cancel();
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
}

void UIToatsController::Dismiss() {
    // Without a registered toast there is nothing on screen to take away.
    if (instance) instance->DismissNow();
}

// Uses instance unchecked, so callers must test it first.
void UIToatsController::FadeGroup(float start, float end, float duration, float delay,
                                  std::function<void()> onComplete) {
    UIToatsController* self = instance.get();
    self->_handle.Cancel();
    // The tween holds the group's handle and tests it on each step, as the group may vanish
    // mid-fade.
    engine::Handle<engine::CanvasGroup> group = self->_canvasGroup;
    self->_handle = engine::LightTween::Value(start, end, duration, [group](float alpha) {
        if (group) group->SetAlpha(alpha);
    });
    self->_handle.SetDelay(delay).SetOnComplete(std::move(onComplete));
}

void UIToatsController::Show(std::string_view text, float duration, ToastPosition position) {
    UIToatsController* self = instance.get();
    // Toasts are courtesy messages: a scene without a toast controller simply shows none.
    if (!self) return;
    Dismiss();
    std::string shown = ClipText(text, self->maxTextLength);
    if (self->_toastText) self->_toastText->SetText(shown);
    if (auto* layout = self->_uiContentVerticalLayoutGroup.get()) {
        layout->CalculateLayoutInput(0);
        layout->SetLayoutHorizontal();
        layout->CalculateLayoutInput(1);
        layout->SetLayoutVertical();
        // The cast needs ToastPosition values to match those of TextAnchor.
        layout->SetChildAlignment(static_cast<engine::TextAnchor>(position));
    }
    FadeGroup(0, 1, duration, 0, [duration] {
        // The controller may have gone during the fade in, and FadeGroup would then dereference
        // null.
        if (!instance) return;
        FadeGroup(1, 0, duration, 1, [] { Dismiss(); });
    });
}

}  // namespace Korvath::Base::UI
