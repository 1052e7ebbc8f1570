#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Prefab.h"

namespace engine {
class Camera;
class CarCamera;
class CityTraffic;
class Collider;
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;
class PlayableDirector;
class RoadNetwork;
class SignalReceiver;
class TimelineAsset;
class Transform;
class Volume;
}  // namespace engine

// Everything of the built city that the city's game components look up or are put on. The pointers are
// the objects the builder made in the scene being built; they are valid while that scene is loaded, so
// keep them as handles in the components that use them. Nothing here carries game logic: the game adds
// its components to these objects.
struct CityAnchors {
    // A pick-up's pieces: where the pick-up component goes and what it shows.
    struct PickUp {
        engine::GameObject* object = nullptr;        // the pick-up's object (its component goes here)
        engine::MeshRenderer* item = nullptr;        // the model; its own material's colour shows the state
        engine::Collider* itemCol = nullptr;         // the trigger the car drives through
        engine::ParticleSystem* particle = nullptr;  // played when taken
        engine::ParticleSystem* glow = nullptr;      // glows while available (coins, gems, mission markers)
        engine::GameObject* gbTime = nullptr;        // holds the cool-down time label (hidden)
        int id = 0;                                  // number within its kind
    };
    // A sliding door: the trigger object (the door component goes here) and the panel it moves.
    struct Door {
        engine::GameObject* trigger = nullptr;
        engine::GameObject* door = nullptr;  // the panel, solid, slides up to open
        float moveY = 0;                     // the panel's world height at rest
    };
    // A knock-over street prop, shaped as the prop components expect: the prop's object tagged
    // "Obstacle" with its own solid collider switched off, a child trigger round it, pieces shown after
    // the first hit (hidden) and its lamp renderers.
    struct Prop {
        engine::GameObject* target = nullptr;             // the prop (tag "Obstacle")
        engine::Collider* interactiveCollider = nullptr;  // its solid shape, disabled while static
        engine::GameObject* trigger = nullptr;            // the child with the trigger
        engine::Collider* activeCollider = nullptr;       // the trigger collider (enabled)
        std::vector<engine::GameObject*> pieces;          // shown after the first hit
        std::vector<engine::MeshRenderer*> lights;        // lamp heads; switched off after the first hit
        float mass = 75;                                  // mass to give it when it turns physical
    };

    engine::GameObject* root = nullptr;  // "City": everything below is under it

    // Spawn points (the spawn manager's fields).
    std::vector<engine::Transform*> garaPos;    // car spot per garage entrance, indexed by the stored "Gara"
    std::vector<engine::Transform*> wordPos;    // the letter places, one per position of a word
    engine::GameObject* spawnPoints = nullptr;  // their parent, where the spawn manager goes
    // Garage entrances: trigger objects, index = entrance id (the garage-entrance component goes here).
    std::vector<engine::GameObject*> garageEntrances;

    // Mission markers indexed by MissionType (None 0 .. ZigZag 6): the route line's targets.
    std::vector<engine::GameObject*> suggestMission;
    // The city pick-ups' group (destroyed when a challenge starts) and its pick-ups by kind.
    engine::GameObject* collectItems = nullptr;
    std::vector<PickUp> missionPoints;  // same objects as suggestMission, in the same order
    std::vector<PickUp> coins, gems, nitros, fixPoints;

    // World triggers.
    engine::GameObject* dockZone = nullptr;       // the dock cut scene's zone
    std::vector<engine::GameObject*> deathZones;  // harbour water and the fall below the world
    std::vector<Door> doors;
    std::vector<engine::GameObject*> speedPads;  // triggers tagged "ArrowSpeed"
    std::vector<Prop> props;                     // tagged "Obstacle"
    std::vector<engine::GameObject*> ramps;

    // Roads and traffic.
    engine::RoadNetwork* roads = nullptr;    // the road graph that traffic, route lines and AI use
    engine::CityTraffic* traffic = nullptr;  // the traffic (40 cars); its object starts inactive
    engine::GameObject* ground = nullptr;

    // Cameras, cut scenes, effects.
    engine::Camera* camGame = nullptr;                  // the game camera (tagged "MainCamera")
    engine::CarCamera* playerCamera = nullptr;          // the follow camera on it
    engine::GameObject* virtualCamera = nullptr;        // camera for intros and the win view (inactive)
    engine::PlayableDirector* timeline = nullptr;       // the cut-scene player (its object inactive)
    engine::SignalReceiver* timelineSignals = nullptr;  // on the player's object: bind kCutSceneDone
    std::shared_ptr<engine::TimelineAsset> playableDemoCar, playableDock, playableWanted;
    engine::Prefab policeCutscene;                   // the police car of the wanted cut scene
    engine::Transform* policeCutscenePos = nullptr;  // where the cut scene shows it
    engine::Prefab character;                        // the driver figure
    engine::Volume* volume = nullptr;                // post-processing: lens distortion, chromatic
                                                     // aberration, colour adjustments (the last two off)
    engine::Volume* bloom = nullptr;                 // the bloom volume (disabled until the setting)
    std::shared_ptr<engine::Material> offLightMat;   // switched-off lamps
    engine::Prefab itemLetter;                       // a letter pick-up: 26 letter models, all hidden

    // The signal at the end of each city timeline; bind it to the controller's cut-scene end.
    static constexpr const char* kCutSceneDone = "CutSceneDone";
};
