#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Texture.h"

namespace engine {

// One corner of painted geometry: a position (screen pixels for the UI, world units in the scene), a
// texture coordinate and a tint.
struct PaintVertex {
    float x = 0, y = 0, z = 0;
    float u = 0, v = 0;
    float r = 1, g = 1, b = 1, a = 1;
};

// A rectangle of the painted coordinates (screen pixels) outside which a batch leaves the picture as it
// is: a scrolling list's window. Off: no clipping.
struct PaintClip {
    bool on = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const PaintClip&) const = default;
};

// A stretch of triangles drawn with one texture (nullptr: plain white) inside one clip.
struct PaintBatch {
    std::shared_ptr<Texture> texture;
    int first = 0;  // first vertex
    int count = 0;  // vertices, three per triangle
    PaintClip clip;
};

// Textured, tinted triangles in drawing order, grouped into batches wherever neighbours share a texture:
// what the UI, sprites, lines and particles turn into before one upload and a few draws.
class PaintList {
  public:
    // Adds one triangle.
    void AddTriangle(const std::shared_ptr<Texture>& texture, const PaintVertex& a, const PaintVertex& b,
                     const PaintVertex& c);
    // Adds a quad of corners a, b, c, d in order round its edge.
    void AddQuad(const std::shared_ptr<Texture>& texture, const PaintVertex& a, const PaintVertex& b,
                 const PaintVertex& c, const PaintVertex& d);
    const std::vector<PaintVertex>& vertices() const { return vertices_; }
    const std::vector<PaintBatch>& batches() const { return batches_; }
    bool empty() const { return vertices_.empty(); }
    void Clear();
    // The clip of what is added from now on.
    const PaintClip& clip() const { return clip_; }
    void SetClip(const PaintClip& clip) { clip_ = clip; }

    // A vertex at a position with a texture coordinate and a colour.
    static PaintVertex Vertex(const Vector3& p, float u, float v, const Color& c) {
        return {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a};
    }

  private:
    void Open(const std::shared_ptr<Texture>& texture);
    std::vector<PaintVertex> vertices_;
    std::vector<PaintBatch> batches_;
    PaintClip clip_;
};

}  // namespace engine
