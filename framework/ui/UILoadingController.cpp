/*
 * Runs a loading overlay through one recorded instance: a background image, a fill bar and a
 * status text with moving dots. Show resets the bar, fills it over the given time and then hides
 * the overlay, while SetProgress moves the bar and leaves the overlay up. Both go through
 * FillLoadingProgressBar, which keeps one tween at a time in _handle, and Update animates the dots
 * from the first fill until HideNow.
 */
#include "framework/ui/UILoadingController.h"

#include <cmath>
#include <utility>

#include "platform/tween/LightTween.h"

#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

namespace Korvath::Base::UI {

engine::Handle<UILoadingController> UILoadingController::instance;

void UILoadingController::Awake() {
    instance = this;
    if (container) container->SetActive(false);
}

void UILoadingController::FillLoadingProgressBar(float value, float time, std::function<void()> onComplete) {
    // Used without a test, so an instance has to exist before this call; Show and SetProgress
    // check for one first.
    UILoadingController* self = instance.get();
    // Cancelling drops the replaced fill's completion: only the latest request reports back.
    self->_handle.Cancel();
    self->isStart = true;
    engine::Handle<engine::Image> bar = self->fillImg;
    // Starts from the current fill, so going from 0.3 to 0.7 continues at 0.3 and does not jump
    // back to empty.
    float from = bar ? bar->fillAmount() : 0.0f;
    self->_handle = engine::LightTween::Value(from, value, time, [bar](float amount) {
        if (bar) bar->SetFillAmount(amount);
    });
    self->_handle.SetOnComplete(std::move(onComplete));
}

void UILoadingController::Show(float time, std::function<void()> onComplete) {
    UILoadingController* self = instance.get();
    // The overlay is a cover for waits the caller makes anyway; without one the wait still ends.
    if (!self) {
        if (onComplete) onComplete();
        return;
    }
    if (!self->backgroundSprites.empty()) {
        // Wrapped just before use, as the index may equal the list's size after the last show:
        // with three sprites it runs 0, 1, 2, then 3 % 3 = 0.
        self->spriteIndex %= static_cast<int>(self->backgroundSprites.size());
        if (self->backgroundImg) self->backgroundImg->SetSprite(self->backgroundSprites[self->spriteIndex]);
        self->spriteIndex += 1;
    }
    // Needed because the fill starts from the bar's current amount, which an earlier SetProgress
    // may have left above zero.
    if (self->fillImg) self->fillImg->SetFillAmount(0);
    if (self->container) self->container->SetActive(true);
    FillLoadingProgressBar(1, time, [onComplete = std::move(onComplete)] {
        // The caller's action runs while the overlay still covers the screen.
        if (onComplete) onComplete();
        Hide();
    });
}

void UILoadingController::SetProgress(float percent, std::function<void()> onComplete) {
    UILoadingController* self = instance.get();
    if (!self) {
        if (onComplete) onComplete();
        return;
    }
    if (self->container) self->container->SetActive(true);
    FillLoadingProgressBar(percent, 1, std::move(onComplete));
}

void UILoadingController::HideNow() {
    // Cancelling first keeps a pending completion from running after the overlay is gone.
    _handle.Cancel();
    if (container) container->SetActive(false);
    if (fillImg) fillImg->SetFillAmount(0);
    isStart = false;
    eslapseTime = 0;
}

void UILoadingController::Hide() {
    if (instance) instance->HideNow();
}

void UILoadingController::Update() {
    if (!isStart) return;
    eslapseTime += engine::Time::deltaTime();
    // The dots step once a second: at 4.2 s the floor is 4, and 4 % 3 = 1 gives two dots.
    statusSuffixIndex = static_cast<int>(std::floor(eslapseTime)) % 3;
    static const char* const kDots[] = {".", "..", "..."};
    statusSuffixString = kDots[statusSuffixIndex];
    if (statusTxt) statusTxt->SetText(statusString + " " + statusSuffixString);
}

}  // namespace Korvath::Base::UI
