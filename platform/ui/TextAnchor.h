#pragma once

namespace engine {

// Where content sits in a box: the nine anchors, upper row first. Layout groups and labels share it, and
// their numbers are stable so stored values can be used directly as an alignment.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// Horizontal share of an anchor: 0 left, 0.5 centre, 1 right.
constexpr float AnchorX(TextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
// Vertical share of an anchor measured from the top: 0 upper, 0.5 middle, 1 lower.
constexpr float AnchorFromTop(TextAnchor a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

}  // namespace engine
