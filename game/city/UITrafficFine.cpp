/*
 * Runs the popup that settles the player's wanted stars. Init opens it and notes the star count,
 * and the coin and ad paths both end in DeleteWanted, which resets the meter and closes the panel.
 * Both paths read the stored stars again when they pay, so a fine already settled is not charged
 * or cleared twice.
 */
#include "game/city/UITrafficFine.h"

#include <string>

#include "ads/AdsManager.h"
#include "framework/services/FirebaseManager.h"
#include "framework/ui/UIAnim.h"
#include "game/city/WantedStars.h"
#include "game/data/FirebaseLog.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "platform/engine/GameObject.h"

// The level sent is the stored star count at the time of the call, so a payment must be logged
// before DeleteWanted resets it.
void UITrafficFine::LogFine(const char* event) {
    Korvath::Base::Firebase::FirebaseManager::Instance()->LogEvent(
        event, {{"level", std::to_string(PlayerPreb::WantedStars())}});
}

void UITrafficFine::Init() {
    if (UIAnim* anim = gameObject().GetComponent<UIAnim>())
        anim->Show();
    else
        gameObject().SetActive(true);
    // A snapshot for this opening; the payment checks use the stored value instead.
    star = PlayerPreb::WantedStars();
    if (btnX) btnX->SetActive(star != WantedStars::kMaxStars);
    LogFine("x_popup_traffic_fine_show");
}

void UITrafficFine::Hide() {
    if (UIAnim* anim = gameObject().GetComponent<UIAnim>())
        anim->Hide();
    else
        gameObject().SetActive(false);
}

void UITrafficFine::ClickCoin() {
    // A second tap while the popup hides finds nothing left to pay.
    UserDataManager* data = UserDataManager::Instance.get();
    // On refusal nothing is spent or logged, and the popup stays open.
    if (PlayerPreb::WantedStars() <= 0 || !data || !data->IsEnoughCoin(coin)) return;
    // The argument is a change to the balance, not a new balance: a fine of 5000 passes -5000.
    data->SetUserCoin(-coin);
    FirebaseLog::LogSpendVirtualCurrency(coin, "wanted_5_stars");
    LogFine("x_popup_traffic_fine_money");
    DeleteWanted();
}

void UITrafficFine::ClickAds() {
    // The fine's ad pays whatever "RemoveAds" says, and it does not count toward the watched-ads goals.
    engine::Handle<UITrafficFine> self = this;
    // The reward can arrive after the popup is destroyed, hence the handle in the callback.
    Korvath::Base::Ads::AdsManager::Instance()->ShowRewarded(Korvath::Base::Ads::PlacementOrder::One,
                                                             "x_popup_traffic_fine_video", [self] {
                                                                 // A late reward after the fine was paid
                                                                 // another way pays nothing twice.
                                                                 if (!self || PlayerPreb::WantedStars() <= 0)
                                                                     return;
                                                                 self->LogFine("x_popup_traffic_fine_video");
                                                                 self->DeleteWanted();
                                                             });
}

void UITrafficFine::ClickX() {
    LogFine("x_popup_traffic_fine_x");
    Hide();
}

void UITrafficFine::DeleteWanted() {
    // Without a meter in the HUD only the popup closes.
    if (WantedStars* meter = WantedStars::Current().get()) meter->EndWanted();
    Hide();
}
