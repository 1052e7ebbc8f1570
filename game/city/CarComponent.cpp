/*
 * Applies a car's catalogue and upgrade stats to its controller, then adds the game's own effects
 * to the driving while the game is in play. OnEnable fills in the stats and keeps the resulting
 * top speed in defaultSpeed, which OnOffNitro later raises and restores. FixedUpdate handles the
 * brake light, distance, arrow, nitro and air time, while trigger events handle the speed pads.
 * The kilometres gather in the HUD, and StoreDistance hands them to the user data on pause and on
 * disable.
 */
#include "game/city/CarComponent.h"

#include "framework/GameStateManager.h"
#include "game/city/CarCustomManager.h"
#include "game/city/CarHP.h"
#include "game/city/DirectionArrow.h"
#include "game/city/GameManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/UIScoreTitle.h"
#include "game/city/UISpeedDetail.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/ui/UIInstance.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/RouteLineDrawer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/ColorAdjustments.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/UIParticleEffect.h"
#include "platform/tween/Tweens.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "platform/vehicle/DashboardButton.h"

namespace {

MissionType CurrentMission() {
    UIInstance* root = UIInstance::Instance.get();
    return root ? root->currentMission : MissionType::None;
}

DirectionArrow* PlayerArrow() {
    engine::CarController* player = engine::CarSceneManager::PlayerVehicle();
    CarComponent* car = player ? player->gameObject().GetComponent<CarComponent>() : nullptr;
    return car ? car->directionArrow.get() : nullptr;
}

bool Playing() {
    return GameStateManager::CurrentState() == GameState::Play;
}

UIScoreTitle* Titles() {
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    return hud ? hud->uIScoreTitle.get() : nullptr;
}

engine::GameObject* MainCamera() {
    engine::CarSceneManager* cars = engine::CarSceneManager::Instance();
    return cars ? cars->activeMainCamera.get() : nullptr;
}

void SetCameraBounds(float maximum, float minimum) {
    engine::CarSceneManager* cars = engine::CarSceneManager::Instance();
    if (!cars || !cars->activePlayerCamera) return;
    cars->activePlayerCamera->TPSMaximumFOV = maximum;
    cars->activePlayerCamera->TPSMinimumFOV = minimum;
}

void AddDaily(GoalType goal, AchievementType achievement) {
    const int g = static_cast<int>(goal), a = static_cast<int>(achievement);
    PlayerPreb::SetDailyGoal(g, PlayerPreb::GetDailyGoal(g) + 1);
    PlayerPreb::SetDailyAchievement(a, PlayerPreb::GetDailyAchievement(a) + 1);
}

bool IsTagged(engine::Collider& other, const char* tag) {
    if (other.gameObject().CompareTag(tag)) return true;
    engine::Rigidbody* body = other.attachedRigidbody();
    return body && body->gameObject().CompareTag(tag);
}

}  // namespace

void CarComponent::GetCarData(int id) {
    GameDataManager* catalogue = GameDataManager::Instance.get();
    UserDataManager* data = UserDataManager::Instance.get();
    engine::CarController* car = carController.get();
    if (!catalogue || !car) return;
    auto level = [&](UpgradeType type) {
        return data ? static_cast<float>(data->GetCarUpgrade(type, id)) : 0.0f;
    };
    for (const CarItemData& record : catalogue->carGameData.playerCar) {
        if (record.id != id) continue;
        const float ls = level(UpgradeType::Speed), la = level(UpgradeType::Accel);
        const float lh = level(UpgradeType::Handling), ln = level(UpgradeType::Nitro);
        // A record speed of 400 at upgrade level 10 gives 0.5 * 400 * 1.1 = 220. An id that is not
        // in the catalogue leaves the controller as it was.
        car->maxspeed = 0.5f * record.speed * (1 + ls / 100);
        car->maxEngineTorque = record.accel + 10 * la;
        car->ESPStrength = record.handling / 100 + 0.05f * lh;
        car->TCSStrength = record.handling / 100 + 0.05f * lh;
        car->nitroUsingTime = record.nitro / 6 + ln / 6;
    }
}

