/*
 * Assembles the playable city: the builder makes the world and returns its anchors, and the code
 * here hangs the game's components on them. The HUD comes next, then the controller, which
 * receives the cameras, effects, cut scenes and templates. Pick-ups, triggers and missions follow,
 * since they need the controller or the anchors. Most HUD steps are skipped when no HUD was built,
 * so the world still gets its controller, pick-ups and triggers.
 */
#include "scenes/CityScene.h"

#include "game/city/CarComponent.h"
#include "game/city/CarCustomManager.h"
#include "game/city/CarHP.h"
#include "game/city/CarManager.h"
#include "game/city/CustomWheel.h"
#include "game/city/CutSceneZone.h"
#include "game/city/DeathZone.h"
#include "game/city/DirectionArrow.h"
#include "game/city/Door.h"
#include "game/city/GameManager.h"
#include "game/city/GaraInGame.h"
#include "game/city/SpawManager.h"
#include "game/city/TouchInput.h"
#include "game/city/UIGamePlayManager.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/anim/SignalReceiver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/minimap/MiniMapView.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Volume.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/vehicle/WheelCollider.h"
#include "scenes/CityHud.h"
#include "scenes/CityMissions.h"
#include "scenes/CityPickups.h"
#include "scenes/CityPlayHud.h"
#include "scenes/CityPolice.h"
#include "scenes/DriverCharacter.h"
#include "scenes/ResultScreens.h"
#include "scenes/StoryDialogue.h"
#include "scenes/cars/CarParts.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/city/CityAnchors.h"
#include "scenes/city/CityBuilder.h"

// Gives a player car its look, damage, manager and general car components. They share the parts
// record, and the look component is linked into CarComponent at the end, so it has to be made
// first.
void CityScene::AddCarComponents(engine::GameObject& car, const CarParts& parts) {
    CarCustomManager* custom = car.AddComponent<CarCustomManager>();
    custom->id = parts.id;
    custom->bodyMesh = parts.bodyMesh.get();
    for (const CarParts::Wheel& wheel : parts.wheels) {
        // The look component lives on the collider's object, so a wheel without a collider gets
        // none and is missing from the custom list.
        if (!wheel.collider) continue;
        CustomWheel* look = wheel.collider->gameObject().AddComponent<CustomWheel>();
        look->tire = wheel.tire.get();
        look->rim = wheel.rim.get();
        look->rimMesh = wheel.rimMesh;
        look->dishBrake = wheel.dishBrake.get();
        look->brake = wheel.brake.get();
        custom->wheels.push_back(look);
    }

    CarHP* health = car.AddComponent<CarHP>();
    health->carController = parts.controller;
    health->detachParts = parts.detachParts;
    // Every wheel is added here, even one without a collider, so this list keeps the order and
    // length of the parts' wheels. With four wheels and one collider missing, it holds four
    // entries while the custom list holds three.
    for (const CarParts::Wheel& wheel : parts.wheels) health->detachWheel.push_back(wheel.collider);
    health->glass = parts.glass;
    health->glassPar = parts.glassPar;
    health->exploVFX = parts.exploVFX;
    health->fireVFX = parts.fireVFX;

    car.AddComponent<CarManager>()->exploPar = parts.exploVFX;

    CarComponent* component = car.AddComponent<CarComponent>();
    component->carController = parts.controller;
    component->brakeLight = parts.brakeLight;
    component->charPos = parts.charPos;
    component->nitros = parts.nitros;
    component->camWin = parts.camWin;
    component->carCustomManager = custom;
    component->routeLine = parts.routeLine;
    // The arrow is optional; without its object the component's field stays unset.
    if (parts.directionArrow)
        component->directionArrow = parts.directionArrow->AddComponent<DirectionArrow>();
}

