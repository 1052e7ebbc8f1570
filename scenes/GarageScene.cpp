#include "scenes/GarageScene.h"

#include <memory>
#include <string>
#include <vector>

#include "game/data/CarItemData.h"
#include "game/screens/CameraType.h"
#include "game/screens/Character.h"
#include "game/screens/GaraCamera.h"
#include "game/screens/GaraManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/anim/SignalReceiver.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Volume.h"
#include "platform/render/VolumeProfile.h"
#include "scenes/CityScene.h"
#include "scenes/DriverCharacter.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/shapes/ShapeBuilder.h"

namespace {

// The camera rig's views; the blends between them are the rig's clip lengths.
std::shared_ptr<engine::AnimatorController> CameraViews() {
    auto controller = std::make_shared<engine::AnimatorController>("GaraCamera");
    for (std::string_view name : kCameraTypeNames)
        controller->AddState({std::string(name), name == "FreeLook" ? 6.0f : 0.8f, name == "FreeLook", 1});
    controller->SetDefaultState("Car");
    return controller;
}

engine::ParticleSystem* Effect(engine::Engine& engine, const std::string& name, engine::Transform* parent,
                               engine::Color color) {
    engine::GameObject* go = engine.CreateGameObject(name, parent);
    engine::ParticleSystem* fx = go->AddComponent<engine::ParticleSystem>();
    fx->SetPlayOnAwake(false);
    engine::ParticleSimulation& sim = fx->simulation();
    sim.duration = 1;
    sim.loop = false;
    sim.startLifetime = 0.8f;
    sim.startSpeed = 2;
    sim.startColor = color;
    sim.rateOverTime = 40;
    return fx;
}

// Where the garage camera stands in each view and the point it looks at. The car stands on its spot at the
// origin and the driver beside it (kDriverAt), on the car's left as the car view sees it: the garage
// screen's stat board fills the right half, and the figure would stand over its captions there. The
// driver's own views look at him.
struct View {
    std::string_view name;
    engine::Vector3 from, at;
};
constexpr engine::Vector3 kDriverAt{-2.5f, 0, 1};
constexpr View kViews[] = {
    {"Car", {0, 1.6f, -7}, {0, 0.6f, 0}},
    {"Wheel", {-3.2f, 0.7f, -2.6f}, {-0.9f, 0.4f, -1.2f}},
    {"DishBrake", {-2.4f, 0.5f, -1.9f}, {-0.9f, 0.4f, -1.2f}},
    {"FreeLook", {5, 2.8f, -6}, {0, 0.5f, 0}},
    {"Skin", {-4.5f, 2.2f, -4.5f}, {0, 0.6f, 0}},
    {"Character", {-1.2f, 1.3f, -2.6f}, {kDriverAt.x, 0.95f, kDriverAt.z}},
    {"Face", {-2.1f, 1.65f, -0.3f}, {kDriverAt.x, 1.6f, kDriverAt.z}},
    {"FirstTimeCam", {-0.9f, 1.4f, -3.4f}, {kDriverAt.x, 0.9f, kDriverAt.z}},
};

// Puts the camera where a view stands it; an unknown view leaves it where it is.
void PoseCamera(engine::Transform& camera, std::string_view view) {
    for (const View& v : kViews)
        if (v.name == view) {
            camera.SetLocalPosition(v.from);
            camera.LookAt(v.at);
        }
}

}  // namespace

engine::Prefab GarageScene::CarTemplate(const CarItemData& car) {
    return CarTemplates::PlayerCar(car, CityScene::AddCarComponents);
}

