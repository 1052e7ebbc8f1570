/*
 * Collects quads in two growing lists and copies them into a mesh on Build. Strips and boxes are
 * both reduced to AddQuad, which alone decides how corners become triangles.
 */
#include "scenes/shapes/MeshBuilder.h"

#include "platform/render/Mesh.h"

void MeshBuilder::AddQuad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                          const engine::Vector3& d) {
    // Indices count from the vertices already present: the second quad has base 4 and adds 4, 5, 6
    // and 4, 6, 7.
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c, d});
    // Wound so the face points up for corners given clockwise from above.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Expects along to be a horizontal unit vector, and y replaces the centre's height. Facing north
// (0, 0, 1), right is (1, 0, 0), so the corners run clockwise from above and the strip faces up.
void MeshBuilder::AddStrip(const engine::Vector3& centre, const engine::Vector3& along, float length,
                           float width, float y) {
    const engine::Vector3 u = along * (length / 2);
    const engine::Vector3 r = engine::Vector3(along.z, 0, -along.x) * (width / 2);
    engine::Vector3 c = centre;
    c.y = y;
    AddQuad(c - u - r, c + u - r, c + u + r, c - u + r);
}

// Each face lists its corners clockwise as seen from outside; reversing one would turn that face
// inwards.
void MeshBuilder::AddBox(const engine::Vector3& c, const engine::Vector3& s) {
    const float x0 = c.x - s.x / 2, x1 = c.x + s.x / 2;
    const float y0 = c.y - s.y / 2, y1 = c.y + s.y / 2;
    const float z0 = c.z - s.z / 2, z1 = c.z + s.z / 2;
    AddQuad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0});  // top
    AddQuad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});  // bottom
    AddQuad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1});  // north
    AddQuad({x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0});  // south
    AddQuad({x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1});  // east
    AddQuad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0});  // west
}

// The builder keeps its quads, so a second Build returns a separate mesh with the same content
// plus anything added since.
std::shared_ptr<engine::Mesh> MeshBuilder::Build(const std::string& name) const {
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices(vertices_);
    mesh->SetTriangles(indices_);
    return mesh;
}
