/*
 * Sets up a city visit, owns the respawn of the player car and runs the city's cut scenes and ad
 * countdown. Start branches on the current mission: free roam spawns the car at once, while a
 * challenge gets its manager switched on and its car from SpawnCarInMission. Spawns go through
 * SpawnPlayerCar, which builds a template dressed by AttachCarParts, and then AdoptCar, which
 * gives the new car to the HUD and the mini-map. PlayCutScene records the type that CutSceneDone
 * later uses to choose what follows. HUD, sound, traffic and UI root are looked up when needed and
 * may be absent.
 */
#include "game/city/GameManager.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "framework/GameStateManager.h"
#include "framework/services/FirebaseManager.h"
#include "framework/ui/UIAnim.h"
#include "game/city/CarComponent.h"
#include "game/city/CarCustomManager.h"
#include "game/city/CarHP.h"
#include "game/city/CarManager.h"
#include "game/city/CustomWheel.h"
#include "game/city/ItemLetter.h"
#include "game/city/LevelManager.h"
#include "game/city/MissionManager.h"
#include "game/city/SoundControl.h"
#include "game/city/SpawManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/WantedStars.h"
#include "game/data/FirebaseEvent.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/BtnChildControl.h"
#include "game/screens/UIAfterCutScene.h"
#include "game/screens/UIRate.h"
#include "game/ui/UIInstance.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/minimap/MiniMapView.h"
#include "platform/nav/RouteLineDrawer.h"
#include "platform/render/Camera.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/ColorAdjustments.h"
#include "platform/render/LensDistortion.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/UIParticleEffect.h"
#include "platform/render/Volume.h"
#include "platform/render/VolumeProfile.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "platform/vehicle/DetachablePart.h"
#include "platform/vehicle/WheelCollider.h"

engine::Handle<GameManager> GameManager::Instance;

namespace {

// Without a UI root the mission reads as None, so Start treats the visit as free roam.
MissionType CurrentMission() {
    UIInstance* root = UIInstance::Instance.get();
    return root ? root->currentMission : MissionType::None;
}

UIGamePlayManager* Hud() {
    return UIGamePlayManager::Instance.get();
}

// The running challenge's level, or nullptr.
LevelManager* RunningLevel() {
    MissionManager* manager = MissionManager::Running();
    return manager ? manager->levelManager.get() : nullptr;
}

void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

void PlayCameraFlash() {
    if (SoundControl* sound = SoundControl::Instance.get()) sound->PlayShot(sound->CameraFlash);
}

// The first object of that name in the subtree, in hierarchy order, inactive ones included.
engine::GameObject* FindDeep(engine::GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    // Depth first: a whole branch is searched before the next sibling, so a match deep inside the
    // first child wins over a second child that carries the name itself.
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindDeep(child->gameObject(), name)) return found;
    return nullptr;
}

engine::ParticleSystem* ParticlesNamed(engine::GameObject& root, std::string_view name) {
    engine::GameObject* go = FindDeep(root, name);
    return go ? go->GetComponent<engine::ParticleSystem>() : nullptr;
}

engine::Renderer* RendererNamed(engine::GameObject& root, std::string_view name) {
    engine::GameObject* go = FindDeep(root, name);
    return go ? go->GetComponent<engine::Renderer>() : nullptr;
}

