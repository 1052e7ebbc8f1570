/*
 * Vertices go into one array in drawing order, and the last batch grows until the texture or clip
 * changes.
 */
#include "PaintList.h"

namespace engine {

void PaintList::Open(const std::shared_ptr<Texture>& texture) {
    // Only the last batch is compared, so textures A, B, A make three batches; joining the two A
    // runs would change what covers what.
    if (batches_.empty() || batches_.back().texture != texture || !(batches_.back().clip == clip_))
        batches_.push_back({texture, static_cast<int>(vertices_.size()), 0, clip_});
}

void PaintList::AddTriangle(const std::shared_ptr<Texture>& texture, const PaintVertex& a,
                            const PaintVertex& b, const PaintVertex& c) {
    Open(texture);
    vertices_.insert(vertices_.end(), {a, b, c});
    batches_.back().count += 3;
}

void PaintList::AddQuad(const std::shared_ptr<Texture>& texture, const PaintVertex& a, const PaintVertex& b,
                        const PaintVertex& c, const PaintVertex& d) {
    Open(texture);
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    batches_.back().count += 6;
}

void PaintList::Clear() {
    vertices_.clear();
    batches_.clear();
    // The clip is dropped too, so a clip set before Clear does not reach later triangles.
    clip_ = {};
}

}  // namespace engine
