#pragma once

#include <memory>

#include "Mesh.h"

namespace engine {

// The simple shapes the game is drawn with (there are no modelled assets): each call returns a mesh
// shared by every caller, so renderers holding it batch together. Shapes are centred on the origin with
// a size of one unit along each axis unless said otherwise.
class MeshShapes {
  public:
    // A cube with separate vertices per face, so its faces light flat.
    static std::shared_ptr<Mesh> Box();
    // An upright cylinder (axis along y) of diameter 1 and height 1 with flat caps.
    static std::shared_ptr<Mesh> Cylinder();
    // A square in the x-z plane facing up (ground patches, lane markings, pads).
    static std::shared_ptr<Mesh> Plane();
    // A square in the x-y plane facing -z, the way a camera looks at it (signs, billboards).
    static std::shared_ptr<Mesh> Quad();
};

}  // namespace engine
