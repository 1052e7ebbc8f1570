#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace engine {
class AICarController;
class CarController;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class TrafficCar;
}  // namespace engine

// The named pieces of one traffic-car copy, for the game's traffic damage and police components. Every
// traffic car has the ordinary look; a police-flagged one also has the police look and a drivable wheel
// set, hidden while it is ordinary traffic.
struct TrafficCarParts {
    engine::Handle<engine::GameObject> root;     // tagged "Traffic"
    engine::Handle<engine::TrafficCar> traffic;  // the traffic package's car (isPolice on police cars)
    engine::Handle<engine::Rigidbody> body;
    engine::Handle<engine::GameObject> normalModel;  // ordinary body, cabin and windows
    engine::Handle<engine::MeshRenderer> bodyMesh;   // its body; own material with "_UseDecal", "_ColorMul"
    engine::Handle<engine::GameObject> glass;        // its windows
    // The ordinary wheels; they also carry the low sliding skid the traffic drives the car on, so hiding
    // them lets a police car settle on its drivable wheels.
    engine::Handle<engine::GameObject> wheelNormal;
    engine::Handle<engine::ParticleSystem> parGlass;  // glass shards
    engine::Handle<engine::ParticleSystem> parSmoke;  // engine smoke
    engine::Handle<engine::ParticleSystem> parExplo;  // explosion
    // Police-flagged cars only (empty otherwise).
    engine::Handle<engine::GameObject> policeModel;       // police body with its light bar (starts hidden)
    engine::Handle<engine::MeshRenderer> bodyMeshPolice;  // its body; own material like bodyMesh
    engine::Handle<engine::GameObject> glassPolice;       // its windows
    engine::Handle<engine::GameObject> wheelPolice;       // police wheels (starts hidden)
    engine::Handle<engine::GameObject> wheelDriven;       // the wheel colliders (starts hidden)
    engine::Handle<engine::CarController> carController;  // disabled while ordinary traffic
    engine::Handle<engine::AICarController> aiCarController;   // chase driver, disabled while ordinary
    std::vector<engine::Handle<engine::MeshRenderer>> sirens;  // the light bar's red and blue lamps
};
