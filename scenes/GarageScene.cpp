#include "scenes/GarageScene.h"

#include <memory>
#include <string>
#include <vector>

#include "game/data/CarItemData.h"
#include "game/screens/CameraType.h"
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
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Volume.h"
#include "platform/render/VolumeProfile.h"

namespace {

// A unit box centred on the origin.
std::shared_ptr<engine::Mesh> BoxMesh() {
    static const std::shared_ptr<engine::Mesh> box = [] {
        auto mesh = std::make_shared<engine::Mesh>("Box");
        std::vector<engine::Vector3> v;
        for (int i = 0; i < 8; ++i)
            v.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
        mesh->SetVertices(v);
        mesh->SetTriangles({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                            2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
        return mesh;
    }();
    return box;
}

engine::GameObject* Box(engine::Engine& engine, const std::string& name, engine::Transform* parent,
                        engine::Vector3 position, engine::Vector3 size, engine::Color color) {
    engine::GameObject* go = engine.CreateGameObject(name, parent);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalScale(size);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(BoxMesh());
    auto material = std::make_shared<engine::Material>(name + "Material");
    material->SetColor(color);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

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

}  // namespace

engine::Prefab GarageScene::CarTemplate(const CarItemData& car) {
    // A colour of its own per car, so the list's selection can be seen on the spot.
    const float hue = static_cast<float>(car.id % 8) / 8.0f;
    const engine::Color body{0.3f + 0.6f * hue, 0.9f - 0.6f * hue, 0.5f, 1};
    return engine::Prefab(car.itemObject, [body](engine::GameObject& root) {
        engine::Engine& engine = root.engine();
        Box(engine, "Body", &root.transform(), {0, 0.6f, 0}, {1.9f, 0.7f, 4.4f}, body);
        Box(engine, "Cabin", &root.transform(), {0, 1.2f, -0.2f}, {1.6f, 0.5f, 2.2f}, {0.1f, 0.1f, 0.15f, 1});
        const engine::Vector3 wheels[] = {
            {-0.9f, 0.35f, 1.4f}, {0.9f, 0.35f, 1.4f}, {-0.9f, 0.35f, -1.4f}, {0.9f, 0.35f, -1.4f}};
        for (int i = 0; i < 4; ++i)
            Box(engine, "Wheel" + std::to_string(i + 1), &root.transform(), wheels[i], {0.3f, 0.7f, 0.7f},
                {0.05f, 0.05f, 0.05f, 1});
    });
}

void GarageScene::Build(engine::Engine& engine) {
    engine::GameObject* go = engine.CreateGameObject("GaraManager");
    GaraManager* gara = go->AddComponent<GaraManager>();
    gara->carTemplate = &GarageScene::CarTemplate;

    Box(engine, "Floor", nullptr, {0, -0.05f, 0}, {30, 0.1f, 30}, {0.18f, 0.18f, 0.2f, 1});
    engine::GameObject* sun = engine.CreateGameObject("Light");
    sun->transform().SetLocalEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>()->SetIntensity(1.2f);

    engine::GameObject* rig = engine.CreateGameObject("GaraCameraRig");
    auto* animator = rig->AddComponent<engine::Animator>();
    animator->SetController(CameraViews());
    GaraCamera* views = rig->AddComponent<GaraCamera>();
    views->animator = animator;
    gara->garaCamera = views;
    engine::GameObject* cam = engine.CreateGameObject("GaraCamera", &rig->transform());
    cam->transform().SetLocalPosition({0, 1.6f, -7});
    gara->camGara = cam->AddComponent<engine::Camera>();

    engine::GameObject* spot = engine.CreateGameObject("CarSpot");
    gara->carSpot = spot;
    Box(engine, "Turntable", &spot->transform(), {0, 0.02f, 0}, {6, 0.04f, 6}, {0.3f, 0.3f, 0.35f, 1});

    engine::GameObject* driver = engine.CreateGameObject("Character");
    driver->transform().SetLocalPosition({2.5f, 0, 1});
    Box(engine, "Figure", &driver->transform(), {0, 0.9f, 0}, {0.5f, 1.8f, 0.3f}, {0.8f, 0.6f, 0.4f, 1});
    gara->character = driver;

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
