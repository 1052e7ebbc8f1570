#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Vector3.h"

namespace engine {
class Mesh;
}

// The few simple shapes every scene draws with, made once and shared (a renderer swaps the mesh it
// holds, it never edits one). Unit sizes: objects get their size from their transform's scale.
class MeshLibrary {
  public:
    MeshLibrary() = delete;

    // A cube of side 1 centred on the origin.
    static std::shared_ptr<engine::Mesh> Box();
    // A cylinder of diameter 1 and height 1 along the x axis (a wheel's axle), centred on the origin.
    static std::shared_ptr<engine::Mesh> Cylinder();
    // A square of side 1 in the x-z plane facing up, centred on the origin (markings, pads, water).
    static std::shared_ptr<engine::Mesh> Quad();
    // A ramp of side 1: the floor from z -0.5 to 0.5, rising from height 0 at the near end to 1 at the
    // far end (x -0.5 to 0.5).
    static std::shared_ptr<engine::Mesh> Wedge();
    // The ramp's triangles for a collider, scaled to size (x width, y height, z length).
    static void WedgeTriangles(const engine::Vector3& size, std::vector<engine::Vector3>& vertices,
                               std::vector<int>& indices);
};
