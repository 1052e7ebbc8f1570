#pragma once

#include <string>
#include <vector>

#include "Color32.h"

namespace engine {

// An off-screen render target: what a camera draws into when it has one. Its colour buffer is kept on
// the CPU so it can be read back into a texture; a renderer writes it, the null back end clears it.
class RenderTexture {
  public:
    // A target of width x height pixels with a depth buffer of depthBits (0, 16, 24 or 32).
    RenderTexture(int width, int height, int depthBits = 24);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }

    // The pixel at (x, y), row 0 at the bottom; outside the target, transparent black.
    Color32 GetPixel32(int x, int y) const;
    // Writes one pixel (back ends and blits); writes outside the target are ignored.
    void SetPixel32(int x, int y, Color32 c);
    // Sets every pixel to one colour.
    void Fill(Color32 c);
    // Every pixel, row by row from the bottom.
    const std::vector<Color32>& pixels() const { return pixels_; }

  private:
    std::string name_;
    int width_ = 0, height_ = 0, depthBits_ = 24;
    std::vector<Color32> pixels_;
};

}  // namespace engine
