/*
 * Shows and sells the upgrades of one stat for the car on the detail board. Init works out the
 * price and figures from the stored level, and CheckCondition then uses that price to choose
 * between the coin and the ad mark. ClickUpgrade follows the mark on show, raises the stored level
 * and refreshes the whole board, because one purchase changes the coins that all rows depend on.
 */
#include "game/screens/ChildUpgrade.h"

#include <string>
#include "game/ui/SetShown.h"

#include "framework/ui/TextExtension.h"
#include "game/city/SoundControl.h"
#include "game/data/DailyProgress.h"
#include "game/data/FirebaseLog.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/GaraManager.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/UIDetailBoard.h"
#include "game/screens/UIGaraManager.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

namespace {
// The gold of a stat at its top level.
const engine::Color kMaxColor{0.9529412f, 0.8352942f, 0.2078432f, 1};

// The detail board's car: the car every row stands for.
const CarItemData* BoardCar() {
    // Each link from the UI root to the board can be empty, and the result is then null. The
    // pointer leads into the board's own data, so it follows whatever car the board holds.
    UIInstance* ui = UIInstance::Instance.get();
    UIGaraManager* gara = ui ? ui->uiGara.get() : nullptr;
    UIDetailBoard* board = gara ? gara->uiDetailBoard.get() : nullptr;
    return board ? &board->carItemData : nullptr;
}

AchievementType StatAchievement(UpgradeType type) {
    switch (type) {
        case UpgradeType::Accel:
            return AchievementType::UpgradeAccel;
        case UpgradeType::Handling:
            return AchievementType::UpgradeHandling;
        case UpgradeType::Nitro:
            return AchievementType::UpgradeNitro;
        // Speed has no case of its own and lands here, together with None.
        default:
            return AchievementType::UpgradeSpeed;
    }
}

const char* SpendSource(UpgradeType type) {
    switch (type) {
        case UpgradeType::Speed:
            return "update_speed";
        case UpgradeType::Accel:
            return "update_accel";
        case UpgradeType::Handling:
            return "update_handling";
        case UpgradeType::Nitro:
            return "update_nitro";
        default:
            return "";
    }
}

// Every row of the board again, for the car on it, and the upgrade hint put away.
void RefreshBoard() {
    UIInstance* ui = UIInstance::Instance.get();
    UIGaraManager* gara = ui ? ui->uiGara.get() : nullptr;
    if (gara && gara->uiDetailBoard) {
        UIDetailBoard& board = *gara->uiDetailBoard;
        for (auto& row : board.childUpgrades) {
            if (!row) continue;
            // Init has to come first: it sets the price that CheckCondition compares with the
            // player's coins.
            row->Init(board.carItemData);
            row->CheckCondition();
        }
    }
    if (ui) {
        engine::GameObject* cursor = ui->suggestCursor[0].gameObject();
        if (cursor && cursor->activeSelf()) cursor->SetActive(false);
    }
}
}  // namespace

// The value already holds the bonus of the current level, while bonus is the full gain over the
// base at the next level, not the step between the two. Handling with base 60 at level 3 gives
// value 75, bonus 20 and next 80, so on the scale of 100 the bars stand at 0.75 and 0.80.
ChildUpgrade::Figures ChildUpgrade::FiguresFor(UpgradeType type, const CarItemData& car, int level) {
    const auto L = static_cast<float>(level);
    Figures f;
    switch (type) {
        case UpgradeType::Speed:
            // Speed grows by 1% of the car's own base per level, the other stats by fixed steps.
            // Base 200 at level 2 gives value 204 and bonus 6.
            f = {car.speed + L * car.speed / 100, (L + 1) * car.speed / 100, 0, 800};
            break;
        case UpgradeType::Accel:
            f = {car.accel + 10 * L, 10 * (L + 1), 0, 1000};
            break;
        case UpgradeType::Handling:
            f = {car.handling + 5 * L, 5 * (L + 1), 0, 100};
            break;
        case UpgradeType::Nitro:
            f = {car.nitro + L, L + 1, 0, 8};
            break;
        default:
            return Figures{0, 0, 0, 1};
    }
    const float base = type == UpgradeType::Speed      ? car.speed
                       : type == UpgradeType::Accel    ? car.accel
                       : type == UpgradeType::Handling ? car.handling
                                                       : car.nitro;
    // Added to the base and not to f.value, which would count the levels already bought twice.
    f.next = base + f.bonus;
    return f;
}

