/*
 * Stores pixels in one array that Reinitialize sizes and the other methods index as y * width_ +
 * x. Writes here leave version_ alone, so Apply must follow before the renderer uploads them.
 */
#include "Texture.h"

#include <algorithm>

#include "RenderTexture.h"

namespace engine {

Texture::Texture(int width, int height, bool mipmaps) : mipmaps_(mipmaps) {
    Reinitialize(width, height);
}

Color32 Texture::GetPixel32(int x, int y) const {
    // Must precede the clamps: a zero width would make the upper bound -1, below the lower one,
    // which std::clamp does not allow.
    if (pixels_.empty()) return Color32(0, 0, 0, 0);
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

bool Texture::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) return false;
    pixels_ = pixels;
    return true;
}

void Texture::Reinitialize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, Color32(0, 0, 0, 0));
}

void Texture::ReadPixels(const RenderTexture& from, const RectInt& source, int destX, int destY) {
    for (int y = 0; y < source.height; ++y) {
        int sy = source.y + y, dy = destY + y;
        if (sy < 0 || sy >= from.height() || dy < 0 || dy >= height_) continue;
        for (int x = 0; x < source.width; ++x) {
            // With source.x = -2 and destX = 0, columns 0 and 1 are skipped and column 2 lands at
            // x = 2, so the rest keeps its place.
            int sx = source.x + x, dx = destX + x;
            if (sx < 0 || sx >= from.width() || dx < 0 || dx >= width_) continue;
            pixels_[static_cast<std::size_t>(dy) * width_ + dx] = from.GetPixel32(sx, sy);
        }
    }
}

}  // namespace engine
