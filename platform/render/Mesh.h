#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace engine {

// Geometry a renderer draws: vertices, texture coordinates and triangle indices. Shared by every filter
// and skinned renderer that holds it.
class Mesh {
  public:
    explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> v) {
        vertices_ = std::move(v);
        ++version_;
    }
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv) {
        uv_ = std::move(uv);
        ++version_;
    }
    const std::vector<int>& triangles() const { return triangles_; }
    // Sets the index list; false (and nothing changed) when it is not whole triangles or points past the
    // vertices.
    bool SetTriangles(std::vector<int> triangles);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // Counts changes to the geometry; a renderer uploads the mesh again when it changed.
    unsigned version() const { return version_; }

  private:
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
    unsigned version_ = 0;
};

}  // namespace engine