void ChildUpgrade::Init(const CarItemData& car) {
    const int level =
        UserDataManager::Instance ? UserDataManager::Instance->GetCarUpgrade(upgradeType, car.id) : 0;
    // The zero is literal text, which gives two digits because levels stay at 5 or below: level 3
    // reads "03" and its next level costs 3500.
    if (txtStage) txtStage->SetText("0{0}", level);
    price = PriceFor(level);
    if (txtPrice) txtPrice->SetText("{0}", price);
    const Figures f = FiguresFor(upgradeType, car, level);
    // A row without a stat is written at once as zeros, with no tweens started.
    if (upgradeType == UpgradeType::None) {
        if (txtNumber) txtNumber->SetText("0");
        if (txtUpgradeNumber) txtUpgradeNumber->SetText("+{0:1}", 0.0f);
        if (fill) fill->SetFillAmount(0);
        if (fillPlus) fillPlus->SetFillAmount(0);
        return;
    }
    if (txtNumber) TextExtension::DONumber(txtNumber.get(), 0, f.value, 0.5f, "#0");
    if (txtUpgradeNumber) txtUpgradeNumber->SetText("+{0:1}", f.bonus);
    if (fill) engine::Tweens::Fill(*fill, f.value / f.scale, 0.2f);
    if (fillPlus) engine::Tweens::Fill(*fillPlus, f.next / f.scale, 0.3f);
}

// Starts from a hidden button and mark, then turns on what applies. Without user data or a board
// car it returns early, and the row stays without a button.
void ChildUpgrade::CheckCondition() {
    SetShown(btnUpgrade, false);
    SetShown(max, false);
    if (fill) fill->SetColor(engine::Color::white());
    if (fillPlus) fillPlus->gameObject().SetActive(true);
    if (txtUpgradeNumber) txtUpgradeNumber->gameObject().SetActive(false);
    UserDataManager* data = UserDataManager::Instance.get();
    const CarItemData* car = BoardCar();
    if (!data || !car) return;
    if (data->IsItemUnlocked(ItemType::Car, car->id)) {
        SetShown(btnUpgrade, true);
        if (txtUpgradeNumber) txtUpgradeNumber->gameObject().SetActive(true);
    }
    if (data->IsEnoughCoin(price)) {
        if (txtPrice) txtPrice->SetText("{0}", price);
        SetShown(ads, false);
        SetShown(coin, true);
    } else {
        if (txtPrice) txtPrice->SetText("FREE");
        SetShown(ads, true);
        SetShown(coin, false);
    }
    // Must stay last, since it overrides what the blocks above turned on: an unlocked car at level
    // 5 loses its button and bonus again and shows the max mark.
    if (data->GetCarUpgrade(upgradeType, car->id) >= kMaxLevel) {
        SetShown(btnUpgrade, false);
        SetShown(max, true);
        if (fillPlus) fillPlus->gameObject().SetActive(false);
        if (fill) fill->SetColor(kMaxColor);
        if (txtUpgradeNumber) txtUpgradeNumber->gameObject().SetActive(false);
    }
}

void ChildUpgrade::ClickUpgrade() {
    UserDataManager* data = UserDataManager::Instance.get();
    const CarItemData* car = BoardCar();
    if (data && car) {
        // The id and the stat are copied because the ad's callback runs later, when the board may
        // hold another car.
        const int carId = car->id;
        const UpgradeType type = upgradeType;
        // Levels stop at the top, whichever way the press pays.
        const bool atTop = data->GetCarUpgrade(type, carId) >= kMaxLevel;
        const bool buyable = !atTop && data->IsItemUnlocked(ItemType::Car, carId);
        // The mark set by CheckCondition decides how the press pays, so a row showing "FREE" goes
        // through the ad even if coins have come in since.
        if (buyable && ads && ads->activeSelf()) {
            RewardedOffer::Run("GARA_UPGRADE_CAR_" + std::string(EnumName(type)), [type, carId] {
                UserDataManager* d = UserDataManager::Instance.get();
                // Checked again when the reward arrives, as the level may have reached the top in
                // the meantime. The callback uses only its copies and the live user data, never
                // this row.
                if (!d || d->GetCarUpgrade(type, carId) >= kMaxLevel) return;
                d->SetCarUpgrade(type, carId);
                DailyProgress::Add(StatAchievement(type));
                RefreshBoard();
                DailyProgress::Add(GoalType::UpgradeCar);
                DailyProgress::CountWatchedAd();
            });
        } else if (buyable && data->IsEnoughCoin(price)) {
            DailyProgress::Add(StatAchievement(type));
            FirebaseLog::LogSpendVirtualCurrency(price, SpendSource(type));
            data->SetCarUpgrade(type, carId);
            DailyProgress::Add(GoalType::UpgradeCar);
            // SetUserCoin takes a change, not a new total, so spending is negative. It comes
            // before RefreshBoard, which compares prices with the coins left and also rewrites
            // price. With 3000 coins and a price of 2000, the 1000 left turn the rows to "FREE".
            data->SetUserCoin(-price);
            RefreshBoard();
        }
    }
    if (GaraManager::Instance && GaraManager::Instance->upgradeFx) GaraManager::Instance->upgradeFx->Play();
    if (SoundControl::Instance) SoundControl::Instance->PlayShot(SoundControl::Instance->levelUp);
}

// Stops the bar tweens that Init started, so they don't go on changing the bars of a hidden row.
void ChildUpgrade::OnDisable() {
    if (fill) engine::Tweens::Kill(fill.get());
    if (fillPlus) engine::Tweens::Kill(fillPlus.get());
}
