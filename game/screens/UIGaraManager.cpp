/*
 * Runs the garage's car list: it builds the tiles, shows the selected car with the buttons its
 * state allows, and handles unlocking, repairing, racing and the way into customisation.
 * OnItemChanged is the centre: tile building, ShowOtherCar and Unlock raise the UI root's event,
 * and it records the car in currentItemData, on which the Click methods act. Changes to the
 * player's data are saved before the event is raised, because the buttons are chosen from that
 * data. The subscription is dropped on entering customisation, which uses the same event.
 */
#include "game/screens/UIGaraManager.h"

#include <string>
#include "game/ui/SetShown.h"

#include "framework/GameStateManager.h"
#include "framework/services/FirebaseManager.h"
#include "framework/services/InvariantText.h"
#include "game/city/CarHP.h"
#include "game/data/DailyProgress.h"
#include "game/data/FirebaseEvent.h"
#include "game/data/FirebaseLog.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/Character.h"
#include "game/screens/ChildOption.h"
#include "game/screens/ChildUpgrade.h"
#include "game/screens/GaraCamera.h"
#include "game/screens/GaraManager.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/UIDetailBoard.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"

namespace {
void HideCursor(int index) {
    if (!UIInstance::Instance) return;
    engine::GameObject* cursor =
        UIInstance::Instance->suggestCursor[static_cast<std::size_t>(index)].gameObject();
    if (cursor && cursor->activeSelf()) cursor->SetActive(false);
}
void SwitchCamera(CameraType view) {
    if (GaraManager::Instance && GaraManager::Instance->garaCamera)
        GaraManager::Instance->garaCamera->SwitchState(view);
}
void LogEvent(const std::string& name, const std::string& key, const std::string& value) {
    Korvath::Base::Firebase::FirebaseManager::Instance()->LogEvent(name, {{key, value}});
}
}  // namespace

// Looks the record up by id on each call and returns null when there is no catalogue. The pointer
// is not owned by the caller; Unlock copies the record before raising a selection.
const CarItemData* UIGaraManager::SelectedCar() const {
    return GameDataManager::Instance ? GameDataManager::Instance->GetItemCarData(currentItemData.id)
                                     : nullptr;
}

void UIGaraManager::OnEnable() {
    UIInstance* ui = UIInstance::Instance.get();
    if (!ui) return;
    // Subscribing comes before the tiles are built, because the loop below raises the opening
    // selection and this screen handles it through the same event.
    if (itemToken_ == 0) {
        engine::Handle<UIGaraManager> self(this);
        itemToken_ = ui->onItemChanged.Add([self](const BaseItemData& item) {
            if (self) self->OnItemChanged(item);
        });
    }
    if (content) {
        for (engine::Transform* child : content->transform().children())
            gameObject().engine().Destroy(&child->gameObject());
    }
    if (GameDataManager::Instance && UserDataManager::Instance && content && childOption) {
        // A car requested through FirstCarShow takes precedence over the one in use; -1 means no
        // request. With a request for 4 and car 2 in use, car 4 opens; with -1, car 2 does.
        const int firstCarShow = PlayerPreb::FirstCarShow();
        const int shown = firstCarShow == -1 ? UserDataManager::Instance->GetCurrentItemUserUse(ItemType::Car)
                                             : firstCarShow;
        // A copy: a selection may run code that reads the catalogue while the list is being walked.
        const std::vector<CarItemData> cars = GameDataManager::Instance->carGameData.playerCar;
        for (const CarItemData& car : cars) {
            engine::GameObject* tile = gameObject().engine().Instantiate(childOption, &content->transform());
            if (auto* option = tile->GetComponent<ChildOption>()) option->InitCar(car);
            if (car.id == shown && UIInstance::Instance) UIInstance::Instance->onItemChanged.Invoke(car);
        }
    }
    if (GaraManager::Instance && GaraManager::Instance->character) {
        GaraManager::Instance->character->gameObject().SetActive(true);
        GaraManager::Instance->character->Init();
    }
    SwitchCamera(CameraType::Car);
}

