#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Color32.h"

namespace engine {

// An off-screen render target: what a camera draws into when it has one. Its colour buffer is kept on
// the CPU so it can be read back into a texture; the null back end clears it there. A GPU back end draws
// into its own copy and leaves a pending read-back, which runs the first time the pixels are read, so a
// frame nobody reads costs no copy.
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
    const std::vector<Color32>& pixels() const;

    // A number no other target of this process has had (back ends key their GPU copies by it).
    std::uint64_t id() const { return id_; }
    // Counts writes made on the CPU (SetPixel32, Fill); a back end uploads the pixels when it changed.
    std::uint64_t cpuVersion() const { return cpuVersion_; }
    // Leaves a read-back that fills the pixels from a GPU copy when they are next read or written; it
    // replaces any read-back still pending.
    void SetPendingReadback(std::function<void(std::vector<Color32>&)> readback) {
        readback_ = std::move(readback);
    }
    // Drops a pending read-back (its GPU copy is gone).
    void CancelPendingReadback() { readback_ = nullptr; }

  private:
    void Sync() const;

    std::uint64_t id_;
    std::uint64_t cpuVersion_ = 0;
    mutable std::function<void(std::vector<Color32>&)> readback_;
    std::string name_;
    int width_ = 0, height_ = 0, depthBits_ = 24;
    mutable std::vector<Color32> pixels_;
};

}  // namespace engine
