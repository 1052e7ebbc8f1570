/*
 * Turns a press on a car card into the player's first owned car. The free press calls Pick
 * directly, while the ad press reaches it through a callback given to RewardedOffer. Cards under
 * one UIChooseCar share its picked flag, so one pick goes through however many are pressed.
 */
#include "game/screens/ChildCarChoose.h"

#include "framework/services/FirebaseManager.h"
#include "game/data/DailyProgress.h"
#include "game/data/FirebaseEvent.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/GaraManager.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/UIChooseCar.h"
#include "game/screens/UIDailyHunt.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Sprite.h"

namespace {
// The choice screen this card belongs to, which remembers whether a pick was made.
UIChooseCar* Screen(const engine::Component& card) {
    return card.gameObject().GetComponentInParent<UIChooseCar>();
}
}  // namespace

void ChildCarChoose::Init(const CarItemData& data) {
    carItemData = data;
    if (txtName) txtName->SetText(data.name);
    if (car) car->SetSprite(engine::MakeSprite(data.itemAvatar, {256, 128}));
}

void ChildCarChoose::Click() {
    Pick("free");
}

void ChildCarChoose::ClickAds() {
    // The callback can outlive this card, so it captures a handle and tests it instead of a bare
    // this.
    engine::Handle<ChildCarChoose> self(this);
    RewardedOffer::Run("ChooseCar_Ads", [self] {
        if (self) self->Pick("ads");
    });
}

void ChildCarChoose::Pick(const std::string& type) {
    // Checked before picked is set, so a missing service leaves the choice open.
    if (!GameDataManager::Instance || !UserDataManager::Instance) return;
    UIChooseCar* screen = Screen(*this);
    if (screen) {
        // With an ad pending on one card and a free pick made on another, the ad's later
        // Pick("ads") stops here and unlocks no second car.
        if (screen->picked) return;
        screen->picked = true;
    }
    UserDataManager::Instance->UnlockItem(ItemType::Car, carItemData.id);
    GaraManager::ClaimCarAchievement(carItemData.id);
    Korvath::Base::Firebase::FirebaseManager::Instance()->LogEvent(
        FirebaseEvent::CHOOSE_CAR + GaraManager::PictureName(carItemData.itemAvatar), {{"type", type}});
    PlayerPreb::SetFirstTimeTryCar(1);
    // Reached only by a pick that went through, so a refused ad pick is not counted.
    if (type == "ads") DailyProgress::CountWatchedAd();
    if (UIInstance* ui = UIInstance::Instance.get()) {
        ScreenPanel::Hide(ui->uIChooseCar.get());
        if (ui->uIDailyHunt) ui->uIDailyHunt->Click_DailyGoal();
    }
}
