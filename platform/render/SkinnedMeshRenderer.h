#pragma once

#include <memory>
#include <vector>

#include "Mesh.h"
#include "Renderer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace engine {

// Draws a mesh deformed by a skeleton (the driver's body pieces); holds its own mesh and bones.
class SkinnedMeshRenderer : public Renderer {
  public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // The bone transforms, in the mesh's bone order; a bone whose object was destroyed reads as nullptr.
    std::vector<Transform*> bones() const {
        std::vector<Transform*> out;
        out.reserve(bones_.size());
        for (const Handle<GameObject>& b : bones_) out.push_back(b ? &b->transform() : nullptr);
        return out;
    }
    void SetBones(const std::vector<Transform*>& bones) {
        bones_.clear();
        for (Transform* t : bones) bones_.emplace_back(t ? &t->gameObject() : nullptr);
    }
    // The bone the renderer's bounds follow (nullptr once its object is destroyed).
    Transform* rootBone() const {
        GameObject* go = rootBone_.get();
        return go ? &go->transform() : nullptr;
    }
    void SetRootBone(Transform* bone) { rootBone_ = bone ? &bone->gameObject() : nullptr; }

  private:
    std::shared_ptr<Mesh> mesh_;
    // Bones are other objects' transforms: held through their objects, which may go first.
    std::vector<Handle<GameObject>> bones_;
    Handle<GameObject> rootBone_;
};

}  // namespace engine
