/*
 * Assembles one pick-up as a small object tree and returns pointers to the pieces that game code
 * later drives. The root carries the trigger; the tilted box, the particle systems and the time
 * holder are its children, so moving the root moves them all. Both effects come from one helper
 * and differ in emission rate and burst.
 */
#include "scenes/city/PickUpModel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// The rate decides the use: 0 leaves emission to a burst set by the caller, while a positive rate
// emits steadily.
engine::ParticleSystem* Particles(ShapeBuilder& shapes, const char* name, Transform* parent,
                                  const Vector3& at, float rate) {
    GameObject* go = shapes.Empty(name, parent, at);
    go->transform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));  // emit upwards
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->simulation().rateOverTime = rate;
    ps->simulation().startLifetime = 1;
    ps->simulation().startSpeed = 2;
    ps->simulation().startSize = 0.3f;
    // Ample for both uses: the burst is 24 particles, and a rate of 8 with a lifetime of 1 keeps
    // about 8 alive.
    ps->SetMaxParticles(48);
    return ps;
}

}  // namespace

CityAnchors::PickUp PickUpModel::Build(ShapeBuilder& shapes, Transform* parent, const std::string& name,
                                       const Vector3& at, int id, const engine::Color& accent, bool glow) {
    CityAnchors::PickUp p;
    GameObject* go = shapes.Empty(name, parent, at);
    p.object = go;
    p.id = id;
    auto* col = go->AddComponent<engine::SphereCollider>();
    col->SetCenter({0, 1, 0});
    col->SetRadius(2.5f);
    col->SetTrigger(true);
    p.itemCol = col;
    // The model's own material: white (its state colour, set by the pick-up), the kind's colour as its
    // emission.
    auto mat = shapes.Material(name, engine::Color::white());
    mat->SetColor("_EmissionColor", accent);
    GameObject* model = shapes.Box("Item", &go->transform(), {0, 1.2f, 0}, {1.0f, 1.0f, 0.3f}, mat);
    // Stands the square on a corner. Its half diagonal is about 0.71, so from a centre at 1.2 the
    // lowest point clears the ground by about 0.49.
    model->transform().SetLocalRotation(Quaternion::Euler(0, 0, 45));
    p.item = model->GetComponent<engine::MeshRenderer>();
    p.particle = Particles(shapes, "Particle", &go->transform(), {0, 1, 0}, 0);
    p.particle->SetBursts({{0, 24, 1, 0.01f}});
    // Without glow, p.glow keeps its default from CityAnchors::PickUp.
    if (glow) p.glow = Particles(shapes, "Glow", &go->transform(), {0, 0.1f, 0}, 8);
    GameObject* time = shapes.Empty("Time", &go->transform(), {0, 3, 0});
    time->SetActive(false);
    p.gbTime = time;
    return p;
}