void UIGaraManager::Unsubscribe() {
    if (itemToken_ != 0 && UIInstance::Instance) UIInstance::Instance->onItemChanged.Remove(itemToken_);
    itemToken_ = 0;
}

void UIGaraManager::OnDisable() {
    Unsubscribe();
    // Uses up the request, so the next opening falls back to the car in use unless another is set.
    PlayerPreb::SetFirstCarShow(-1);
}

// Takes the id as a car id without looking at the item type, so this must not be subscribed while
// customisation items are being selected; ClickCustom sees to that.
void UIGaraManager::OnItemChanged(const BaseItemData& selected) {
    const BaseItemData item = selected;
    currentItemData = item;
    if (uiDetailBoard) uiDetailBoard->Init(item.id);
    auto checkRows = [this] {
        if (!uiDetailBoard) return;
        for (auto& row : uiDetailBoard->childUpgrades)
            if (row) row->CheckCondition();
    };
    checkRows();
    const CarItemData* car = SelectedCar();
    if (GaraManager::Instance && car) GaraManager::Instance->ShowCar(*car);
    SetShown(repairCar, false);
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data || !car) return;

    if (data->IsItemUnlocked(ItemType::Car, item.id)) {
        OnOffUnlockButton(false, true, false, false, false);
        checkRows();
        const int hp = data->GetCarHp(item.id);
        if (hp < kRepairBelowHp) SetShown(repairCar, true);
        // Must follow OnOffUnlockButton, which has just shown btnCustom along with btnRace. At
        // zero health customisation stays hidden until ClickRepair restores the button.
        if (hp <= 0) SetShown(btnCustom, false);
        return;
    }
    checkRows();
    // A locked car starts with the whole set hidden, then its price entries reveal their own
    // controls, so a car priced in both coins and gems offers both.
    OnOffUnlockButton(false, false, false, false, false);
    for (const UnlockPrice& price : car->unlockPrice) {
        switch (price.unlockType) {
            case UnlockType::Coins:
                if (txtCoin) txtCoin->SetText("{0}", price.unlockPrice);
                SetShown(btnCoin, true);
                break;
            case UnlockType::Ads:
                SetShown(btnAds, true);
                break;
            case UnlockType::Km:
                if (data->IsEnoughKm(static_cast<float>(price.unlockPrice))) {
                    SetShown(btnClaim, true);
                } else {
                    SetShown(btnCoin, true);
                }
                // Shown separately, since OnOffUnlockButton ties this object to the claim button,
                // while the progress must also be visible before the distance is reached.
                SetShown(unlockCondition, true);
                ShowDisRecord(static_cast<float>(price.unlockPrice));
                break;
            case UnlockType::Gems:
                if (txtGems) txtGems->SetText("{0}", price.unlockPrice);
                SetShown(btnGems, true);
                break;
            default:
                break;
        }
    }
}

// Five flags drive seven objects: race also governs btnCustom, and claim also governs
// unlockCondition.
void UIGaraManager::OnOffUnlockButton(bool coin, bool race, bool gem, bool ads, bool claim) {
    SetShown(btnCoin, coin);
    SetShown(btnRace, race);
    SetShown(btnCustom, race);
    SetShown(btnGems, gem);
    SetShown(btnAds, ads);
    SetShown(btnClaim, claim);
    SetShown(unlockCondition, claim);
}

void UIGaraManager::ShowDisRecord(float dis) {
    const float km = UserDataManager::Instance ? UserDataManager::Instance->GetUserKm() : 0;
    // A requirement of zero or less counts as met, which also avoids the division. With 30 km of
    // 120 the ratio is 0.25, so the bar is blue and the text gets 25. With 150 km it is 1.25, cut
    // to 1 so that text and slider stop at full, in yellow.
    float ratio = dis > 0 ? km / dis : 1;
    if (fillKm) fillKm->SetSprite(blue);
    if (ratio >= 1) {
        if (fillKm) fillKm->SetSprite(yellow);
        ratio = 1;
    }
    if (txtKm) txtKm->SetText("UNLOCK STATUS: <color=green>{0:1}% </color>", ratio * 100);
    if (fill) engine::Tweens::SliderValue(*fill, ratio, 0.3f);
}

