/*
 * Turns collisions into lost health for one car and shows the damage in stages. Start reads the
 * stored health and CarStatus puts on the matching look; after that OnCollisionEnter subtracts the
 * cost of a hit and BreakCarState runs the stages it has reached. Both paths go to BreakDown at 0,
 * which takes control from the player, raises the city's isCarBreak flag and opens the popup or
 * fail flow. OnDisable writes the health back under the car's id.
 */
#include "game/city/CarHP.h"

#include "game/city/CarCustomManager.h"
#include "game/city/GameManager.h"
#include "game/city/MissionManager.h"
#include "game/city/UICarHeal.h"
#include "game/city/UICopChase.h"
#include "game/city/UICrash.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/UIScoreTitle.h"
#include "game/city/UITrafficFine.h"
#include "game/city/WantedStars.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "platform/vehicle/DetachablePart.h"
#include "platform/vehicle/WheelCollider.h"

namespace {

MissionType CurrentMission() {
    UIInstance* root = UIInstance::Instance.get();
    return root ? root->currentMission : MissionType::None;
}

// The tag of what was hit: the collider's object, or the body it belongs to when the collider is a part.
engine::GameObject* Struck(const engine::Collision& collision) {
    engine::GameObject* go = collision.gameObject();
    if (go && go->CompareTag("Untagged") && collision.rigidbody) return &collision.rigidbody->gameObject();
    return go;
}

// The HUD's low-health overlay.
void ShowLowHealth() {
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get(); hud && hud->uiCopChase)
        hud->uiCopChase->Init(UIFeeling::LowHP);
}

// The HUD's health read-out.
void ShowHealth(int hp) {
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get(); hud && hud->uICarHeal)
        hud->uICarHeal->showHP(static_cast<float>(hp));
}

// One offence toward the next wanted star.
void CountOffence() {
    if (WantedStars* meter = WantedStars::Current().get()) meter->CaculateStar();
}

}  // namespace

// An impulse of 12000 from a body of mass 1500 gives 1.2 * 1.5 = 1.8; against a wall without a
// rigidbody it stays 1.2.
float CarHP::ImpactStrength(const engine::Collision& collision) {
    float e = collision.impulse.Magnitude() / 10000.0f;
    if (collision.rigidbody) e *= collision.rigidbody->mass() / 1000.0f;
    return e;
}

int CarHP::TrafficDamage(float impact) {
    return impact > 0.2f ? 2 : 0;
}

// The limits are exclusive: an impact of exactly 2 costs 8, and 0.8 or less costs nothing.
int CarHP::OtherDamage(float impact) {
    if (impact > 2) return 10;
    if (impact > 1) return 8;
    if (impact > 0.8f) return 5;
    return 0;
}

int CarHP::PoliceDamage(float impact) {
    return impact > 0.2f ? 20 : 0;
}

int CarHP::CarId() const {
    CarCustomManager* custom = gameObject().GetComponent<CarCustomManager>();
    return custom ? custom->id : 0;
}

void CarHP::Start() {
    if (UIInstance* root = UIInstance::Instance.get()) root->stopBreakCar = false;
    if (UserDataManager* data = UserDataManager::Instance.get()) {
        hp = data->GetCarHp(CarId());
        loaded_ = true;
    }
    CarStatus();
}

void CarHP::OnDisable() {
    // A car removed before its first frame never read its health; storing its default would overwrite it.
    if (!loaded_) return;
    if (UserDataManager* data = UserDataManager::Instance.get()) data->SetCarHp(CarId(), hp);
}

bool CarHP::Shown(const engine::Handle<engine::GameObject>& go) const {
    return go && go->activeSelf();
}

bool CarHP::PartShown(std::size_t index) const {
    return index < detachParts.size() && detachParts[index] && detachParts[index]->gameObject().activeSelf();
}

void CarHP::CarStatus() {
    // The tests do not exclude one another, so a car stored at 10 goes through each stage down to
    // the low-health overlay at once.
    if (hp <= 70 && glass) glass->SetActive(false);
    if (hp <= 50)
        for (const auto& part : detachParts)
            if (part) part->gameObject().SetActive(false);
    if (hp <= 30 && detachParts.size() > 2 && detachParts[2]) detachParts[2]->gameObject().SetActive(false);
    if (hp <= 15) ShowLowHealth();
    if (hp <= 0) BreakDown(false);
    ShowHealth(hp);
}

