/*
 * Builds a small drivable car and a flat test city in code, so that a test can run the real
 * GameManager and HUD on known geometry. The CityWorld constructor registers Build as the builder
 * of the scene kScene; LoadCity adds the catalogues, loads that scene and runs one frame. Switches
 * such as withPopups and saved player state therefore have to be set before LoadCity. After it,
 * tests reach the city through the static instances and the registered player vehicle, and Opened
 * reports and closes the break-down popups.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/city/CarComponent.h"
#include "game/city/CarHP.h"
#include "game/city/GameManager.h"
#include "game/city/SpawManager.h"
#include "game/city/UICrash.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/UITrafficFine.h"
#include "game/data/PlayerPreb.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/anim/SignalReceiver.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/minimap/MiniMapView.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DetachablePart.h"
#include "platform/vehicle/WheelCollider.h"
#include "scenes/CityHud.h"
#include "tests/city/CityFixture.h"

namespace city_test {

// A small car template: a body box, four wheels and the named parts the game looks for.
inline engine::Prefab TestCar() {
    // The builder creates everything itself, the body material included, and captures nothing, so
    // a car depends on no object of the caller.
    return engine::Prefab("TestCar", [](engine::GameObject& root) {
        engine::Engine& engine = root.engine();
        auto* rb = root.AddComponent<engine::Rigidbody>();
        rb->SetMass(1500);
        // The centre of mass lies below the middle of the body box (0.55 against 0.9), which keeps
        // the car from tipping easily.
        rb->SetCenterOfMass({0, 0.55f, 0});
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetCenter({0, 0.9f, 0});
        // Centred at 0.9 and 0.8 high, the box spans y 0.5 to 1.3. Its underside is above the
        // wheel mounts at 0.34, so the wheels carry the car and not the box.
        box->SetSize({1.8f, 0.8f, 4.2f});
        root.AddComponent<engine::CarController>();
        // Half the track and half the wheelbase: the signs in the table place the four corners,
        // with +z as the front. FL, for example, sits at (-0.8, 0.34, 1.35).
        const float x = 0.8f, z = 1.35f;
        const struct {
            const char* name;
            float x, z;
            bool front;
        } wheels[] = {{"FL", -x, z, true}, {"FR", x, z, true}, {"RL", -x, -z, false}, {"RR", x, -z, false}};
        for (auto& w : wheels) {
            auto* go = engine.CreateGameObject(w.name, &root.transform());
            go->transform().SetLocalPosition({w.x, 0.34f, w.z});
            auto* wc = go->AddComponent<engine::WheelCollider>();
            // The front pair steers and the rear pair drives, so no wheel does both.
            wc->canSteer = w.front;
            wc->canPower = !w.front;
            engine.CreateGameObject("Tire", &go->transform())->AddComponent<engine::MeshRenderer>();
        }
        auto* body = engine.CreateGameObject("Body", &root.transform())->AddComponent<engine::MeshRenderer>();
        body->SetSharedMaterial(std::make_shared<engine::Material>("CarBody"));
        engine.CreateGameObject("Glass", &root.transform());
        for (const char* part : {"Hood", "Bumper", "Trunk"})
            engine.CreateGameObject(part, &root.transform())->AddComponent<engine::DetachablePart>();
        for (const char* fx : {"Explosion", "Fire", "Nitro"})
            engine.CreateGameObject(fx, &root.transform())->AddComponent<engine::ParticleSystem>();
        engine.CreateGameObject("BrakeLight", &root.transform());
        engine.CreateGameObject("CharPos", &root.transform());
    });
}

// A flat city of its own: the persistent objects, the HUD, the controller with three garage points along
// x, a traffic component without cars, a cut-scene player, the mini-map and a ground.
class CityWorld : public CityFixture {
  protected:
    static constexpr const char* kScene = "TestCity";

    CityWorld() {
        // The lambda reads the fixture's members when the scene is built, not when it is
        // registered, so a test body can still change withPopups.
        world.engine().RegisterScene(kScene, [this](engine::Scene&) { Build(); });
    }
    void Build() {
        // The persistent objects come first, so the HUD and the controller join a world that
        // already has them.
        GameRoot::EnsureBuilt(world.engine());
        UIGamePlayManager* hud = CityHud::Build(world.engine());
        if (withPopups) AddPopups(*hud);
        engine::Engine& engine = world.engine();
        auto* ground = engine.CreateGameObject("Ground");
        const float s = 2000;
        // A square 4000 units wide at y = 0. Both triangles list their corners in the same turning
        // order, so the cross product of their edges points up (+y) for each.
        ground->AddComponent<engine::MeshCollider>()->SetMesh(
            {{-s, 0, -s}, {s, 0, -s}, {s, 0, s}, {-s, 0, s}}, {0, 2, 1, 0, 3, 2});
        engine::GameObject* go = engine.CreateGameObject("GameManager");
        GameManager* city = go->AddComponent<GameManager>();
        SpawManager* spawns = engine.CreateGameObject("SpawManager")->AddComponent<SpawManager>();
        // Gara0 is at x 0 turned 0 degrees, Gara1 at 100 turned 90, Gara2 at 200 turned 180.
        // Position and heading both differ, so a test can tell which point a car was placed at.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* point = engine.CreateGameObject("Gara" + std::to_string(i));
            point->transform().SetPosition({100.0f * i, 0.1f, 0});
            point->transform().SetRotation(engine::Quaternion::Euler(0, 90.0f * i, 0));
            spawns->garaPos.push_back(point);
        }
        city->spawManager = spawns;
        engine::GameObject* traffic = engine.CreateGameObject("Traffic");
        city->trafficComponent = traffic->AddComponent<engine::CityTraffic>();
        // The controller still gets its traffic pointer, but the object is off, so the component
        // stays idle unless something switches it on.
        traffic->SetActive(false);
        city->miniMap = engine.CreateGameObject("MiniMap")->AddComponent<engine::MiniMapView>();
        engine::GameObject* timeline = engine.CreateGameObject("Timeline");
        city->timeline = timeline->AddComponent<engine::PlayableDirector>();
        // Off like the traffic object; the director is already assigned, so the controller can
        // reach it while it is inactive.
        timeline->SetActive(false);
        // Two separate assets with no content added: a test can tell by pointer which cut scene
        // was chosen.
        city->playableDemoCar = std::make_shared<engine::TimelineAsset>();
        city->playableDock = std::make_shared<engine::TimelineAsset>();
        city->character = engine::Prefab("Driver", [](engine::GameObject&) {});
        // The item data is ignored, so each car id yields the same test car and the catalogue
        // needs no real models.
        city->carTemplates = [](const CarItemData&) { return TestCar(); };
        // Passes the cut scene's end signal on to the controller. The lambda holds a plain
        // pointer, which works because the receiver and the controller belong to the same scene.
        timeline->AddComponent<engine::SignalReceiver>()->Bind(GameManager::kCutSceneDoneSignal,
                                                               [city] { city->CutSceneDone(); });
    }
    // The break-down flow's two popups on the HUD, closed (plain objects: they show by switching on).
    void AddPopups(UIGamePlayManager& hud) {
        // The object is switched off before its popup component is added, so the popup is never on
        // show while the city is being built.
        auto closed = [this, &hud](const char* name) {
            engine::GameObject* go = world.engine().CreateGameObject(name, &hud.transform());
            go->SetActive(false);
            return go;
        };
        hud.uICrash = closed("UICrash")->AddComponent<UICrash>();
        hud.uITrafficFine = closed("UITrafficFine")->AddComponent<UITrafficFine>();
    }
    // The popups of the break-down flow that opened since the last look, each closed again.
    std::vector<std::string> Opened() {
        std::vector<std::string> out;
        // A popup that is absent or closed is skipped. Closing the ones found is what limits the
        // next call to new openings: with both open, the first call gives crash and fine, and a
        // second call straight after gives an empty list.
        auto take = [&out](engine::GameObject* go, const char* name) {
            if (!go || !go->activeSelf()) return;
            out.push_back(name);
            go->SetActive(false);
        };
        // The order is fixed as crash, then fine, whichever opened first.
        take(Hud().uICrash.gameObject(), "crash");
        take(Hud().uITrafficFine.gameObject(), "fine");
        return out;
    }
    // The test city's HUD gets the break-down flow's popups.
    bool withPopups = false;
    // Loads the test city and runs its first frame (the controller's start).
    void LoadCity() {
        AddCatalogues();
        // A failed ASSERT leaves LoadCity but not the calling test, which goes on to its next
        // line.
        ASSERT_TRUE(world.engine().LoadSceneImmediate(kScene));
        world.Frame();
        ASSERT_TRUE(GameManager::Instance);
    }
    GameManager& City() { return *GameManager::Instance; }
    // Health, Component and whatever else dereferences this need a player vehicle to be registered
    // first.
    engine::CarController* Car() { return engine::CarSceneManager::PlayerVehicle(); }
    CarHP& Health() { return *Car()->gameObject().GetComponent<CarHP>(); }
    CarComponent& Component() { return *Car()->gameObject().GetComponent<CarComponent>(); }
    int CarId() { return Data().GetCurrentItemUserUse(ItemType::Car); }
    // Later visits: the first visit's cut scene is behind the player.
    void NotFirstVisit() { PlayerPreb::SetFirstTimeOpenGame(1); }
};

}  // namespace city_test
