/*
 * Builds the shared unit meshes on first use and computes the wedge's corners and triangles for
 * any size. Each public shape getter holds its mesh in a function-local static, so later calls
 * return the same object and a change to that mesh would reach every holder. The helpers above
 * them only make vertex and index lists, which MakeMesh moves into a new mesh.
 */
#include "scenes/shapes/MeshLibrary.h"

#include <cmath>

#include "platform/render/Mesh.h"

namespace {

std::shared_ptr<engine::Mesh> MakeMesh(const char* name, std::vector<engine::Vector3> vertices,
                                       std::vector<int> triangles) {
    // The lists arrive by value and are moved on. The triangles index into the vertices, so the
    // vertices are set first.
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// Six faces of four corners each, so every face keeps its own flat edges.
std::shared_ptr<engine::Mesh> MakeBox() {
    using engine::Vector3;
    // Half the side, so corners at -0.5 and 0.5 give a cube of side 1.
    const float h = 0.5f;
    std::vector<Vector3> v;
    std::vector<int> t;
    auto face = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        // Taken before the corners are added, so it is the index of this face's first one: the
        // second face has base 4 and triangles 4,5,6 and 4,6,7. Corners must be given in order
        // round the face, or the two triangles would not fill it.
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {a, b, c, d});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    face({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // front (+z)
    face({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // back
    face({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // top
    face({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // bottom
    face({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // right
    face({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // left
    return MakeMesh("Box", std::move(v), std::move(t));
}

std::shared_ptr<engine::Mesh> MakeCylinder() {
    using engine::Vector3;
    constexpr int kSides = 16;
    constexpr float kPi = 3.14159265f;
    std::vector<Vector3> v;
    std::vector<int> t;
    // Two cap centres, then a ring on each side.
    v.push_back({-0.5f, 0, 0});
    v.push_back({0.5f, 0, 0});
    for (int i = 0; i < kSides; ++i) {
        const float a = 2 * kPi * i / kSides;
        const float y = 0.5f * std::sin(a), z = 0.5f * std::cos(a);
        v.push_back({-0.5f, y, z});
        v.push_back({0.5f, y, z});
    }
    for (int i = 0; i < kSides; ++i) {
        // Ring vertices start at 2, after the cap centres, in left-right pairs. The modulo closes
        // the ring: for i = 15, l0 is 32 and l1 wraps to 2.
        const int l0 = 2 + 2 * i, r0 = l0 + 1;
        const int l1 = 2 + 2 * ((i + 1) % kSides), r1 = l1 + 1;
        t.insert(t.end(), {0, l1, l0});               // left cap
        t.insert(t.end(), {1, r0, r1});               // right cap
        t.insert(t.end(), {l0, l1, r1, l0, r1, r0});  // side
    }
    return MakeMesh("Cylinder", std::move(v), std::move(t));
}

}  // namespace

std::shared_ptr<engine::Mesh> MeshLibrary::Box() {
    static const std::shared_ptr<engine::Mesh> mesh = MakeBox();
    return mesh;
}

std::shared_ptr<engine::Mesh> MeshLibrary::Cylinder() {
    static const std::shared_ptr<engine::Mesh> mesh = MakeCylinder();
    return mesh;
}

std::shared_ptr<engine::Mesh> MeshLibrary::Quad() {
    static const std::shared_ptr<engine::Mesh> mesh = MakeMesh(
        "Quad", {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}}, {0, 2, 1, 0, 3, 2});
    return mesh;
}

// Replaces whatever both vectors held. Width and length are halved about the origin but height
// starts at 0: size (4, 2, 10) spans x -2 to 2, y 0 to 2 and z -5 to 5.
void MeshLibrary::WedgeTriangles(const engine::Vector3& size, std::vector<engine::Vector3>& vertices,
                                 std::vector<int>& indices) {
    const float x = size.x / 2, z = size.z / 2, y = size.y;
    // 0-3 the floor, 4-5 the high edge at the far end.
    vertices = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {-x, y, z}, {x, y, z}};
    indices = {
        0, 4, 5, 0, 5, 1,  // the slope, facing up and back
        3, 2, 5, 3, 5, 4,  // the far wall
        0, 1, 2, 0, 2, 3,  // the floor
        0, 3, 4,           // the left side
        1, 5, 2,           // the right side
    };
}

std::shared_ptr<engine::Mesh> MeshLibrary::Wedge() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        std::vector<engine::Vector3> v;
        std::vector<int> t;
        WedgeTriangles({1, 1, 1}, v, t);
        return MakeMesh("Wedge", std::move(v), std::move(t));
    }();
    return mesh;
}