void GarageScene::Build(engine::Engine& engine) {
    engine::GameObject* go = engine.CreateGameObject("GaraManager");
    GaraManager* gara = go->AddComponent<GaraManager>();
    gara->carTemplate = &GarageScene::CarTemplate;

    ShapeBuilder shapes(engine);
    // Solid, so the car on the spot stands on its wheels.
    shapes.Box("Floor", nullptr, {0, -0.05f, 0}, {30, 0.1f, 30},
               shapes.Material("Floor", {0.18f, 0.18f, 0.2f, 1}), true);
    engine::GameObject* sun = engine.CreateGameObject("Light");
    sun->transform().SetLocalEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Directional);
    light->SetIntensity(1.2f);
    light->SetShadows(true);

    engine::GameObject* rig = engine.CreateGameObject("GaraCameraRig");
    auto* animator = rig->AddComponent<engine::Animator>();
    animator->SetController(CameraViews());
    GaraCamera* views = rig->AddComponent<GaraCamera>();
    views->animator = animator;
    gara->garaCamera = views;
    engine::GameObject* cam = engine.CreateGameObject("GaraCamera", &rig->transform());
    PoseCamera(cam->transform(), "Car");
    gara->camGara = cam->AddComponent<engine::Camera>();
    // Each view the rig's animator enters stands the camera where that view looks from.
    engine::Handle<engine::GameObject> camHandle(cam);
    animator->stateEntered.Add([camHandle](const std::string& view) {
        if (camHandle) PoseCamera(camHandle->transform(), view);
    });

    engine::GameObject* spot = engine.CreateGameObject("CarSpot");
    gara->carSpot = spot;
    // Its top sits just above the floor's: level with it, the two faces fight for the same pixels.
    shapes.Box("Turntable", nullptr, {0, 0.01f, 0}, {6, 0.02f, 6},
               shapes.Material("Turntable", {0.3f, 0.3f, 0.35f, 1}));

    engine::GameObject* driver = engine.Instantiate(DriverCharacter::Template());
    driver->SetName("Character");
    driver->transform().SetLocalPosition(kDriverAt);
    driver->transform().SetLocalEulerAngles({0, 120, 0});
    gara->character = driver->GetComponent<Character>();

    gara->upgradeFx = Effect(engine, "UpgradeFx", &spot->transform(), {1, 0.85f, 0.2f, 1});
    gara->healFx = Effect(engine, "HealFx", &spot->transform(), {0.3f, 1, 0.4f, 1});

    // The unlock cut scene: its own camera move is the timeline's; the engine starts part way through and
    // the last signal hands back to the garage.
    engine::GameObject* cut = engine.CreateGameObject("UnlockTimeline");
    auto asset = std::make_shared<engine::TimelineAsset>("UnlockCar", kUnlockSeconds);
    asset->AddSignal(kEngineSoundAt, "PlayEngineSound");
    asset->AddSignal(kUnlockDoneAt, "UnlockCarDone");
    auto* director = cut->AddComponent<engine::PlayableDirector>();
    director->SetPlayableAsset(asset);
    director->SetPlayOnAwake(false);
    director->SetExtrapolationMode(engine::DirectorWrapMode::Hold);
    auto* receiver = cut->AddComponent<engine::SignalReceiver>();
    engine::Handle<GaraManager> self(gara);
    receiver->Bind("PlayEngineSound", [self] {
        if (self) self->PlayEngineSound();
    });
    receiver->Bind("UnlockCarDone", [self] {
        if (self) self->UnlockCarDone();
    });
    engine.CreateGameObject("CutCamera", &cut->transform())->AddComponent<engine::Camera>();
    cut->SetActive(false);
    gara->timeline = director;

    engine::GameObject* post = engine.CreateGameObject("Bloom");
    auto profile = std::make_shared<engine::VolumeProfile>("GarageBloom");
    engine::Bloom* bloomFx = profile->Add<engine::Bloom>();
    bloomFx->SetIntensity(1.5f);
    bloomFx->SetThreshold(0.9f);
    auto* volume = post->AddComponent<engine::Volume>();
    volume->SetProfile(profile);
    volume->SetGlobal(true);
    volume->SetEnabled(false);  // the controller turns it on by the settings
    gara->bloom = volume;
}
