#pragma once

#include <functional>
#include <string>

#include "platform/engine/Color.h"

namespace engine {
class Graphic;
class Material;
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

// Colour and alpha shortcuts for sprite renderers, UI graphics, materials and colour values, and the
// rich-text colour tag. Each setter returns the colour the target has afterwards.
class ColorExtend {
  public:
    // A colour for every number from 0 to 1.
    using Gradient = std::function<engine::Color(float t)>;

    // The target's colour.
    static engine::Color GetColor(const engine::SpriteRenderer& renderer);
    static engine::Color GetColor(const engine::Graphic& graphic);
    static engine::Color GetColor(const engine::Material& material);
    // Sets the target's colour.
    static engine::Color SetColor(engine::SpriteRenderer& renderer, const engine::Color& color);
    static engine::Color SetColor(engine::Graphic& graphic, const engine::Color& color);
    static engine::Color SetColor(engine::Material& material, const engine::Color& color);
    // Sets the colour of the renderer's shared material: every renderer sharing it changes.
    static engine::Color SetColor(engine::MeshRenderer& renderer, const engine::Color& color);
    // Replaces the alpha of the target's colour, keeping r, g and b.
    static engine::Color SetAlpha(engine::SpriteRenderer& renderer, float alpha);
    static engine::Color SetAlpha(engine::Graphic& graphic, float alpha);
    static engine::Color SetAlpha(engine::Material& material, float alpha);
    // Replaces the alpha on the renderer's own copy of its material (made on first use).
    static engine::Color SetAlpha(engine::MeshRenderer& renderer, float alpha);
    // Runs the renderer's own material colour through a gradient from from to to over duration seconds of
    // game time; returns the colour at from, set at once.
    static engine::Color DOColor(engine::MeshRenderer& renderer, const Gradient& gradient, float duration = 1,
                                 float from = 0, float to = 1);
    // The colour with alpha / 255 (unclamped), or 1 for a negative alpha.
    static engine::Color SetAlpha(engine::Color color, int alpha = -1);
    // The colour with alpha, or 1 for a negative alpha.
    static engine::Color SetAlpha(engine::Color color, float alpha);
    // RRGGBBAA in upper-case hexadecimal, with alpha / 255 as the alpha; "#BE0A00" (and a logged error)
    // for a colour that cannot be written, such as one with a channel that is not a number.
    static std::string ConverterColor(const engine::Color& color, int alpha = 255);
    // str inside a rich-text colour tag of the colour, always fully opaque.
    static std::string ConvertStringColor(const std::string& str, const engine::Color& color);
};