void CarHP::OnCollisionEnter(const engine::Collision& collision) {
    // A broken car takes no more damage, so later contacts with the wreck do not start the
    // break-down and its popup again.
    if (hp <= 0) return;
    engine::GameObject* other = Struck(collision);
    if (!other) return;
    if (other->CompareTag("Obstacle")) {
        CountOffence();
        if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get(); hud && hud->uIScoreTitle)
            hud->uIScoreTitle->StartScoreCount(ScoreTitleType::DestroyObstacle);
        const int crash = static_cast<int>(AchievementType::CrashObstacles);
        PlayerPreb::SetDailyAchievement(crash, PlayerPreb::GetDailyAchievement(crash) + 1);
        other->SetTag("Untagged");  // each obstacle counts once
    }
    const float e = ImpactStrength(collision);
    // stopBreakCar switches off the damage alone: the obstacle part above has already counted its
    // offence and achievement by now.
    if (UIInstance* root = UIInstance::Instance.get(); root && root->stopBreakCar) return;
    if (other->CompareTag("Traffic")) {
        const int cost = TrafficDamage(e);
        hp -= cost;
        if (cost > 0) CountOffence();
    } else {
        hp -= OtherDamage(e);
    }
    // A police hit is charged here on top of the general cost: an impact of 1.8 takes 8 above and
    // 20 here, 28 in all.
    if (other->CompareTag("Police")) hp -= PoliceDamage(e);
    BreakCarState();
}

void CarHP::BreakCarState() {
    // Glass that is still shown marks this stage as not yet done, so the shatter plays once.
    if (hp <= 70 && Shown(glass)) {
        for (const auto& par : glassPar)
            if (par) par->Play();
        glass->SetActive(false);
    }
    engine::CarController* car = carController.get();
    // Part 0 still being shown opens this stage for the first two parts. One hit can reach several
    // stages: from 55 down to 27, both this one and the next are tested.
    if (hp <= 50 && PartShown(0) && car) {
        for (std::size_t i = 0; i < 2 && i < detachParts.size(); ++i)
            if (detachParts[i]) car->damage.CheckJoint(*detachParts[i]);
    }
    if (hp <= 30 && detachParts.size() > 2 && PartShown(2) && car) car->damage.CheckJoint(*detachParts[2]);
    if (hp <= 15) ShowLowHealth();
    // BreakDown sets hp to 0 before the read-out below: 5 left and a hit of 28 gives -23, which is
    // shown and later stored as 0.
    if (hp <= 0) BreakDown(true);
    ShowHealth(hp);
}

void CarHP::BreakDown(bool explode) {
    hp = 0;
    if (explode && exploVFX) exploVFX->Play();
    if (fireVFX) fireVFX->Play();
    if (engine::CarController* car = carController.get()) {
        // A car that loads with health 0 gets here without a hit, so the link is checked and made
        // before the wheels are detached.
        if (!car->damage.linked()) car->damage.LinkTo(*car);
        for (const auto& wheel : detachWheel)
            if (wheel) car->damage.DetachWheel(*wheel);
    }
    if (engine::CarController* player = engine::CarSceneManager::PlayerVehicle()) {
        player->canControl = false;
        player->Stop();
    }
    if (GameManager* city = GameManager::Instance.get()) city->isCarBreak = true;
    ShowBreakDownFlow();
}

void CarHP::ShowBreakDownFlow() {
    if (CurrentMission() == MissionType::RopeBank) {
        MissionManager::OpenFail(LoseReason::CarBroke);
        return;
    }
    if (!UIGamePlayManager::Instance) return;
    UIGamePlayManager& hud = *UIGamePlayManager::Instance;
    // Outside the bank chase, 5 stars with no mission running choose the fine; 4 stars, or another
    // mission, choose the crash popup. If the chosen popup is absent, the other is not opened in
    // its place.
    const bool fine = CurrentMission() == MissionType::None && PlayerPreb::WantedStars() == 5;
    if (fine && hud.uITrafficFine)
        hud.uITrafficFine->Init();
    else if (!fine && hud.uICrash)
        hud.uICrash->Init();
}
