/*
 * Builds simple meshes in code: each shape fills three local lists with vertices, texture
 * coordinates and indices, and Make moves them into a Mesh. Flat faces go through AddQuad, while
 * the cylinder writes its own indices. The fixed shapes are built on first use and kept, but
 * LaneMarking builds a new mesh from its arguments on each call.
 */
#include "MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

std::shared_ptr<Mesh> Make(const char* name, std::vector<Vector3> v, std::vector<Vector2> uv,
                           std::vector<int> tris) {
    auto m = std::make_shared<Mesh>(name);
    m->SetVertices(std::move(v));
    m->SetUV(std::move(uv));
    // Has to follow SetVertices, because indices are checked against the vertices present; a
    // rejected list would leave the mesh without triangles.
    m->SetTriangles(std::move(tris));
    return m;
}

// Adds a quad a-b-c-d: lower right, lower left, upper left, upper right as seen from its front (clockwise
// on screen, the front in this left-handed world), so textures read the right way round.
void AddQuad(std::vector<Vector3>& v, std::vector<Vector2>& uv, std::vector<int>& t, Vector3 a, Vector3 b,
             Vector3 c, Vector3 d) {
    // Read before the insert, so it is the index of corner a: a second quad has base 4 and adds 4,
    // 5, 6 and 4, 6, 7.
    int base = static_cast<int>(v.size());
    v.insert(v.end(), {a, b, c, d});
    uv.insert(uv.end(), {{1, 0}, {0, 0}, {0, 1}, {1, 1}});
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

std::shared_ptr<Mesh> MeshShapes::Box() {
    // Every caller gets this same object, so changing it changes all boxes; the other fixed shapes
    // work alike.
    static const std::shared_ptr<Mesh> box = [] {
        std::vector<Vector3> v;
        std::vector<Vector2> uv;
        std::vector<int> t;
        const float h = 0.5f;
        AddQuad(v, uv, t, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +z
        AddQuad(v, uv, t, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -z
        AddQuad(v, uv, t, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +x
        AddQuad(v, uv, t, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -x
        AddQuad(v, uv, t, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // +y
        AddQuad(v, uv, t, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // -y
        return Make("Box", std::move(v), std::move(uv), std::move(t));
    }();
    return box;
}

std::shared_ptr<Mesh> MeshShapes::Cylinder() {
    static const std::shared_ptr<Mesh> cylinder = [] {
        constexpr int kSides = 16;
        std::vector<Vector3> v;
        std::vector<Vector2> uv;
        std::vector<int> t;
        auto ring = [](int i, float y) {
            float a = 2 * std::numbers::pi_v<float> * i / kSides;
            return Vector3{0.5f * std::cos(a), y, 0.5f * std::sin(a)};
        };
        // Side: shared vertices around, so it shades round.
        for (int i = 0; i <= kSides; ++i) {
            // Runs to kSides inclusive, giving 17 pairs: the last lies where the first does but
            // has u = 1 instead of 0, so the texture doesn't run backwards across the seam.
            v.push_back(ring(i, -0.5f));
            v.push_back(ring(i, 0.5f));
            uv.push_back({static_cast<float>(i) / kSides, 0});
            uv.push_back({static_cast<float>(i) / kSides, 1});
        }
        for (int i = 0; i < kSides; ++i) {
            // Pair i has its bottom at 2i and its top at 2i + 1, so side 0 uses vertices 0 to 3
            // and side 15 uses 30 to 33.
            int b = 2 * i;
            t.insert(t.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
        // Caps: their own vertices, so they light flat.
        for (float y : {0.5f, -0.5f}) {
            // The centre comes first and its ring follows: the top cap starts at 34, the bottom
            // one at 51.
            int centre = static_cast<int>(v.size());
            v.push_back({0, y, 0});
            uv.push_back({0.5f, 0.5f});
            for (int i = 0; i < kSides; ++i) {
                Vector3 p = ring(i, y);
                v.push_back(p);
                // Moves x and z from -0.5..0.5 to 0..1, which cuts a disc out of the texture.
                uv.push_back({p.x + 0.5f, p.z + 0.5f});
            }
            for (int i = 0; i < kSides; ++i) {
                // The modulo closes the ring: for i = 15, b is centre + 1 again.
                int a = centre + 1 + i, b = centre + 1 + (i + 1) % kSides;
                // The ring runs the other way round when seen from below, so the caps need
                // opposite orders to both face outwards.
                if (y > 0)
                    t.insert(t.end(), {centre, b, a});
                else
                    t.insert(t.end(), {centre, a, b});
            }
        }
        return Make("Cylinder", std::move(v), std::move(uv), std::move(t));
    }();
    return cylinder;
}

std::shared_ptr<Mesh> MeshShapes::Plane() {
    static const std::shared_ptr<Mesh> plane = [] {
        std::vector<Vector3> v;
        std::vector<Vector2> uv;
        std::vector<int> t;
        AddQuad(v, uv, t, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f});
        return Make("Plane", std::move(v), std::move(uv), std::move(t));
    }();
    return plane;
}

std::shared_ptr<Mesh> MeshShapes::Quad() {
    static const std::shared_ptr<Mesh> quad = [] {
        std::vector<Vector3> v;
        std::vector<Vector2> uv;
        std::vector<int> t;
        AddQuad(v, uv, t, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0});
        return Make("Quad", std::move(v), std::move(uv), std::move(t));
    }();
    return quad;
}

std::shared_ptr<Mesh> MeshShapes::LaneMarking(float length, float width, float dash, float gap) {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<int> t;
    const float h = width * 0.5f, y = 0.01f;
    length = std::max(0.0f, length);
    // A solid line is a single dash as long as the marking.
    if (gap <= 0 || dash <= 0) dash = length, gap = 0;
    // Dashes are laid out from the middle, so a marking looks the same from both ends.
    const float period = dash + gap;
    // The last dash needs no gap after it, hence length + gap: length 9 with dash 3 and gap 3
    // gives 12 / 6 = 2 dashes. Only whole dashes count, so a length of 2 gives an empty mesh, and
    // a period of 0 is never divided by.
    const int count = period > 0 ? static_cast<int>((length + gap) / period) : 0;
    // Two such dashes span 2 * 6 - 3 = 9, so they start at -4.5 and cover -4.5..-1.5 and 1.5..4.5;
    // any leftover length is split between the ends.
    float start = -(count * period - gap) * 0.5f;
    for (int i = 0; i < count; ++i) {
        float z0 = start + i * period, z1 = z0 + dash;
        AddQuad(v, uv, t, {-h, y, z0}, {h, y, z0}, {h, y, z1}, {-h, y, z1});
    }
    return Make("LaneMarking", std::move(v), std::move(uv), std::move(t));
}

}  // namespace engine