void CityScene::Build(engine::Engine& engine) {
    // The police decorator is handed in at build time, so the traffic can add the game's
    // components to the cars it makes without knowing about them.
    CityAnchors city = CityBuilder::Build(engine, {.trafficDecorator = CityPolice::AddTrafficComponents});
    UIGamePlayManager* hud = CityHud::Build(engine);
    if (hud) CityPlayHud::Build(engine, *hud);

    engine::GameObject* controller = engine.CreateGameObject("GameManager");
    GameManager* gm = controller->AddComponent<GameManager>();
    gm->trafficComponent = city.traffic;
    gm->collectItems = city.collectItems;
    gm->camGame = city.camGame;
    gm->volume = city.volume;
    gm->bloom = city.bloom;
    gm->virtualCamera = city.virtualCamera;
    gm->character = DriverCharacter::Template();
    gm->timeline = city.timeline;
    gm->playableDemoCar = city.playableDemoCar;
    gm->playableDock = city.playableDock;
    gm->playableWanted = city.playableWanted;
    for (engine::GameObject* marker : city.suggestMission) gm->suggestMission.push_back(marker);
    gm->policeCutscenePrefab = city.policeCutscene;
    gm->offLightMat = city.offLightMat;
    // The controller gets a function, not a finished car: each call makes the template for the
    // given record, with AddCarComponents passed along to add the game's components to its copies.
    gm->carTemplates = [](const CarItemData& record) {
        return CarTemplates::PlayerCar(record, AddCarComponents);
    };
    // The end signal of the cut scene reaches the controller through this binding. It holds a
    // plain pointer, so the controller must live as long as the signal can fire.
    if (city.timelineSignals)
        city.timelineSignals->Bind(CityAnchors::kCutSceneDone, [gm] { gm->CutSceneDone(); });
    if (hud) {
        hud->vitrualCamera = city.virtualCamera;
        // The dock zone is optional, so the dialogue cameras may be given a null place for it.
        StoryDialogue::BuildCameras(engine, *hud, city.dockZone ? &city.dockZone->transform() : nullptr,
                                    city.policeCutscenePos);
    }

    engine::GameObject* map = engine.CreateGameObject("MiniMap");
    gm->miniMap = map->AddComponent<engine::MiniMapView>();
    // The map is created with or without a HUD; only its link to the touch input needs the HUD,
    // the drag area and a TouchInput on that area.
    if (hud && hud->mobileDrag)
        if (TouchInput* toggle = hud->mobileDrag->GetComponent<TouchInput>()) toggle->minimap = map;

    if (city.spawnPoints) {
        SpawManager* spawns = city.spawnPoints->AddComponent<SpawManager>();
        // The anchors are transforms while the spawner stores objects, hence the conversion; the
        // order of both lists is kept.
        for (engine::Transform* t : city.garaPos) spawns->garaPos.push_back(&t->gameObject());
        for (engine::Transform* t : city.wordPos) spawns->wordPos.push_back(&t->gameObject());
        gm->spawManager = spawns;
    }
    // Needs the finished controller, which receives the letter template, and may change the
    // anchors because gold is added to them.
    CityPickups::Build(engine, city, *gm);
    // An entrance's id is its index in the anchor list, starting at 0, so reordering the anchors
    // renumbers the garages.
    for (std::size_t id = 0; id < city.garageEntrances.size(); ++id)
        city.garageEntrances[id]->AddComponent<GaraInGame>()->id = static_cast<int>(id);
    if (city.dockZone) city.dockZone->AddComponent<CutSceneZone>();
    for (engine::GameObject* zone : city.deathZones) zone->AddComponent<DeathZone>();
    for (const CityAnchors::Door& d : city.doors) {
        Door* door = d.trigger->AddComponent<Door>();
        door->door = d.door;
        door->moveY = d.moveY;
    }
    // Missions take the HUD by reference, so they are left out entirely when there is none.
    if (hud) CityMissions::Build(engine, city, *gm, *hud);
    if (hud) ResultScreens::BuildOnHud(engine, *hud);
}
