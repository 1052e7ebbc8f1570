/*
 * Replaces a mesh's index list once every index is checked.
 */
#include "Mesh.h"

namespace engine {

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) return false;
    // Set the vertices first: without them only an empty list passes.
    for (int i : triangles)
        if (i < 0 || i >= vertexCount()) return false;
    triangles_ = std::move(triangles);
    ++version_;
    return true;
}

}  // namespace engine
