/*
 * Tops up the city's coin list to a fixed total by placing extra coins at the middle of grid
 * street lanes. Fill gathers the positions already in use from the anchors, takes lane spots from
 * a freshly built CityLayout, and adds a coin wherever a spot is clear. The anchors must therefore
 * be filled in beforehand, since whatever is missing from them is not avoided. New coins go under
 * the collectItems object and into city.coins.
 */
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
#include "scenes/city/PickUpModel.h"
#include "scenes/shapes/ShapeBuilder.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A coin pick-up as the city's own are made: a trigger of radius 2.5, a white model with the gold
// emission, the taken burst, the glow and the hidden time holder.
CityAnchors::PickUp Coin(ShapeBuilder& shapes, engine::Transform* parent, const Vector3& at, int id) {
    return PickUpModel::Build(shapes, parent, "Coin" + std::to_string(id), at, id, {1, 0.8f, 0.1f}, true);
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
    // Captures the list by reference, so coins added during the loop below also keep later ones at
    // a distance.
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
            // Northbound lane of a north-south stretch: i = 0, j = 0 gives x = -240 + 2 and z =
            // -210.
            candidates.push_back(
                layout.LaneSpot(CityLayout::Junction(i, j), CityLayout::Junction(i, j + 1), 0.5f));
            // Running from j + 1 to j makes this the westbound lane of an east-west stretch.
            candidates.push_back(
                layout.LaneSpot(CityLayout::Junction(j + 1, i), CityLayout::Junction(j, i), 0.5f));
        }
    const std::size_t count = candidates.size();
    // Ends early when the candidates run out, so the total is an upper limit and not a promise.
    for (std::size_t step = 0; step < count && static_cast<int>(city.coins.size()) < kTotal; ++step) {
        // 37 shares no factor with the 144 candidates (9 x 8 x 2), so each is tried exactly once,
        // in the order 0, 37, 74, 111, 4 and so on. A changed grid size needs this checked again.
        const Vector3 at = candidates[(step * 37) % count].position;
        if (!clear(at)) continue;
        // The id is the coin's index in city.coins, read before the list grows.
        city.coins.push_back(Coin(shapes, parent, at, static_cast<int>(city.coins.size())));
        taken.push_back(at);
    }
}
