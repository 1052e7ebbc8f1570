#pragma once

#include <memory>

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class Renderer;
}  // namespace engine

// One wheel's cosmetic parts: the brake disc, the calliper, the tyre and the rim.
class CustomWheel : public engine::Component {
  public:
    engine::Handle<engine::Renderer> dishBrake;  // the brake disc
    engine::Handle<engine::Renderer> brake;      // the calliper
    engine::Handle<engine::Renderer> tire;       // the tyre
    engine::Handle<engine::Renderer> rim;        // the rim
    engine::Handle<engine::MeshFilter> rimMesh;  // holds the rim's mesh

    // Puts a material (and for a rim its mesh) on the part of that kind; other kinds change nothing.
    void CustomWheels(ItemType itemType, std::shared_ptr<engine::Material> material,
                      std::shared_ptr<engine::Mesh> mesh);
};
