#pragma once

#include <memory>
#include <vector>

#include "Mesh.h"
#include "Renderer.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace engine {

// Draws a mesh deformed by a skeleton (the driver's body pieces); holds its own mesh and bones.
class SkinnedMeshRenderer : public Renderer {
  public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // The bone transforms, in the mesh's bone order.
    const std::vector<Transform*>& bones() const { return bones_; }
    void SetBones(std::vector<Transform*> bones) { bones_ = std::move(bones); }
    // The bone the renderer's bounds follow.
    Transform* rootBone() const { return rootBone_; }
    void SetRootBone(Transform* bone) { rootBone_ = bone; }

  private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Transform*> bones_;
    Transform* rootBone_ = nullptr;
};

}  // namespace engine
