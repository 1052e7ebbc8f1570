#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace engine {
class Animator;
class CarController;
class DetachablePart;
class Light;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class RouteLineDrawer;
class WheelCollider;
}  // namespace engine

// The named pieces of one player-car copy, for the game's car components to wire up: what a car
// template builds, handed to the caller's decorator and kept on the copy (CarRig). Handles, because a
// wheel or a part that breaks off leaves the car's hierarchy and may be destroyed on its own.
struct CarParts {
    // One wheel: its collider object and the four drawn pieces the cosmetics restyle.
    struct Wheel {
        engine::Handle<engine::WheelCollider> collider;
        engine::Handle<engine::MeshRenderer> tire;
        engine::Handle<engine::MeshRenderer> rim;
        engine::Handle<engine::MeshFilter> rimMesh;  // the rim's mesh holder
        engine::Handle<engine::MeshRenderer> dishBrake;
        engine::Handle<engine::MeshRenderer> brake;  // the calliper
    };

    int id = -1;                                       // car id in the catalogue
    engine::Handle<engine::GameObject> root;           // the car's object (tagged "Player")
    engine::Handle<engine::CarController> controller;  // the vehicle package's controller
    engine::Handle<engine::Rigidbody> body;            // the car's body
    engine::Handle<engine::MeshRenderer> bodyMesh;     // the body; its own material carries colour and decal
    engine::Handle<engine::GameObject> cabin;          // the roof box (drawn with the body's material)
    engine::Handle<engine::GameObject> glass;          // the intact windows
    std::vector<Wheel> wheels;                         // front left, front right, rear left, rear right
    engine::Handle<engine::GameObject> brakeLight;     // shown while braking (starts hidden)
    std::vector<engine::Handle<engine::Light>> headLights;       // left and right beams
    engine::Handle<engine::GameObject> charPos;                  // the driver's seat
    std::vector<engine::Handle<engine::ParticleSystem>> nitros;  // exhaust flames, left and right
    engine::Handle<engine::Animator> camWin;            // win camera, state "CamWin", on a hidden object
    engine::Handle<engine::GameObject> directionArrow;  // arrow above the car (starts hidden)
    std::vector<engine::Handle<engine::DetachablePart>> detachParts;  // front bumper, rear bumper, bonnet
    std::vector<engine::Handle<engine::ParticleSystem>> glassPar;     // shattering windows, left and right
    engine::Handle<engine::ParticleSystem> exploVFX;                  // explosion burst
    engine::Handle<engine::ParticleSystem> fireVFX;                   // fire on the bonnet
    engine::Handle<engine::ParticleSystem> smoke;       // tyre smoke (its colour is the car's smoke colour)
    engine::Handle<engine::RouteLineDrawer> routeLine;  // the route line, drawn from the car's object
};
