/*
 * Builds a Bullet shape from vertices and index triples, either the triangles themselves or the
 * convex hull of the vertices. Scale is multiplied into the points, so the shape itself stays
 * unscaled.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale, bool dynamic) const {
    const bool useHull = convex_ || dynamic;
    if (dynamic && !convex_)
        Log::Warning("MeshCollider on " + gameObject().name() + " moves with a body; using its convex hull");
    // With fewer than three indices there is no triangle to build, so the hull is used even for a
    // static mesh.
    if (useHull || indices_.size() < 3) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : vertices_)
            hull->addPoint(btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z), false);
        if (vertices_.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        return hull;
    }
    // The triangle shape only points to this data. The world frees the old shape before calling
    // here, which is why the old data can be replaced.
    triangles_ = std::make_unique<btTriangleMesh>();
    auto vertex = [&](int i) {
        const Vector3& v =
            (i >= 0 && i < static_cast<int>(vertices_.size())) ? vertices_[i] : Vector3::zero();
        return btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z);
    };
    // Indices left over after the last full triple are ignored.
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3)
        triangles_->addTriangle(vertex(indices_[t]), vertex(indices_[t + 1]), vertex(indices_[t + 2]));
    return std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
}

}  // namespace engine