// The game's components on a copy of a car template, filled from the template's parts by their names
// (docs/architecture.md lists them). A template that already carries a component keeps it.
void AttachCarParts(engine::GameObject& root, int id) {
    // The city's triggers recognise the player car by this tag, so a car without it would set off
    // none of them.
    root.SetTag("Player");
    engine::CarController* controller = root.GetComponent<engine::CarController>();
    std::vector<engine::WheelCollider*> wheels = root.GetComponentsInChildren<engine::WheelCollider>(true);

    CarCustomManager* custom = root.GetComponent<CarCustomManager>();
    if (!custom) {
        custom = root.AddComponent<CarCustomManager>();
        custom->bodyMesh = RendererNamed(root, "Body");
        // The names are looked up inside the wheel's own subtree, not the whole car, so four
        // wheels can each have a "Tire" and "Rim" without being mixed up. A part that is not found
        // leaves its handle empty.
        for (engine::WheelCollider* wheel : wheels) {
            engine::GameObject& w = wheel->gameObject();
            CustomWheel* parts = w.GetOrAddComponent<CustomWheel>();
            parts->tire = RendererNamed(w, "Tire");
            parts->rim = RendererNamed(w, "Rim");
            parts->dishBrake = RendererNamed(w, "DishBrake");
            parts->brake = RendererNamed(w, "Brake");
            if (engine::GameObject* rim = FindDeep(w, "Rim"))
                parts->rimMesh = rim->GetComponent<engine::MeshFilter>();
            custom->wheels.push_back(parts);
        }
    }
    // Set outside the block above, so a template that brought its own CarCustomManager also gets
    // the catalogue number.
    custom->id = id;

    if (!root.GetComponent<CarHP>()) {
        CarHP* health = root.AddComponent<CarHP>();
        health->carController = controller;
        for (engine::DetachablePart* part : root.GetComponentsInChildren<engine::DetachablePart>(true))
            health->detachParts.push_back(part);
        for (engine::WheelCollider* wheel : wheels) health->detachWheel.push_back(wheel);
        health->glass = FindDeep(root, "Glass");
        // Names that are missing, or whose object has no particle system, are skipped, so glassPar
        // holds between zero and three entries and no empty ones.
        for (const char* name : {"GlassShatter", "GlassShatter1", "GlassShatter2"})
            if (engine::ParticleSystem* p = ParticlesNamed(root, name)) health->glassPar.push_back(p);
        health->exploVFX = ParticlesNamed(root, "Explosion");
        health->fireVFX = ParticlesNamed(root, "Fire");
    }
    if (!root.GetComponent<CarManager>())
        root.AddComponent<CarManager>()->exploPar = ParticlesNamed(root, "Explosion");

    if (!root.GetComponent<CarComponent>()) {
        CarComponent* car = root.AddComponent<CarComponent>();
        car->carController = controller;
        car->carCustomManager = custom;
        car->brakeLight = FindDeep(root, "BrakeLight");
        car->charPos = FindDeep(root, "CharPos");
        if (engine::GameObject* cam = FindDeep(root, "CamWin"))
            car->camWin = cam->GetComponent<engine::Animator>();
        // rfind with position 0 can match at the very start alone, which makes this a prefix test:
        // "Nitro" and "NitroLeft" are taken, "BackNitro" is not.
        for (engine::ParticleSystem* p : root.GetComponentsInChildren<engine::ParticleSystem>(true))
            if (p->gameObject().name().rfind("Nitro", 0) == 0) car->nitros.push_back(p);
        car->routeLine = root.GetOrAddComponent<engine::RouteLineDrawer>();
    }
}

}  // namespace

