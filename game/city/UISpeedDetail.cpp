/*
 * Writes the speed and gear readouts and, in free roam, follows the total distance towards the
 * next achievement and drives the high-speed effects. GetCarValue is the entry point and passes on
 * to UpdateDistance and UpdateHighSpeed. CheckDisRecord picks the achievement being chased by
 * comparing with disRecord, so that field has to be current before it is called, as Start and
 * UpdateDistance both ensure.
 */
#include "game/city/UISpeedDetail.h"

#include <string>

#include "framework/services/FirebaseManager.h"
#include "game/city/GameManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/AchievementAnim.h"
#include "game/ui/UIInstance.h"
#include "platform/render/LensDistortion.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

namespace {

// A missing root counts as free roam.
bool FreeRoam() {
    UIInstance* root = UIInstance::Instance.get();
    return !root || root->currentMission == MissionType::None;
}

float StoredKm() {
    UserDataManager* data = UserDataManager::Instance.get();
    return data ? data->GetUserKm() : 0;
}

}  // namespace

void UISpeedDetail::Start() {
    disRecord = StoredKm();
    CheckDisRecord();
}

void UISpeedDetail::OnDisable() {
    if (fill) engine::Tweens::Kill(fill.get());
}

void UISpeedDetail::CheckDisRecord() {
    GameDataManager* catalogue = GameDataManager::Instance.get();
    UserDataManager* data = UserDataManager::Instance.get();
    achievementData.reset();
    if (!catalogue) return;
    // Takes the first match in catalogue order, not the nearest distance. At 12 km with unclaimed
    // entries of 5, 10 and 20, it picks 20.
    for (const AchievementData& entry : catalogue->achievementDatas.achievementData) {
        const int distance = entry.unlockPrice.unlockPrice;
        if (distance > disRecord && !(data && data->GetClaimAchievement(entry.id))) {
            nextDis = distance;
            achievementData = entry;
            return;
        }
    }
}

void UISpeedDetail::GetCarValue() {
    engine::CarController* car = engine::CarSceneManager::PlayerVehicle();
    if (!car) return;
    const float v = car->speed;
    // From 10 up the readout is doubled: 9 shows as 9, 60 shows as 120.
    if (v < 10) {
        if (txtSpeed) txtSpeed->SetText("{0:0}", v);
    } else {
        speed = 2 * v;
        if (txtSpeed) txtSpeed->SetText("{0:0}", speed);
    }
    if (txtGear) {
        const engine::GearState& gear = car->gear;
        // Tested before the direction, so a shift in reverse reads N until it is done.
        if (gear.neutral || gear.changingGear)
            txtGear->SetText("N");
        else if (gear.direction < 0)
            txtGear->SetText("R");
        else
            txtGear->SetText("{0:0}", gear.currentGear);
    }
    // During a mission the distance, the milestones and the wind and lens effects are left as they
    // stand.
    if (!FreeRoam()) return;
    UpdateDistance();
    // Gets the undoubled speed, so kHighSpeed is half of what the readout shows at that point.
    UpdateHighSpeed(v);
}

void UISpeedDetail::UpdateDistance() {
    // Rebuilt from the stored distance on each call rather than added to, so repeated calls do not
    // inflate it.
    disRecord = StoredKm() + totalDistance;
    if (achievementData) {
        // For example, 7.5 of 10 km fills 0.75; the test on nextDis avoids dividing by zero.
        if (fill) fill->SetFillAmount(nextDis > 0 ? disRecord / static_cast<float>(nextDis) : 1.0f);
        if (txtRecordDis) txtRecordDis->SetText("{0:0.00}/{1}KM", disRecord, nextDis);
        if (disRecord >= nextDis) {
            if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get(); hud && hud->achievementAnim)
                hud->achievementAnim->Init(*achievementData);
            // The search wants a distance strictly above disRecord, so the entry just reached
            // cannot be chosen and announced again.
            CheckDisRecord();
        }
    } else {
        // Every distance achievement is behind the player: a full bar and the distance alone.
        if (fill) fill->SetFillAmount(1);
        if (txtRecordDis) txtRecordDis->SetText(kCompletedFormat, disRecord);
    }
    for (int milestone : kMilestones) {
        // PassKM holds the last milestone logged, which keeps each one from being reported again
        // on later calls.
        if (disRecord >= milestone && PlayerPreb::PassKM() < milestone) {
            PlayerPreb::SetPassKM(milestone);
            Korvath::Base::Firebase::FirebaseManager::Instance()->LogEvent("x_passkm_" +
                                                                           std::to_string(milestone));
        }
    }
}

void UISpeedDetail::UpdateHighSpeed(float v) {
    GameManager* city = GameManager::Instance.get();
    engine::LensDistortion* lens = city ? city->lensDistortion : nullptr;
    if (v >= kHighSpeed) {
        if (lens) {
            if (!lens->active()) lens->SetActive(true);
            // The step is per call, not per second: from 0 it takes about 40 calls to reach -0.4.
            if (lens->intensity() > -0.4f) lens->SetIntensity(lens->intensity() - 0.01f);
        }
        if (parWind && !parWind->isPlaying()) parWind->Play();
        return;
    }
    if (lens && lens->active()) {
        if (lens->intensity() < 0) lens->SetIntensity(lens->intensity() + 0.01f);
        // Snaps any overshoot to exactly 0 before switching the effect off, so the next high-speed
        // run starts undistorted.
        if (lens->intensity() >= 0) {
            lens->SetIntensity(0);
            lens->SetActive(false);
        }
    }
    if (parWind && parWind->isPlaying()) parWind->Stop();
}
