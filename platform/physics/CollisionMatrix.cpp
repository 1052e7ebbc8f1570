/*
 * Stores one 32-bit row per layer, where a set bit marks a layer it collides with. Both rows of a
 * pair change together, so the order of the two arguments does not matter.
 */
#include "platform/physics/CollisionMatrix.h"

#include <array>

namespace engine {

namespace {
std::array<std::uint32_t, CollisionMatrix::kLayerCount>& Rows() {
    static std::array<std::uint32_t, CollisionMatrix::kLayerCount> rows = [] {
        std::array<std::uint32_t, CollisionMatrix::kLayerCount> r{};
        r.fill(0xFFFFFFFFu);
        return r;
    }();
    return rows;
}
bool Valid(int layer) {
    return layer >= 0 && layer < CollisionMatrix::kLayerCount;
}
}  // namespace

void CollisionMatrix::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    auto& rows = Rows();
    if (ignore) {
        // For layers 3 and 5, row 3 loses bit 5 (0x20) and row 5 loses bit 3 (0x08).
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    } else {
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    }
}

bool CollisionMatrix::GetIgnoreLayerCollision(int a, int b) {
    // A layer out of range counts as colliding.
    if (!Valid(a) || !Valid(b)) return false;
    return (Rows()[a] & (1u << b)) == 0;
}

std::uint32_t CollisionMatrix::CollisionMaskOf(int layer) {
    return Valid(layer) ? Rows()[layer] : 0xFFFFFFFFu;
}

void CollisionMatrix::Reset() {
    Rows().fill(0xFFFFFFFFu);
}

}  // namespace engine
