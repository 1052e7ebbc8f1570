#pragma once

namespace engine {

// A rectangle of whole pixels; (x, y) is its bottom-left corner, as in texture coordinates.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

}  // namespace engine