void CarComponent::OnEnable() {
    // The stats must be applied before defaultSpeed is read, since OnOffNitro writes maxspeed from
    // defaultSpeed on every playing step. Code that changes the top speed later must update
    // defaultSpeed too, or the next step undoes it.
    if (carCustomManager) GetCarData(carCustomManager->id);
    if (carController) defaultSpeed = carController->maxspeed;
    // Starting from the present position keeps a move made while the car was disabled out of the
    // distance.
    previousLoc = transform().position();
    const MissionType mission = CurrentMission();
    if (mission == MissionType::Shipper || mission == MissionType::Rada)
        if (engine::GameObject* arrow = directionArrow.gameObject()) arrow->SetActive(true);
}

void CarComponent::Start() {
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get(); hud && hud->btnHeadlight)
        hud->btnHeadlight->checkHeadLight();
    OnOffLight();
}

void CarComponent::OnOffLight() {
    if (!carController) return;
    const bool on = GameStateManager::CurrentState() != GameState::Main;
    carController->lowBeamHeadLightsOn = on;
    carController->highBeamHeadLightsOn = on;
}

void CarComponent::OnOffBrakeLight(float input) {
    if (brakeLight) brakeLight->SetActive(input >= 0.05f);
}

void CarComponent::FixedUpdate() {
    engine::CarController* car = carController.get();
    if (!car || !Playing()) return;
    // The light comes on at 0.1 here and not at the 0.05 that OnOffBrakeLight tests: an input of
    // 0.07 is passed on as 0, so the light stays off.
    OnOffBrakeLight(car->brakeInput >= 0.1f ? 1.0f : 0.0f);
    if (CurrentMission() == MissionType::None) RecordDistance();
    // The arrow above the player's car turns toward the delivery's or the time trial's next target.
    if (DirectionArrow* arrow = PlayerArrow()) {
        if (CurrentMission() == MissionType::Shipper) arrow->GetDirShipper();
        if (CurrentMission() == MissionType::Rada) arrow->GetDirRada();
    }
    OnOffNitro();
    UIScoreTitle* titles = Titles();
    if (!titles) return;
    // The speed limit applies to the start alone: a jump begun at 50 goes on counting if the car
    // slows to 10 in the air, and ends on landing.
    if (car->isGrounded && titles->isAirTime)
        titles->EndScoreCount(ScoreTitleType::AirTime);
    else if (!car->isGrounded && car->speed > 20 && !titles->isAirTime)
        titles->StartScoreCount(ScoreTitleType::AirTime);
}

void CarComponent::LateUpdate() {
    engine::CarController* car = carController.get();
    if (!car || !Playing()) return;
    // This value also meets the 0.1 threshold in FixedUpdate, so the brake light shows while
    // coasting if the input still holds it at the next step.
    if (car->brakeInput == 0 && car->throttleInput == 0 && car->speed > 0) car->brakeInput = 0.1f;
}

void CarComponent::RecordDistance() {
    if (CurrentMission() != MissionType::None || !Playing()) return;
    const engine::Vector3 here = transform().position();
    // A step of 2 units adds 2 / 800 = 0.0025 km. Steps are measured as straight lines, so
    // previousLoc has to move on after each one or ground would be counted again.
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get(); hud && hud->uISpeedDetail)
        hud->uISpeedDetail->totalDistance += engine::Vector3::Distance(previousLoc, here) / kUnitsPerKm;
    previousLoc = here;
}

bool CarComponent::NitroLookOn() const {
    // The first flame's playing state is the record of whether the nitro effects are on;
    // nitroLook_ replaces it for a car without a first flame.
    if (!nitros.empty() && nitros.front()) return nitros.front()->isPlaying();
    return nitroLook_;
}

void CarComponent::SetFlames(bool on) {
    nitroLook_ = on;
    for (const auto& flame : nitros) {
        if (!flame) continue;
        if (on)
            flame->Play();
        else
            flame->Stop();
    }
}

