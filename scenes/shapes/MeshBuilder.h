#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Vector3.h"

namespace engine {
class Mesh;
}

// Gathers flat pieces into one mesh, so thousands of lane markings or road stretches are one object to
// draw and, for the ground, one triangle mesh to collide with.
class MeshBuilder {
  public:
    // A flat rectangle at height y: centre, the unit direction of its length, its length and width.
    void AddStrip(const engine::Vector3& centre, const engine::Vector3& along, float length, float width,
                  float y);
    // A flat quad from four corners in order round it (seen from above, clockwise).
    void AddQuad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                 const engine::Vector3& d);
    // A box of a centre and size, axis-aligned, all six faces.
    void AddBox(const engine::Vector3& centre, const engine::Vector3& size);

    bool empty() const { return indices_.empty(); }
    const std::vector<engine::Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // The gathered pieces as a mesh of that name.
    std::shared_ptr<engine::Mesh> Build(const std::string& name) const;

  private:
    std::vector<engine::Vector3> vertices_;
    std::vector<int> indices_;
};
