#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace engine {

// One glyph of the atlas: where it sits around the pen on the baseline at the atlas's pixel size (y up)
// and where it is in the texture.
struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad corners relative to the pen, pixels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates of those corners
    float advance = 0;                     // pen movement, pixels
};

// The glyphs of the label font, regular and bold, rasterised once into one texture (white with the
// coverage in alpha, so text tints like any picture). A small white block in the texture lets flat
// rectangles share a draw with the text. Latin-1 and a few symbols are covered; anything else shows as
// "?".
class GlyphAtlas {
  public:
    // The font files looked for, in the font folder: the BIGCITY_FONT_DIR environment variable, else the
    // folder of Debian's fonts-dejavu-core package.
    static constexpr const char* kRegularFont = "DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";

    // The atlas of the installed font, built on first use; nullptr (logged once) when the font is missing.
    static std::shared_ptr<GlyphAtlas> Default();
    // An atlas from font files (bold may be empty: bold text then uses the regular face).
    static std::shared_ptr<GlyphAtlas> FromFiles(const std::string& regularPath, const std::string& boldPath);

    // The glyph of a code point, "?" for one not covered; nullptr only if "?" itself is missing.
    const Glyph* Find(char32_t codePoint, bool bold) const;
    // Pixel size the glyphs were drawn at; text of another size scales them.
    float pixelSize() const { return pixelSize_; }
    // Distance from the baseline to the top of the tallest letters, and from line to line, in pixels.
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    // The picture, and the texture coordinate of its white block's centre.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    float whiteU() const { return whiteU_; }
    float whiteV() const { return whiteV_; }

  private:
    float pixelSize_ = 40;
    float ascent_ = 0, lineHeight_ = 0;
    float whiteU_ = 0, whiteV_ = 0;
    std::shared_ptr<Texture> texture_;
    std::map<char32_t, Glyph> regular_, bold_;
};

}  // namespace engine
