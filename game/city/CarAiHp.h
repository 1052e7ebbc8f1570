#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

// Damage of a traffic or police car hit by the player car, in four visible stages: windows out, damage
// decal, smoke, then the wreck (explosion, black body, the car stopped and the destroyed-car notice). A
// pooled car that is reused starts whole again.
class CarAiHp : public engine::Component {
  public:
    // Hits a car takes; the last one wrecks it.
    static constexpr int kStages = 4;
    // A hit counts only when its impact strength is above this.
    static constexpr float kMinImpact = 0.3f;
    // Milliseconds of the device vibration when a car is wrecked.
    static constexpr long kWreckVibration = 150;

    engine::Handle<engine::ParticleSystem> parGlass;      // glass shards
    engine::Handle<engine::GameObject> glass;             // the ordinary look's windows
    engine::Handle<engine::GameObject> glassPolice;       // the police look's windows
    engine::Handle<engine::ParticleSystem> parSmoke;      // engine smoke
    engine::Handle<engine::ParticleSystem> parExplo;      // explosion
    engine::Handle<engine::MeshRenderer> bodyMesh;        // ordinary body ("_UseDecal", "_ColorMul")
    engine::Handle<engine::MeshRenderer> bodyMeshPolice;  // police body, the same floats
    int numberCollision = 0;                              // hits taken, 0..kStages
    bool policeOn = false;                                // the police look is active

    // Makes the car whole again: no hits, no decal, normal colour, no smoke, windows back.
    void ResetState();
    // The wreck's notice, explosion sound and vibration.
    void DestroyCarEffect();
    // Counts one hit of the given impact strength (what a contact with the player car does).
    void TakeHit(float impact);

  protected:
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
