#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Color32.h"
#include "RectInt.h"

namespace engine {

class RenderTexture;

// How a texture is sampled between texels.
enum class FilterMode { Point, Bilinear, Trilinear };

// A picture held on the CPU as 8-bit RGBA pixels. Row 0 is the bottom row, as in texture coordinates;
// the renderer uploads it after each Apply.
class Texture {
  public:
    // A texture of width x height pixels, cleared to transparent black.
    Texture(int width, int height, bool mipmaps = false);

    // Asset name, for logs and lookups.
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    bool mipmaps() const { return mipmaps_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }

    // The pixel at (x, y); coordinates outside the texture are clamped to its edge.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    // Writes one pixel; writes outside the texture are ignored.
    void SetPixel32(int x, int y, Color32 c);
    void SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32::From(c)); }
    // Every pixel, row by row from the bottom.
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // Replaces every pixel; false (and nothing changed) when the count does not match the size.
    bool SetPixels32(const std::vector<Color32>& pixels);
    // Changes the size; the pixels are cleared.
    void Reinitialize(int width, int height);

    // Copies the rectangle source of a render target into this texture with its corner at (destX, destY).
    // Parts outside either image are skipped.
    void ReadPixels(const RenderTexture& from, const RectInt& source, int destX, int destY);
    // Marks the pixels as changed so the renderer uploads them again.
    void Apply() { ++version_; }
    // Counts Apply calls; the renderer re-uploads when it changes.
    std::uint64_t version() const { return version_; }

  private:
    std::string name_;
    int width_ = 0, height_ = 0;
    bool mipmaps_ = false;
    FilterMode filterMode_ = FilterMode::Bilinear;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