void GameManager::Awake() {
    GameManager* recorded = Instance.get();
    // A recorded controller that is already marked for destruction does not count as the owner, so
    // the controller of a newly loaded city can take over while the old one is still waiting to be
    // removed.
    if (recorded && recorded != this && !recorded->IsDestroyRequested()) {
        gameObject().engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
    // Start schedules the prompt by this name through Invoke, so the name must be registered
    // before then and must match exactly.
    RegisterInvokable("ShowUIRate", [this] { ShowUIRate(); });
}

// The product applies pitch first, then yaw about the world's vertical axis; swapping the factors
// would tilt a turned car sideways. The half angles are the usual quaternion form: pitch 0 with
// yaw pi/2 gives about (0, 0.707, 0, 0.707).
engine::Quaternion GameManager::RotationFromRadians(float pitch, float yaw) {
    const engine::Quaternion qx{std::sin(pitch / 2), 0, 0, std::cos(pitch / 2)};
    const engine::Quaternion qy{0, std::sin(yaw / 2), 0, std::cos(yaw / 2)};
    return (qy * qx).Normalized();
}

engine::Prefab GameManager::CarTemplate(int id) const {
    GameDataManager* catalogue = GameDataManager::Instance.get();
    if (!catalogue) return {};
    const auto& cars = catalogue->carGameData.playerCar;
    // The id comes from the player record and the catalogue is indexed with it, so it is checked
    // first: with 5 cars, 0 to 4 pass, while -1 and 5 log an error and give an empty template.
    if (id < 0 || id >= static_cast<int>(cars.size())) {
        engine::Log::Error("GameManager: no car " + std::to_string(id) + " in the catalogue");
        return {};
    }
    // Both an unset carTemplates function and one that returns nothing end in the same error
    // below.
    engine::Prefab base = carTemplates ? carTemplates(cars[id]) : engine::Prefab();
    if (!base) {
        engine::Log::Error("GameManager: no template " + cars[id].itemObject + " for car " +
                           std::to_string(id));
        return {};
    }
    // The wrapper captures base and id by value, so it stays usable after this call returns. The
    // base is built first because AttachCarParts searches the finished hierarchy for its parts.
    return engine::Prefab(base.name(), [base, id](engine::GameObject& root) {
        base.Build(root);
        AttachCarParts(root, id);
    });
}

void GameManager::Start() {
    // Both first frames read "FirstTimeOpen" and this one may store it: the HUD's goes first, whatever the
    // order of the two objects in the scene.
    UIGamePlayManager* hud = Hud();
    if (hud) hud->EnsureFirstFrame();

    if (WantedStars* meter = WantedStars::Current().get()) meter->WarningOff();
    if (SoundControl* sound = SoundControl::Instance.get()) sound->OnCarSound();
    if (bloom) bloom->SetEnabled(PlayerPreb::BloomEffect() == 1);

    switch (CurrentMission()) {
        case MissionType::None: {
            Korvath::Base::Firebase::FirebaseManager::Instance()->LogEvent(FirebaseEvent::SCREEN_MAIN_CITY);
            GameStateManager::Play();
            if (hud) {
                SetActive(hud->currencyManager, true);
                SetActive(hud->btnDailyhunt, true);
            }
            SpawnLetterItem();
            // The prompt is for a player who arrives from the main state, has not been offered it
            // and has been in the city before. This has to be tested ahead of SpawnCar, which
            // stores 1 in FirstTimeOpenGame on the first visit and would make that visit look like
            // a later one.
            if (GameStateManager::Last() == GameState::Main && !PlayerPreb::ShowUIRate() &&
                PlayerPreb::FirstTimeOpenGame() != 0)
                Invoke("ShowUIRate", 1);
            SpawnCar();
            if (SoundControl* sound = SoundControl::Instance.get()) sound->ChangeMusic();
            UIInstance* root = UIInstance::Instance.get();
            // The index is a MissionType number, and -1 stands for no suggestion. The path is
            // drawn after SpawnCar because AdoptCar is what gives the HUD the carComponent used
            // here.
            const int suggest = root ? root->missionSuggest : -1;
            if (suggest >= 0 && suggest < static_cast<int>(suggestMission.size()) &&
                suggestMission[suggest] && hud && hud->carComponent)
                hud->carComponent->DrawPath(&suggestMission[suggest]->transform());
            if (WantedStars* meter = WantedStars::Current().get()) meter->Init();
            break;
        }
        case MissionType::RopeBank:
            if (engine::GameObject* go = missionBankManager.gameObject()) go->SetActive(true);
            break;
        case MissionType::Shipper:
        case MissionType::Rada:
        case MissionType::MegaRamp:
        case MissionType::ZigZag: {
            engine::GameObject* manager = nullptr;
            // The outer case lets just four missions in, so the default below can mean ZigZag
            // alone. The manager is switched on here, but the car is not placed by this branch.
            switch (CurrentMission()) {
                case MissionType::Shipper:
                    manager = missionShipperManager.gameObject();
                    break;
                case MissionType::Rada:
                    manager = missionCheckPointManager.gameObject();
                    break;
                case MissionType::MegaRamp:
                    manager = missionMegaRampManager.gameObject();
                    break;
                default:
                    manager = missionZigZagManager.gameObject();
                    break;
            }
            if (manager) manager->SetActive(true);
            if (SoundControl* sound = SoundControl::Instance.get()) sound->ChangeMusic();
            break;
        }
        case MissionType::CatchRob:
            break;
    }

    if (UIInstance* root = UIInstance::Instance.get(); root && root->uiCam && camGame)
        camGame->AddToStack(root->uiCam.get());
    // The three effect pointers are raw and point into this profile, so profile_ has to hold it
    // for as long as they are used. They are null until this point and stay null if the volume
    // lacks the effect, hence the tests before use.
    profile_ = volume ? volume->profile() : nullptr;
    lensDistortion = profile_ ? profile_->Get<engine::LensDistortion>() : nullptr;
    chromaticAberration = profile_ ? profile_->Get<engine::ChromaticAberration>() : nullptr;
    colorAdjustments = profile_ ? profile_->Get<engine::ColorAdjustments>() : nullptr;
    StartCountTime();
}

// The record is saved before the countdown is stopped. Clearing the handle afterwards keeps a
// later StartCountTime from stopping a routine that has already ended.
void GameManager::OnDisable() {
    if (UserDataManager* data = UserDataManager::Instance.get()) data->SaveData();
    if (countDown) StopCoroutine(countDown);
    countDown = {};
}

// The argument is ignored, so the record is stored on both pausing and resuming.
void GameManager::OnApplicationPause(bool) {
    if (UserDataManager* data = UserDataManager::Instance.get()) data->SaveData();
}

// A panel with a UIAnim is opened through its Show; one without is simply switched on.
void GameManager::ShowPanel(engine::GameObject* screen) {
    if (!screen) return;
    if (UIAnim* panel = screen->GetComponent<UIAnim>())
        panel->Show();
    else
        screen->SetActive(true);
}

void GameManager::ShowUIRate() {
    if (UIGamePlayManager* hud = Hud()) hud->OffGameUI();
    if (UIInstance* root = UIInstance::Instance.get())
        ShowPanel(root->uIRate ? &root->uIRate->gameObject() : nullptr);
    // Game time stands still from here, but the ad countdown waits in real time and keeps running
    // behind the prompt.
    engine::Time::SetTimeScale(0);
    // Start reads this flag, so the prompt is not scheduled again on later visits.
    PlayerPreb::SetShowUIRate(true);
}

void GameManager::StartCountTime() {
    if (!gameObject().activeInHierarchy()) return;
    // A second countdown beside the first would open the ad break twice.
    if (countDown) StopCoroutine(countDown);
    countDown = StartCoroutine(CountDownRoutine());
}

// Waits out the interval and then opens the ad panel once. It does not start itself again: another
// countdown needs a new call to StartCountTime.
engine::Routine GameManager::CountDownRoutine() {
    UIInstance* root = UIInstance::Instance.get();
    int seconds =
        root && root->isInterCityNext ? PlayerPreb::TimeShowInterCityNext() : PlayerPreb::TimeShowInterCity();
    // Zero still waits one step, so a start value of 2 waits three times, at 2, 1 and 0. A
    // negative value skips the wait.
    while (seconds >= 0) {
        co_await oneSecondtimeReal;
        --seconds;
    }
    // The root is fetched again because it may have gone during the wait. The flag makes later
    // countdowns use the TimeShowInterCityNext interval instead of the first one.
    if (UIInstance* now = UIInstance::Instance.get()) now->isInterCityNext = true;
    if (UIGamePlayManager* hud = Hud()) ShowPanel(hud->uIShowInterInCity.gameObject());
    countDown = {};
}

// When the chosen garage has no usable point, the error is logged and both outputs are left
// untouched, so the caller goes on with the values it started with.
void GameManager::GaragePoint(engine::Vector3& position, engine::Quaternion& rotation) const {
    const int g = PlayerPreb::GaraChoose();
    if (!spawManager || g < 0 || g >= static_cast<int>(spawManager->garaPos.size()) ||
        !spawManager->garaPos[g]) {
        engine::Log::Error("GameManager: no garage spawn point " + std::to_string(g));
        return;
    }
    const engine::Transform& point = spawManager->garaPos[g]->transform();
    position = point.position();
    rotation = point.rotation();
}

// Falls back to car 0 when there is no player record. The result is nullptr when that car has no
// template, and callers must test it before handing the car on.
engine::CarController* GameManager::SpawnPlayerCar(const engine::Vector3& position,
                                                   const engine::Quaternion& rotation, bool controllable) {
    UserDataManager* data = UserDataManager::Instance.get();
    const int id = data ? data->GetCurrentItemUserUse(ItemType::Car) : 0;
    engine::Prefab carTemplate = CarTemplate(id);
    if (!carTemplate) return nullptr;
    // The city's vehicle registry is new with each visit: the chosen steering mode is given to it with
    // each car, or the car would steer by touch whatever the settings show.
    BtnChildControl::ApplyMode(PlayerPreb::CarControl());
    return engine::CarSceneManager::Spawn(carTemplate, position, rotation, true, controllable, true);
}

// Must run after each spawn: until then the HUD and the mini-map still refer to the previous car.
// The traffic is not handled here because the callers inform it in different ways.
void GameManager::AdoptCar(engine::CarController& car) {
    UIGamePlayManager* hud = Hud();
    if (hud) {
        hud->carComponent = car.gameObject().GetComponent<CarComponent>();
        SetActive(hud->vitrualCamera, false);
    }
    if (miniMap) miniMap->m_Target = &car.gameObject();
}

void GameManager::SpawnCar() {
    engine::Vector3 position;
    engine::Quaternion rotation;
    GaragePoint(position, rotation);
    engine::CarController* car = SpawnPlayerCar(position, rotation, true);
    if (!car) return;
    // The traffic is given its player before its object is switched on, so it does not wake
    // without one.
    if (trafficComponent) {
        trafficComponent->SetPlayer(&car->transform());
        trafficComponent->gameObject().SetActive(true);
    }
    AdoptCar(*car);
    // On the first visit the demo cut scene runs over the new car with a driver seated in it. The
    // flag is stored last, and Start's prompt test has already read the old value by then.
    if (PlayerPreb::FirstTimeOpenGame() == 0) {
        PlayCutScene(CutSceneType::DemoCarFirstOpen);
        if (CarComponent* component = car->gameObject().GetComponent<CarComponent>())
            component->SpawCharacterInMiniGame();
        PlayerPreb::SetFirstTimeOpenGame(1);
    }
}

void GameManager::TurnCar(bool isGara) {
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::CarController* old = engine::CarSceneManager::PlayerVehicle();
    // With no old car there is no place to respawn at, so the garage is used even when isGara is
    // false.
    if (isGara || !old) {
        GaragePoint(position, rotation);
    } else {
        // The angles are in degrees and are converted below, 90 becoming about 1.571. The z angle
        // is dropped, so roll is not carried over to the new car, and the lift keeps it clear of
        // the ground: a car at height 2 comes back at height 5.
        const engine::Vector3 euler = old->transform().eulerAngles();
        position = old->transform().position() + engine::Vector3(0, kRespawnLift, 0);
        constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
        rotation = RotationFromRadians(euler.x * kDegToRad, euler.y * kDegToRad);
    }
    // The old car stores its health and distance when it is switched off. A press handled in the input
    // phase starts the new car in this very frame, before the deferred destroy would switch the old one
    // off, so it is switched off now: the new car's first frame always reads what the old one stored.
    if (old) {
        old->gameObject().SetActive(false);
        gameObject().engine().Destroy(&old->gameObject());
    }
    engine::CarController* car = SpawnPlayerCar(position, rotation, true);
    if (!car) return;
    // The traffic is already running here, so it is told to change cars rather than started. In
    // the mega ramp mission it is not told at all.
    if (CurrentMission() != MissionType::MegaRamp && trafficComponent)
        trafficComponent->ChangeNewPlayerCar(&car->transform());
    AdoptCar(*car);
    // The screen effect and the cameras are not part of the car, so what was set on them for the
    // old one would outlast it. They are reset here, and a tween still moving the main camera is
    // killed. The whole block depends on the profile having a chromatic aberration effect.
    if (chromaticAberration) {
        chromaticAberration->SetActive(false);
        engine::CarSceneManager* cars = engine::CarSceneManager::Instance();
        if (cars && cars->activePlayerCamera) {
            cars->activePlayerCamera->TPSMaximumFOV = 56;
            cars->activePlayerCamera->TPSMinimumFOV = 38;
        }
        if (cars && cars->activeMainCamera) engine::Tweens::Kill(&cars->activeMainCamera->transform());
        if (UIGamePlayManager* hud = Hud(); hud && hud->speedEffect) hud->speedEffect->Stop();
    }
}

// Needs a running challenge whose level has a start point; otherwise it logs an error and leaves
// the scene as it was.
void GameManager::SpawnCarInMission() {
    LevelManager* level = RunningLevel();
    engine::GameObject* start = level ? level->startPos.get() : nullptr;
    if (!start) {
        engine::Log::Error("GameManager: the running challenge has no start point");
        return;
    }
    const MissionType mission = CurrentMission();
    UIGamePlayManager* hud = Hud();
    // The bank chase is left out, so its HUD stays as it is while the other four start with it
    // hidden.
    const bool hideFirst = mission == MissionType::Shipper || mission == MissionType::Rada ||
                           mission == MissionType::MegaRamp || mission == MissionType::ZigZag;
    if (hideFirst && hud) hud->OffGameUI();
    // Spawned with controllable false, unlike the cars of SpawnCar and TurnCar, so the player
    // cannot drive during the intro.
    engine::CarController* car =
        SpawnPlayerCar(start->transform().position(), start->transform().rotation(), false);
    if (!car) return;
    if (trafficComponent) trafficComponent->SetPlayer(&car->transform());
    CarComponent* component = car->gameObject().GetComponent<CarComponent>();
    auto seatDriver = [&] {
        if (component) component->SpawCharacterInMiniGame();
    };
    auto dialogue = [hud] {
        if (hud && hud->uiAfterCutScene) hud->uiAfterCutScene->Init(CutSceneType::MiniGame);
    };
    // The order of steps differs by mission: the delivery seats the driver before its dialogue
    // opens, the time trial opens the dialogue first. The two lambdas exist so that each case can
    // pick its own order.
    switch (mission) {
        case MissionType::RopeBank:
            if (PlayerPreb::FirstWanted() != 0 && hud)
                if (engine::GameObject* go = hud->uIStartMission.gameObject()) go->SetActive(true);
            break;
        case MissionType::Shipper:
            seatDriver();
            dialogue();
            break;
        case MissionType::Rada:
            dialogue();
            seatDriver();
            break;
        case MissionType::MegaRamp:
        case MissionType::ZigZag:
            // The ramp and zig-zag courses open on their level's intro timeline.
            if (LevelManager* course = RunningLevel(); course && course->timeline) {
                // The object is switched on before Play, since a timeline on an inactive object
                // would not run.
                course->timeline->gameObject().SetActive(true);
                course->timeline->Play();
            }
            seatDriver();
            break;
        default:
            break;
    }
    // Removing the pick-ups switches them off, which is when they store their remaining cool-down,
    // so it is not lost by entering a challenge.
    if (collectItems) gameObject().engine().Destroy(collectItems.get());
    if (hud) SetActive(hud->btnPause, false);
    // The HUD gets its carComponent here at the end, which is why seatDriver works from the
    // component read off the car itself.
    AdoptCar(*car);
}

void GameManager::SpawnLetterItem() {
    if (GameManager* city = Instance.get()) ItemLetter::SpawnLetterItem(*city);
}

// The routine belongs to the meter but is started on this component, so an inactive controller
// must not start it and the handle is kept here.
void GameManager::StartCountWanted() {
    WantedStars* meter = WantedStars::Current().get();
    if (!meter || !gameObject().activeInHierarchy()) return;
    countDownWanted = StartCoroutine(meter->PoliceCarOnDelay());
}

void GameManager::PlayCutScene(CutSceneType type) {
    // Recorded first because CutSceneDone, called later by the timeline's signal, has no argument
    // and reads the type from here.
    cutSceneType = type;
    PlayCameraFlash();
    UIGamePlayManager* hud = Hud();
    std::shared_ptr<engine::TimelineAsset> asset;
    switch (type) {
        // The police are a fresh copy made for this scene, and policeCutscene then refers to that
        // copy. Unlike the demo and dock scenes, this one does not hide the HUD here.
        case CutSceneType::PoliceWanted:
            if (policeCutscenePrefab)
                policeCutscene = gameObject().engine().Instantiate(policeCutscenePrefab);
            asset = playableWanted;
            break;
        case CutSceneType::DemoCarFirstOpen:
            asset = playableDemoCar;
            if (hud) hud->OffGameUI();
            break;
        case CutSceneType::Dock:
            asset = playableDock;
            // Stored when the dock scene starts, not when it ends, so leaving the city halfway
            // still counts as having seen it.
            PlayerPreb::SetFirstTimeDock(1);
            if (hud) hud->OffGameUI();
            break;
        case CutSceneType::MiniGame:
            break;
    }
    // Without a player the steps above still hold: the type, the stored flag and the hidden HUD
    // are not undone.
    if (!timeline) return;
    timeline->SetPlayableAsset(asset);
    timeline->gameObject().SetActive(true);
    timeline->Play();
}

void GameManager::CutSceneDone() {
    if (timeline) {
        timeline->Stop();
        timeline->gameObject().SetActive(false);
    }
    UIInstance* root = UIInstance::Instance.get();
    PlayCameraFlash();
    engine::Handle<engine::Image> black = root ? root->layerBlack : engine::Handle<engine::Image>();
    // The type is copied now because the fade finishes later, when cutSceneType may already name
    // another scene. The HUD is looked up inside the lambda for the same reason: it may have gone
    // by then.
    auto after = [type = cutSceneType] {
        UIGamePlayManager* hud = UIGamePlayManager::Instance.get();
        if (hud && hud->uiAfterCutScene) hud->uiAfterCutScene->Init(type);
        if (hud) SetActive(hud->uiCutScene, false);
    };
    // With no black layer to fade, the follow-up runs at once instead of being lost.
    if (!black) {
        after();
        return;
    }
    black->gameObject().SetActive(true);
    // A fade still running on the layer would fight the new one over the same alpha.
    engine::Tweens::Kill(black.get());
    // The layer turns opaque in 0.3 seconds; then the follow-up screen opens underneath while the
    // black clears in 0.2, about half a second in all. The handle is tested again because the
    // layer may be gone when the first fade ends.
    engine::Tweens::Fade(*black, 1, 0.3f)->OnComplete([black, after] {
        if (black) engine::Tweens::Fade(*black, 0, 0.2f);
        after();
    });
}

void GameManager::ShowVirtualCamera(float realSeconds) {
    // The routine uses virtualCamera without a test on its first step, so the check has to be made
    // here.
    if (!virtualCamera || !gameObject().activeInHierarchy()) return;
    StartCoroutine(VirtualCameraRoutine(realSeconds));
}

engine::Routine GameManager::VirtualCameraRoutine(float realSeconds) {
    virtualCamera->SetActive(true);
    // Real seconds, so the view ends on time even while the time scale is 0. The camera is tested
    // again afterwards because it can disappear during the wait.
    co_await engine::WaitForSecondsRealtime{realSeconds};
    if (virtualCamera) virtualCamera->SetActive(false);
}
