/*
 * Packs the glyphs of a regular and an optional bold font into one square coverage picture, adds a
 * small white block, and turns the result into a white texture with coverage in alpha. Default
 * builds the shared atlas once through FromFiles, which does all the work; Find then only looks up
 * the finished tables. stb counts rows down from the top while glyph boxes and texture coordinates
 * here run upwards, so the boxes, the coordinates and the final pixel copy are all flipped and
 * must stay in step.
 */
#include "GlyphAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/engine/Log.h"

namespace engine {

namespace {

constexpr int kSize = 1024;
constexpr int kReserved = 8;  // rows at the bottom of the picture kept for the white block

// An unreadable file and an empty one both give an empty vector, so callers test only for
// emptiness.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Code point ranges packed: printable ASCII and Latin-1, and the symbols labels use.
struct Range {
    int first, count;
};
// Each entry is a first code point and a count: {32, 95} covers 32 to 126.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x2022, 1}, {0x2026, 1}, {0x20AC, 1}, {0x2605, 2}};

std::string FontFolder() {
    if (const char* dir = std::getenv("BIGCITY_FONT_DIR"); dir && *dir) return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

}  // namespace

std::shared_ptr<GlyphAtlas> GlyphAtlas::Default() {
    // The result is kept even when it is null, so a missing font is neither searched for nor
    // logged again, and a later change of the folder has no effect.
    static std::once_flag once;
    static std::shared_ptr<GlyphAtlas> atlas;
    std::call_once(once, [] {
        std::string dir = FontFolder();
        atlas = FromFiles(dir + "/" + kRegularFont, dir + "/" + kBoldFont);
        if (!atlas)
            Log::Error("Labels: no font at " + dir + "/" + kRegularFont +
                       " (install fonts-dejavu-core or set BIGCITY_FONT_DIR); text is not drawn");
    });
    return atlas;
}

std::shared_ptr<GlyphAtlas> GlyphAtlas::FromFiles(const std::string& regularPath,
                                                  const std::string& boldPath) {
    std::vector<unsigned char> regular = ReadFile(regularPath);
    if (regular.empty()) return nullptr;
    std::vector<unsigned char> bold = boldPath.empty() ? std::vector<unsigned char>{} : ReadFile(boldPath);

    auto atlas = std::shared_ptr<GlyphAtlas>(new GlyphAtlas());
    std::vector<unsigned char> coverage(static_cast<std::size_t>(kSize) * kSize, 0);
    stbtt_pack_context pack;
    // The packer is given a height of 1016 rows, so no glyph can land in the last 8, while the
    // stride stays the full 1024. One pixel of padding separates neighbouring glyphs.
    if (!stbtt_PackBegin(&pack, coverage.data(), kSize, kSize - kReserved, kSize, 1, nullptr)) return nullptr;

    auto packFont = [&](const std::vector<unsigned char>& font, std::map<char32_t, Glyph>& into) {
        for (const Range& r : kRanges) {
            std::vector<stbtt_packedchar> chars(r.count);
            stbtt_pack_range range{};
            range.font_size = atlas->pixelSize_;
            range.first_unicode_codepoint_in_range = r.first;
            range.num_chars = r.count;
            range.chardata_for_range = chars.data();
            // Ranges are packed one by one, so a failure drops that range alone and its characters
            // fall back to "?" in Find.
            if (!stbtt_PackFontRanges(&pack, font.data(), 0, &range, 1)) continue;
            for (int i = 0; i < r.count; ++i) {
                const stbtt_packedchar& c = chars[i];
                // A space has no box but does have an advance, so it is kept; only entries with
                // neither are skipped.
                if (c.x1 == c.x0 && c.xadvance == 0) continue;
                Glyph g;
                // stb's y runs down from the top of the picture; ours runs up from the bottom.
                g.x0 = c.xoff;
                g.x1 = c.xoff2;
                // Negating swaps top and bottom: offsets from -29 to 0 in stb's terms become y0 =
                // 0 and y1 = 29.
                g.y0 = -c.yoff2;
                g.y1 = -c.yoff;
                g.u0 = static_cast<float>(c.x0) / kSize;
                g.u1 = static_cast<float>(c.x1) / kSize;
                // v0 belongs to the lower edge, which is stb's larger y: a c.y1 of 256 gives 1 -
                // 256/1024 = 0.75.
                g.v0 = 1 - static_cast<float>(c.y1) / kSize;
                g.v1 = 1 - static_cast<float>(c.y0) / kSize;
                g.advance = c.xadvance;
                into[static_cast<char32_t>(r.first + i)] = g;
            }
        }
    };
    packFont(regular, atlas->regular_);
    if (!bold.empty()) packFont(bold, atlas->bold_);
    stbtt_PackEnd(&pack);

    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, regular.data(), 0)) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        float scale = stbtt_ScaleForPixelHeight(&info, atlas->pixelSize_);
        atlas->ascent_ = ascent * scale;
        // descent is negative below the baseline, so subtracting it adds its depth.
        atlas->lineHeight_ = (ascent - descent + gap) * scale;
    }

    // The white block sits in the reserved rows at the bottom of stb's picture.
    for (int y = kSize - 6; y < kSize - 2; ++y)
        for (int x = 2; x < 6; ++x) coverage[static_cast<std::size_t>(y) * kSize + x] = 255;
    // The block fills columns 2 to 5 and rows 1018 to 1021, so its centre is the corner at (4,
    // 1020), and whiteV_ becomes 4/1024 after the flip.
    atlas->whiteU_ = 4.0f / kSize;
    atlas->whiteV_ = 1 - (kSize - 4.0f) / kSize;

    auto tex = std::make_shared<Texture>(kSize, kSize);
    tex->SetName("GlyphAtlas");
    std::vector<Color32> px(static_cast<std::size_t>(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            px[static_cast<std::size_t>(kSize - 1 - y) * kSize + x] =
                Color32(255, 255, 255, coverage[static_cast<std::size_t>(y) * kSize + x]);
    tex->SetPixels32(px);
    tex->Apply();
    atlas->texture_ = std::move(tex);
    return atlas;
}

const Glyph* GlyphAtlas::Find(char32_t codePoint, bool bold) const {
    // The face is chosen before the lookup, so a character missing from a loaded bold face shows
    // the bold "?", not its regular form.
    const auto& faces = bold && !bold_.empty() ? bold_ : regular_;
    if (auto it = faces.find(codePoint); it != faces.end()) return &it->second;
    if (auto it = faces.find(U'?'); it != faces.end()) return &it->second;
    return nullptr;
}

}  // namespace engine
