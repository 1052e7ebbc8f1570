#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Color.h"

namespace engine {

// One 8-bit RGBA pixel, the storage unit of textures and render targets.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}

    // The nearest 8-bit pixel of a float colour, channels clamped to [0, 1].
    static Color32 From(const Color& c) {
        auto q = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    // The float colour of this pixel.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
