/*
 * Keeps a CPU pixel buffer that may lag behind a pending read-back. Reads and single-pixel writes
 * go through Sync, which runs the read-back at most once, while Fill discards it.
 */
#include "RenderTexture.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextId{1};
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : id_(nextId++), width_(std::max(0, width)), height_(std::max(0, height)), depthBits_(depthBits) {
    pixels_.assign(static_cast<std::size_t>(width_) * height_, Color32(0, 0, 0, 0));
}

void RenderTexture::Sync() const {
    if (!readback_) return;
    auto readback = std::move(readback_);
    // Cleared before the call, so a read-back that reads this target again does not start itself a
    // second time.
    readback_ = nullptr;
    readback(pixels_);
}

const std::vector<Color32>& RenderTexture::pixels() const {
    Sync();
    return pixels_;
}

Color32 RenderTexture::GetPixel32(int x, int y) const {
    Sync();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void RenderTexture::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // The read-back must land first, or it would later overwrite this pixel.
    Sync();
    ++cpuVersion_;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void RenderTexture::Fill(Color32 c) {
    readback_ = nullptr;  // every pixel is replaced, so the GPU copy is not needed
    ++cpuVersion_;
    std::fill(pixels_.begin(), pixels_.end(), c);
}

}  // namespace engine
