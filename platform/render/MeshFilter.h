#pragma once

#include <memory>

#include "Mesh.h"
#include "platform/engine/Component.h"

namespace engine {

// Holds the mesh that the mesh renderer on the same object draws.
class MeshFilter : public Component {
  public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
