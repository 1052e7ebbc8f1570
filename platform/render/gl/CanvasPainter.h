#pragma once

#include <memory>

#include "GlyphAtlas.h"
#include "PaintList.h"

namespace engine {

class Engine;
class Image;
class RichTextLabel;
class Canvas;

// Turns the UI into painted triangles: the screen-space canvases in screen pixels, the world-space ones in
// world units for the camera pass; root canvases lowest sort order first, their images and labels in
// hierarchy order, each at its alpha times the canvas groups above it. Images honour their fill
// (horizontal, vertical, radial), slicing and tiling; labels are laid out from the glyph atlas with their
// rich-text runs, wrapped to their rectangle's width. On screen, a scrolling list's content is clipped to
// its window. Light text gets a thin dark shadow, so it reads over light parts of the picture too.
class CanvasPainter {
  public:
    // A painter drawing text from atlas (nullptr: labels are skipped).
    explicit CanvasPainter(std::shared_ptr<GlyphAtlas> atlas) : atlas_(std::move(atlas)) {}

    // Paints every screen-space canvas of the engine, in drawing order, after settling their layouts.
    void PaintScreenCanvases(Engine& engine, PaintList& out) const;
    // Paints every world-space canvas of the engine on a layer in layerMask, in drawing order.
    void PaintWorldCanvases(Engine& engine, int layerMask, PaintList& out) const;
    // Paints one canvas tree.
    void PaintCanvas(Canvas& canvas, PaintList& out) const;
    void PaintImage(const Image& image, PaintList& out) const;
    void PaintLabel(const RichTextLabel& label, PaintList& out) const;

  private:
    void PaintRoots(Engine& engine, bool worldSpace, int layerMask, PaintList& out) const;

    std::shared_ptr<GlyphAtlas> atlas_;
};

}  // namespace engine
