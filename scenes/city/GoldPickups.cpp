#include "scenes/city/GoldPickups.h"

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/city/CityLayout.h"
#include "scenes/shapes/ShapeBuilder.h"

namespace {

using engine::GameObject;
using engine::Vector3;

engine::ParticleSystem* Particles(ShapeBuilder& shapes, const char* name, engine::Transform* parent,
                                  const Vector3& at, float rate) {
    GameObject* go = shapes.Empty(name, parent, at);
    go->transform().SetLocalRotation(engine::Quaternion::Euler(-90, 0, 0));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->simulation().rateOverTime = rate;
    ps->simulation().startLifetime = 1;
    ps->simulation().startSpeed = 2;
    ps->simulation().startSize = 0.3f;
    ps->SetMaxParticles(48);
    return ps;
}

// A coin pick-up as the city's own are made: a trigger of radius 2.5, a white model with the gold
// emission, the taken burst, the glow and the hidden time holder.
CityAnchors::PickUp Coin(ShapeBuilder& shapes, engine::Transform* parent, const Vector3& at, int id) {
    CityAnchors::PickUp p;
    const std::string name = "Coin" + std::to_string(id);
    GameObject* go = shapes.Empty(name, parent, at);
    p.object = go;
    p.id = id;
    auto* col = go->AddComponent<engine::SphereCollider>();
    col->SetCenter({0, 1, 0});
    col->SetRadius(2.5f);
    col->SetTrigger(true);
    p.itemCol = col;
    auto mat = shapes.Material(name, engine::Color::white());
    mat->SetColor("_EmissionColor", {1, 0.8f, 0.1f});
    GameObject* model = shapes.Box("Item", &go->transform(), {0, 1.2f, 0}, {1.0f, 1.0f, 0.3f}, mat);
    model->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 45));
    p.item = model->GetComponent<engine::MeshRenderer>();
    p.particle = Particles(shapes, "Particle", &go->transform(), {0, 1, 0}, 0);
    p.particle->SetBursts({{0, 24, 1, 0.01f}});
    p.glow = Particles(shapes, "Glow", &go->transform(), {0, 0.1f, 0}, 8);
    GameObject* time = shapes.Empty("Time", &go->transform(), {0, 3, 0});
    time->SetActive(false);
    p.gbTime = time;
    return p;
}

}  // namespace

void GoldPickups::Fill(engine::Engine& engine, CityAnchors& city) {
    if (!city.collectItems || static_cast<int>(city.coins.size()) >= kTotal) return;
    const CityLayout layout;
    std::vector<Vector3> taken;
    for (const auto* kind : {&city.coins, &city.gems, &city.nitros, &city.fixPoints, &city.missionPoints})
        for (const CityAnchors::PickUp& p : *kind)
            if (p.object) taken.push_back(p.object->transform().position());
    for (engine::Transform* t : city.wordPos) taken.push_back(t->position());
    for (GameObject* pad : city.speedPads) taken.push_back(pad->transform().position());
    auto clear = [&taken](const Vector3& at) {
        for (const Vector3& p : taken)
            if (Vector3::Distance(p, at) < kClearance) return false;
        return true;
    };

    ShapeBuilder shapes(engine);
    engine::Transform* parent = &city.collectItems->transform();
    // Both directions of every grid stretch, stepping through them so the gold spreads over the whole grid.
    std::vector<CityLayout::Spot> candidates;
    constexpr int n = CityLayout::kStreets;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j + 1 < n; ++j) {
            candidates.push_back(
                layout.LaneSpot(CityLayout::Junction(i, j), CityLayout::Junction(i, j + 1), 0.5f));
            candidates.push_back(
                layout.LaneSpot(CityLayout::Junction(j + 1, i), CityLayout::Junction(j, i), 0.5f));
        }
    const std::size_t count = candidates.size();
    for (std::size_t step = 0; step < count && static_cast<int>(city.coins.size()) < kTotal; ++step) {
        const Vector3 at = candidates[(step * 37) % count].position;
        if (!clear(at)) continue;
        city.coins.push_back(Coin(shapes, parent, at, static_cast<int>(city.coins.size())));
        taken.push_back(at);
    }
}
