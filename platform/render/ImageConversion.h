#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RenderTexture.h"
#include "Texture.h"

namespace engine {

// PNG encoding and decoding of CPU pictures. PNG rows run top to bottom, texture rows bottom to top; the
// conversion flips them so a picture comes back the way up it was written.
class ImageConversion {
  public:
    // PNG bytes of a texture (RGBA, 8 bits per channel); empty for an empty texture or a failed encoding.
    static std::vector<std::uint8_t> EncodeToPNG(const Texture& texture);
    // PNG bytes of a render target's pixels.
    static std::vector<std::uint8_t> EncodeToPNG(const RenderTexture& target);
    // Decodes PNG (or other common image) bytes into a new texture; nullptr when they are not an image.
    static std::shared_ptr<Texture> LoadImage(const std::vector<std::uint8_t>& bytes);
    // Writes bytes to path, replacing any file; false when the file cannot be written.
    static bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
};

}  // namespace engine
