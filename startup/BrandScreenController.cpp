/*
 * Drives one showing of the brand screen with a countdown coroutine that Show starts and the first
 * pick replaces. The countdown running out and the confirm click both hide the object and then
 * invoke OnClose, but only the click writes the stored flag. The click subscription lives from
 * OnEnable to OnDisable.
 */
#include "startup/BrandScreenController.h"

#include "ads/AdsManager.h"
#include "framework/services/FirebaseManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/LightTween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichTextLabel.h"
#include "startup/AdsSplashController.h"
#include "startup/BrandItemController.h"

namespace Korvath::Base::Ads {

using Firebase::FirebaseManager;

void BrandScreenController::Start() {
    if (confirmBtn) confirmBtn->gameObject().SetActive(false);
    for (auto& item : brandItems)
        if (item) item->SetSelected(false);
}

void BrandScreenController::OnEnable() {
    if (!confirmBtn) return;
    engine::Handle<BrandScreenController> self(this);
    confirmToken_ = confirmBtn->onClick.Add([self] {
        if (self) self->ActionConfirm();
    });
}

void BrandScreenController::OnDisable() {
    // Token 0 means no subscription, which is also what OnEnable leaves when there is no button.
    if (confirmBtn && confirmToken_ != 0) confirmBtn->onClick.Remove(confirmToken_);
    confirmToken_ = 0;
}

void BrandScreenController::Show() {
    FirebaseManager::Instance()->LogEvent("splash_screen_show");
    if (engine::PlayerPrefs* prefs = engine::PlayerPrefs::Current();
        prefs && prefs->GetInt(kShowFirstKey, 0) == 0) {
        prefs->SetInt(kShowFirstKey, 1);
        FirebaseManager::Instance()->LogEvent("splash_screen_show_first");
    }
    ActiveScreen(true);
    StartCoroutine(IEAutoClose(kShowSeconds));
}

void BrandScreenController::ActiveScreen(bool isActive) {
    if (!isActive) AdsManager::Instance()->HideMrec(AdsType::MrecOpen, PlacementOrder::One);
    gameObject().SetActive(isActive);
}

void BrandScreenController::OnItemSelected(BrandItemController* item) {
    ++numChoose;
    for (auto& each : brandItems)
        if (each) each->SetSelected(each.get() == item);
    // Later picks only move the mark. A first pick 3 s after Show closes the screen at about 9 s,
    // one at 9 s at about 15 s.
    if (numChoose != 1) return;
    StopAllCoroutines();
    StartCoroutine(IEAutoClose(kAfterPickSeconds));
    engine::Handle<BrandScreenController> self(this);
    // The tween serves purely as a timer: its values are ignored and only its completion matters.
    confirmReveal_ = engine::LightTween::Value(0, 1, kConfirmDelaySeconds, [](float) {});
    confirmReveal_.SetOnComplete([self] {
        if (self && self->confirmBtn) self->confirmBtn->gameObject().SetActive(true);
    });
}

void BrandScreenController::ActionConfirm() {
    FirebaseManager::Instance()->LogEvent("splash_screen_confirm");
    // Ends the countdown, which would otherwise reach its own OnClose later.
    StopAllCoroutines();
    ActiveScreen(false);
    if (engine::PlayerPrefs* prefs = engine::PlayerPrefs::Current())
        prefs->SetInt(AdsSplashController::kCanShowSelectBrandKey, 0);
    // Comes last, so listeners already find the flag at 0 and the screen hidden.
    OnClose.Invoke();
}

engine::Routine BrandScreenController::IEAutoClose(float time) {
    float elapsed = 0;
    while (elapsed < time) {
        elapsed += engine::Time::deltaTime();
        if (autoCloseTxt) autoCloseTxt->SetText("AUTO CLOSE AND SHOW LATER IN {0:#0}s", time - elapsed);
        co_await engine::NextFrame{};
    }
    ActiveScreen(false);
    OnClose.Invoke();
}

}  // namespace Korvath::Base::Ads
