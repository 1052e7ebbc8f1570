#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class CarController;
class DetachablePart;
class GameObject;
class ParticleSystem;
class WheelCollider;
struct Collision;
}  // namespace engine

// A car's health: collision damage in stages (windows, then body parts, then a break-down with the wheels
// off), stored per car. Health is read on the car's first frame and stored when the component is disabled.
class CarHP : public engine::Component {
  public:
    // The impact strength of a contact: |impulse| / 10000, times the other body's mass / 1000 when it has
    // one.
    static float ImpactStrength(const engine::Collision& collision);
    // The health a hit costs: against traffic, and against anything else (police add their own on top).
    static int TrafficDamage(float impact);
    static int OtherDamage(float impact);
    static int PoliceDamage(float impact);

    int hp = 100;                                                     // 0..100
    engine::Handle<engine::CarController> carController;              // the car
    std::vector<engine::Handle<engine::DetachablePart>> detachParts;  // the first three break off in stages
    std::vector<engine::Handle<engine::WheelCollider>> detachWheel;   // dropped at a break-down
    engine::Handle<engine::GameObject> glass;                         // the intact windows
    std::vector<engine::Handle<engine::ParticleSystem>> glassPar;     // shattering glass
    engine::Handle<engine::ParticleSystem> exploVFX;                  // explosion
    engine::Handle<engine::ParticleSystem> fireVFX;                   // fire

    // Shows the stored health on a car just spawned, without the effects of a hit.
    void CarStatus();
    // Applies the damage stages after a hit.
    void BreakCarState();
    // True once the car has broken down (health 0).
    bool isBroken() const { return hp <= 0; }
    // Opens what a break-down opens: the fail flow in the bank chase, else the fine or crash popup.
    void ShowBreakDownFlow();

  protected:
    void Start() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    int CarId() const;
    void BreakDown(bool explode);
    bool Shown(const engine::Handle<engine::GameObject>& go) const;
    bool PartShown(std::size_t index) const;
    bool loaded_ = false;  // the stored health has been read, so storing it back cannot lose it
};
