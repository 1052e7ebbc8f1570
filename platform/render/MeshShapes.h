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
    // A lane marking lying in the x-z plane a hair above y = 0, centred on the origin along +z: dashes of
    // dash units with gaps of gap between them over length (a gap of 0 or less gives one solid line).
    // A new mesh each call; markings of one length can share it.
    static std::shared_ptr<Mesh> LaneMarking(float length, float width, float dash = 3, float gap = 3);
};

}  // namespace engine
