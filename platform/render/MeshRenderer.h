#pragma once

#include "Renderer.h"

namespace engine {

// Draws the mesh of the object's MeshFilter with its materials.
class MeshRenderer : public Renderer {
  public:
    // Whether the mesh casts shadows and receives them.
    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool on) { castShadows_ = on; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool on) { receiveShadows_ = on; }

  private:
    bool castShadows_ = true;
    bool receiveShadows_ = true;
};

}  // namespace engine
