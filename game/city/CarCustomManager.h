#pragma once

#include <vector>

#include "game/data/GameEnums.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Renderer;
}

class CustomWheel;

// A car's cosmetics: when enabled it puts on the car's equipped tyres, brake discs, rims, skin, paint and
// smoke colour; the garage's customisation preview applies single items through CustomCar.
class CarCustomManager : public engine::Component {
  public:
    // The material inputs of the body's decal.
    static constexpr const char* kUseDecal = "_UseDecal";
    static constexpr const char* kDecalTexture = "_DecalText_01";

    int id = 0;                                         // the car id in the save record and catalogue
    std::vector<engine::Handle<CustomWheel>> wheels;    // the wheels' cosmetic parts
    engine::Handle<engine::Renderer> bodyMesh;          // the body; its shared material has colour and decal
    engine::Color smokecolor = engine::Color::white();  // the car's tyre-smoke colour

    // Applies one cosmetic item; an id absent from its list changes nothing.
    void CustomCar(ItemType itemType, int itemId);

  protected:
    void OnEnable() override;
};
