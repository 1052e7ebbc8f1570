#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"

namespace engine {

// A stretch of label text drawn with one style.
struct TextRun {
    std::string text;
    bool bold = false;
    std::optional<Color> color;  // empty: the label's own colour
    std::optional<float> size;   // empty: the label's font size
    bool operator==(const TextRun&) const = default;
};

// Splits rich text into styled runs. Understood tags: <b>...</b>, <color=NAME|#RRGGBB|#RRGGBBAA>...</color>
// and <size=N>...</size>, nested in any order. A tag that is not understood, or a closing tag with nothing
// open, stays in the text as typed.
class RichTextParser {
  public:
    // The runs of a text, in order; neighbouring runs of one style are merged.
    static std::vector<TextRun> Parse(std::string_view text);
    // The text with the understood tags removed.
    static std::string StripTags(std::string_view text);
    // A colour by name (black, blue, green, orange, purple, red, white, yellow) or as #RRGGBB / #RRGGBBAA.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