// Called on each playing step but acts on changes: NitroLookOn tells whether the effects are
// already on, and SetFlames changes that answer. Holding the boost for 100 steps therefore counts
// the daily goal once. The first flame must keep playing for as long as the boost lasts, or the
// start steps run again.
void CarComponent::OnOffNitro() {
    engine::CarController* car = carController.get();
    if (!car) return;
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    GameManager* city = GameManager::Instance.get();
    if (car->boostInput > 0) {
        car->maxspeed = defaultSpeed + kNitroSpeed;
        if (NitroLookOn()) return;
        SetFlames(true);
        // Equal bounds leave the field of view no room to change, until the end branch sets 54 and
        // 36.
        SetCameraBounds(65, 65);
        // The shake loops without end (-1), so something has to kill the tweens on the camera's
        // transform, as the end branch and OnDisable do.
        if (engine::GameObject* camera = MainCamera())
            engine::Tweens::ShakePosition(camera->transform(), 1, 0.03f, 10, 1, false)
                ->SetLoops(-1, engine::LoopType::Yoyo);
        if (hud && hud->speedEffect) hud->speedEffect->Play();
        AddDaily(GoalType::UseNitro, AchievementType::UseNitro);
        if (city && city->chromaticAberration) city->chromaticAberration->SetActive(true);
        if (UIScoreTitle* titles = Titles(); titles && !titles->isNitroTime)
            titles->StartScoreCount(ScoreTitleType::NitroTime);
        return;
    }
    car->maxspeed = defaultSpeed;
    // This test has to come before SetFlames(false), which clears the state it reads; without it
    // the clean-up would run on every step without boost.
    if (!NitroLookOn()) return;
    SetCameraBounds(54, 36);
    if (engine::GameObject* camera = MainCamera()) engine::Tweens::Kill(&camera->transform());
    if (hud && hud->speedEffect) hud->speedEffect->Stop();
    if (city && city->chromaticAberration) city->chromaticAberration->SetActive(false);
    SetFlames(false);
    if (UIScoreTitle* titles = Titles(); titles && titles->isNitroTime)
        titles->EndScoreCount(ScoreTitleType::NitroTime);
}

void CarComponent::OnTriggerEnter(engine::Collider& other) {
    if (!IsTagged(other, "ArrowSpeed")) return;
    if (GameManager* city = GameManager::Instance.get(); city && city->colorAdjustments)
        city->colorAdjustments->SetActive(true);
    if (carController && carController->body())
        carController->body()->AddForce(transform().forward() * kSpeedPadForce);
}

void CarComponent::OnTriggerExit(engine::Collider& other) {
    if (!IsTagged(other, "ArrowSpeed")) return;
    if (GameManager* city = GameManager::Instance.get(); city && city->colorAdjustments)
        city->colorAdjustments->SetActive(false);
}

void CarComponent::StoreDistance() {
    UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
    if (!hud || !hud->uISpeedDetail) return;
    if (UserDataManager* data = UserDataManager::Instance.get())
        data->SetUserKm(hud->uISpeedDetail->totalDistance);
    // Emptying the total keeps a pause followed by a disable from handing over the same kilometres
    // twice.
    hud->uISpeedDetail->totalDistance = 0;
}

void CarComponent::OnDisable() {
    StoreDistance();
    // A nitro shake still running would go on moving the camera, since FixedUpdate no longer runs
    // on a disabled car to end it.
    if (engine::GameObject* camera = MainCamera()) engine::Tweens::Kill(&camera->transform());
}

void CarComponent::OnApplicationPause(bool) {
    StoreDistance();
}

void CarComponent::DrawPath(engine::Transform* target) {
    if (!routeLine) return;
    routeLine->SetDestination(target);
    routeLine->Draw();
}

void CarComponent::StopPath() {
    if (routeLine) routeLine->Stop();
}

void CarComponent::SpawCharacterInMiniGame() {
    GameManager* city = GameManager::Instance.get();
    if (!city || !city->character || !charPos) return;
    engine::GameObject* driver = gameObject().engine().Instantiate(city->character, &charPos->transform());
    city->curCharacter = driver;
}

void CarComponent::PlayCamWin() {
    if (!camWin) return;
    camWin->gameObject().SetActive(true);
    camWin->Play("CamWin");
}

void CarComponent::EndCamWin() {
    if (camWin) camWin->gameObject().SetActive(false);
    if (GameManager* city = GameManager::Instance.get()) city->ShowVirtualCamera(3);
}

bool CarComponent::GiveControl() {
    engine::CarController* player = engine::CarSceneManager::PlayerVehicle();
    CarHP* health = gameObject().GetComponent<CarHP>();
    GameManager* city = GameManager::Instance.get();
    // Either sign is enough: the city's flag, set by CarHP's BreakDown, refuses control even to a
    // car whose own health is above 0. A car without CarHP is then refused with no popup.
    const bool broken = (health && health->isBroken()) || (city && city->isCarBreak);
    if (broken) {
        if (player) player->canControl = false;
        if (health) health->ShowBreakDownFlow();
        return false;
    }
    if (player) player->canControl = true;
    return true;
}
