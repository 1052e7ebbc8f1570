/*
 * Converts between pixel arrays and PNG bytes through the stb codec and writes byte arrays to
 * disk. Both EncodeToPNG overloads feed Encode, which flips the rows and collects the codec's
 * output through AppendBytes. LoadImage does the reverse flip and fills a new texture. Only the
 * PNG decoder is compiled in, so bytes in another format give nullptr.
 */
#include "ImageConversion.h"

#include <fstream>

// The one translation unit that holds the image codec's implementation.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {

namespace {

// Write callback for the codec: context is the output vector, and appending keeps the result right
// however the output is split up.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// pixels must hold at least width * height entries, since the row pointers below are not checked.
std::vector<std::uint8_t> Encode(int width, int height, const std::vector<Color32>& pixels) {
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0) return out;
    // Top row first, as the file format wants.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // With height 3, output rows 0, 1, 2 read source rows 2, 1, 0.
        const Color32* src = &pixels[static_cast<std::size_t>(height - 1 - y) * width];
        std::uint8_t* dst = &rows[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            dst[x * 4 + 0] = src[x].r;
            dst[x * 4 + 1] = src[x].g;
            dst[x * 4 + 2] = src[x].b;
            dst[x * 4 + 3] = src[x].a;
        }
    }
    // The stride is width * 4 because rows has no padding; a failure drops whatever was collected.
    if (!stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rows.data(), width * 4)) out.clear();
    return out;
}

}  // namespace

std::vector<std::uint8_t> ImageConversion::EncodeToPNG(const Texture& texture) {
    return Encode(texture.width(), texture.height(), texture.GetPixels32());
}

std::vector<std::uint8_t> ImageConversion::EncodeToPNG(const RenderTexture& target) {
    return Encode(target.width(), target.height(), target.pixels());
}

std::shared_ptr<Texture> ImageConversion::LoadImage(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output whatever the file holds; channels receives the file's own
    // count and is not used further.
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) return nullptr;
    auto texture = std::make_shared<Texture>(w, h);
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + static_cast<std::size_t>(h - 1 - y) * w * 4;
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y) * w + x] =
                Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
    }
    // The codec owns this buffer, so it is released with the codec's call, once the pixels are
    // copied.
    stbi_image_free(data);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

bool ImageConversion::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    // Missing folders are not created, so a path into one fails here.
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace engine
