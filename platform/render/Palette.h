#pragma once

#include <memory>

#include "Material.h"
#include "platform/engine/Color.h"

namespace engine {

// Flat colours for a game drawn without art: named colours for the city's surfaces, a distinct colour per
// index (car templates, wardrobe pieces, pick-up kinds) and one shared material per colour, so everything
// of one colour draws in one instanced batch. Palette materials cull back faces ("_Cull" 2): the shapes of
// MeshShapes are closed or meant to be seen from their front.
class Palette {
  public:
    // Colour number index of an endless sequence in which neighbours differ clearly in hue and every
    // colour is bright enough to read on asphalt. Negative indexes count like positive ones.
    static Color Distinct(int index);
    // The shared lit material of a colour (the same pointer for the same colour); emission adds a glow.
    static std::shared_ptr<Material> MaterialFor(const Color& color, const Color& emission = Color::black());
    // The shared unlit material of a colour (drawn at its colour whatever the light).
    static std::shared_ptr<Material> UnlitFor(const Color& color);

    // The city's surfaces.
    static constexpr Color Asphalt() { return {0.22f, 0.23f, 0.25f, 1}; }
    static constexpr Color LaneWhite() { return {0.92f, 0.92f, 0.88f, 1}; }
    static constexpr Color LaneYellow() { return {0.96f, 0.78f, 0.16f, 1}; }
    static constexpr Color Sidewalk() { return {0.62f, 0.6f, 0.56f, 1}; }
    static constexpr Color Grass() { return {0.3f, 0.55f, 0.25f, 1}; }
    static constexpr Color Sky() { return {0.53f, 0.72f, 0.9f, 1}; }
    static constexpr Color Glass() { return {0.35f, 0.5f, 0.62f, 1}; }
    static constexpr Color Tyre() { return {0.08f, 0.08f, 0.09f, 1}; }
};

}  // namespace engine
