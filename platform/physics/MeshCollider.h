#pragma once

#include <vector>

#include "platform/physics/Collider.h"

class btTriangleMesh;

namespace engine {

// A collider from a triangle mesh. Non-convex meshes are for static scenery (roads, buildings); a convex
// one (the hull of the vertices) can also ride on a moving body.
class MeshCollider : public Collider {
  public:
    MeshCollider();
    ~MeshCollider() override;

    // Sets the mesh: vertices in local space and three indices per triangle.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // Use the convex hull of the vertices instead of the triangles.
    bool convex() const { return convex_; }
    void SetConvex(bool convex);
    bool IsTriangleMesh() const override { return !convex_; }

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool dynamic) const override;

  private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    bool convex_ = false;
    mutable std::unique_ptr<btTriangleMesh> triangles_;  // kept alive for the triangle shape that uses it
};

}  // namespace engine