void UIGaraManager::ShowOtherCar() {
    if (UIInstance::Instance) ScreenPanel::Show(UIInstance::Instance->uiGara.get());
    if (!GameDataManager::Instance || !UserDataManager::Instance || !UIInstance::Instance) return;
    for (const CarItemData& car : GameDataManager::Instance->carGameData.playerCar) {
        // Picks the first locked car in catalogue order; when every car is owned, nothing is
        // raised and the current selection stays.
        if (UserDataManager::Instance->IsItemUnlocked(ItemType::Car, car.id)) continue;
        const CarItemData pick = car;
        UIInstance::Instance->onItemChanged.Invoke(pick);
        return;
    }
}

void UIGaraManager::ClickCoin() {
    Unlock(UnlockType::Coins);
}

void UIGaraManager::ClickGem() {
    Unlock(UnlockType::Gems);
}

void UIGaraManager::ClickClaim() {
    Unlock(UnlockType::Km);
}

void UIGaraManager::Unlock(UnlockType unlockType) {
    UserDataManager* data = UserDataManager::Instance.get();
    const CarItemData* found = SelectedCar();
    if (!data || !found) return;
    // Copied because the selection raised below runs other listeners while the price list is still
    // being walked.
    const CarItemData car = *found;
    const std::string eventName =
        FirebaseEvent::UNLOCK_CAR +
        GaraManager::PictureName(uiDetailBoard ? uiDetailBoard->carItemData.itemAvatar : car.itemAvatar);
    for (const UnlockPrice& price : car.unlockPrice) {
        // A car is paid for once, however many presses reach here.
        if (price.unlockType != unlockType || data->IsItemUnlocked(ItemType::Car, car.id)) continue;
        const int amount = price.unlockPrice;
        switch (unlockType) {
            case UnlockType::Coins:
            case UnlockType::Gems: {
                const bool coins = unlockType == UnlockType::Coins;
                if (coins ? !data->IsEnoughCoin(amount) : !data->IsEnoughGem(amount)) continue;
                LogEvent(eventName, "type", coins ? "coin" : "diamon");
                FirebaseLog::LogSpendVirtualCurrency(amount, coins ? "unlock_car_coin" : "unlock_car_diamon");
                // Ownership is saved before onItemChanged is raised, so OnItemChanged takes the
                // owned branch and shows the race button instead of prices.
                data->UnlockItem(ItemType::Car, car.id);
                if (coins)
                    data->SetUserCoin(-amount);
                else
                    data->SetUserGem(-amount);
                if (UIInstance::Instance) UIInstance::Instance->onItemChanged.Invoke(car);
                if (GaraManager::Instance) GaraManager::Instance->UnlockCarCamera();
                HideCursor(1);
                DailyProgress::Add(GoalType::UnlockCar);
                DailyProgress::Add(AchievementType::UnlockCar);
                // A car that could also be earned by distance gives its achievement when bought
                // with coins or gems too; the Km case below claims it directly.
                for (const UnlockPrice& other : car.unlockPrice)
                    if (other.unlockType == UnlockType::Km) GaraManager::ClaimCarAchievement(car.id);
                break;
            }
            case UnlockType::Km: {
                // Distance is a threshold, not a currency: it is compared and logged, with no
                // deduction like the ones above.
                if (!data->IsEnoughKm(static_cast<float>(amount))) continue;
                LogEvent(eventName, "type", "km");
                LogEvent(eventName, "passkm", Korvath::Base::InvariantText::Number(data->GetUserKm()));
                data->UnlockItem(ItemType::Car, car.id);
                if (UIInstance::Instance) UIInstance::Instance->onItemChanged.Invoke(car);
                if (GaraManager::Instance) GaraManager::Instance->UnlockCarCamera();
                GaraManager::ClaimCarAchievement(car.id);
                HideCursor(1);
                DailyProgress::Add(GoalType::UnlockCar);
                DailyProgress::Add(AchievementType::UnlockCar);
                break;
            }
            default:
                break;
        }
    }
}

