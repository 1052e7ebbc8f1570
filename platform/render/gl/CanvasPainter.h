#pragma once

#include <memory>

#include "GlyphAtlas.h"
#include "PaintList.h"

namespace engine {

class Engine;
class Image;
class RichTextLabel;
class Canvas;

// Turns the screen-space UI into painted triangles in screen pixels: every root canvas that is not in
// world space, lowest sort order first, its images and labels in hierarchy order, each at its alpha times
// the canvas groups above it. Images honour their fill (horizontal, vertical, radial) and slicing; labels
// are laid out from the glyph atlas with their rich-text runs, wrapped to their rectangle's width.
// Light text gets a thin dark shadow, so it reads over light parts of the picture too.
class CanvasPainter {
  public:
    // A painter drawing text from atlas (nullptr: labels are skipped).
    explicit CanvasPainter(std::shared_ptr<GlyphAtlas> atlas) : atlas_(std::move(atlas)) {}

    // Paints every screen-space canvas of the engine, in drawing order, after settling their layouts.
    void PaintScreenCanvases(Engine& engine, PaintList& out) const;
    // Paints one canvas tree.
    void PaintCanvas(Canvas& canvas, PaintList& out) const;
    void PaintImage(const Image& image, PaintList& out) const;
    void PaintLabel(const RichTextLabel& label, PaintList& out) const;

  private:
    std::shared_ptr<GlyphAtlas> atlas_;
};

}  // namespace engine