void UIGaraManager::ClickRace() {
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data || !data->IsItemUnlocked(ItemType::Car, currentItemData.id)) return;
    data->SetCurrentItemUserUse(ItemType::Car, currentItemData.id);
    if (UIInstance::Instance && UIInstance::Instance->uiLoading)
        UIInstance::Instance->uiLoading->LoadScence("BigCity");
    GameStateManager::Play();
}

void UIGaraManager::ClickCustom() {
    HideCursor(2);
    if (GaraManager::Instance && GaraManager::Instance->character)
        GaraManager::Instance->character->gameObject().SetActive(false);
    UserDataManager* data = UserDataManager::Instance.get();
    // UIGaraCustom::DefaultIdOf reads the car in use, so an owned car on show is made current
    // before customising. A locked one leaves the earlier choice in place.
    if (data && data->IsItemUnlocked(ItemType::Car, currentItemData.id))
        data->SetCurrentItemUserUse(ItemType::Car, currentItemData.id);
    SwitchCamera(CameraType::Skin);
    // From here on selections carry skins, rims and the like, whose ids OnItemChanged would read
    // as car ids: skin 2 would be looked up as car 2. OnEnable subscribes again.
    Unsubscribe();
}

void UIGaraManager::ClickRepair() {
    if (!repairCar || !repairCar->activeSelf()) return;  // one repair per offer shown
    engine::Handle<UIGaraManager> self(this);
    // Captured by value so that the saved repair goes to the car the offer was made for, even if
    // another is selected by the time the reward arrives.
    const int carId = currentItemData.id;
    RewardedOffer::Run(FirebaseEvent::VALUE_FIX_CAR, [self, carId] {
        if (!self || !UserDataManager::Instance) return;
        // The shown car's health goes with it when it is replaced below; it must leave at full health.
        GaraManager* shown = GaraManager::Instance.get();
        if (CarHP* health = shown && shown->car ? shown->car->GetComponent<CarHP>() : nullptr)
            health->hp = 100;
        UserDataManager::Instance->SetCarHp(carId, 100);
        SetShown(self->repairCar, false);
        DailyProgress::CountWatchedAd();
        DailyProgress::Add(AchievementType::RepairCar);
        GaraManager* gara = GaraManager::Instance.get();
        const CarItemData* car =
            GameDataManager::Instance ? GameDataManager::Instance->GetItemCarData(carId) : nullptr;
        if (gara && car) gara->ShowCar(*car);
        if (gara && gara->healFx) gara->healFx->Play();
        // This path raises no selection, so the button that OnItemChanged hid at zero health has
        // to be restored here.
        SetShown(self->btnCustom, true);
    });
}

void UIGaraManager::GetFreeGemsAds() {
    // The callback captures nothing, so the gems are paid even if this screen is gone by then;
    // only the user data must still exist.
    RewardedOffer::Run("Gem_Ads", [] {
        if (!UserDataManager::Instance) return;
        UserDataManager::Instance->SetUserGem(30);
        FirebaseLog::LogEarnVirtualCurrency(30, "free_ads_diamond");
        HideCursor(3);
        DailyProgress::CountWatchedAd();
    });
}

void UIGaraManager::ViewCar() {
    // The first press only counts. A second before the timer runs out toggles the free camera, and
    // since a toggle does not reset the count, a quick third press toggles it back.
    totalPress += 1;
    if (totalPress > 1) {
        cameraFree = !cameraFree;
        SetShown(main, !cameraFree);
        SwitchCamera(cameraFree ? CameraType::FreeLook : CameraType::Car);
    }
    // Restarting the timer measures the pause from the latest press, so an earlier timer cannot
    // clear the count in the middle of a series.
    if (checkPressCour) StopCoroutine(checkPressCour);
    checkPressCour = StartCoroutine(CheckPress());
}

engine::Routine UIGaraManager::CheckPress() {
    co_await engine::WaitForSeconds{kDoubleTapSeconds};
    totalPress = 0;
}
