/*
 * Splits tagged text into runs of uniform style in a single pass. Plain characters collect in a
 * buffer, and a recognised tag closes that buffer under the current style before changing it. Tags
 * that can't be read stay in the output as ordinary text, so no input is rejected. Stripping tags
 * reuses the same parse and therefore keeps exactly those unread tags.
 */
#include "platform/ui/RichTextParser.h"

#include <charconv>

namespace engine {

namespace {
// The styles open at the current position. Bold is a depth, so nested tags need as many closers;
// colours and sizes are stacks where the innermost applies and closing it brings back the one
// outside.
struct Style {
    int bold = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view Unquote(std::string_view v) {
    // Only a matching pair of quotes is removed; a lone or mixed quote stays and makes the value
    // fail later.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}
}  // namespace

std::optional<Color> RichTextParser::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts opaque for the six-digit form. "#FF8000" gives 1, about 0.502, 0 and alpha
        // 1.
        float ch[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            int hi = Hex(hex[2 * i]), lo = Hex(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color(ch[0], ch[1], ch[2], ch[3]);
    }
    std::string name = Lower(value);
    if (name == "black") return Color(0, 0, 0, 1);
    if (name == "blue") return Color(0, 0, 1, 1);
    if (name == "green") return Color(0, 1, 0, 1);
    if (name == "orange") return Color(1, 0.5f, 0, 1);
    if (name == "purple") return Color(0.627f, 0.125f, 0.941f, 1);
    if (name == "red") return Color(1, 0, 0, 1);
    if (name == "white") return Color(1, 1, 1, 1);
    if (name == "yellow") return Color(1, 1, 0, 1);
    return std::nullopt;
}

std::vector<TextRun> RichTextParser::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    Style style;
    std::string pending;
    // Ends the current run. It has to be called before the style changes, because the buffered
    // text belongs to the old style.
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun run;
        run.text = std::move(pending);
        run.bold = style.bold > 0;
        if (!style.colors.empty()) run.color = style.colors.back();
        if (!style.sizes.empty()) run.size = style.sizes.back();
        pending.clear();
        // Joins neighbours of equal style, so a pair of tags with nothing between them doesn't
        // split the text: "a<b></b>c" yields one run, "ac".
        if (!runs.empty() && runs.back().bold == run.bold && runs.back().color == run.color &&
            runs.back().size == run.size)
            runs.back().text += run.text;
        else
            runs.push_back(std::move(run));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') {
            pending.push_back(text[i]);
            continue;
        }
        auto close = text.find('>', i);
        // An opening bracket that is never closed makes the rest of the text literal.
        if (close == std::string_view::npos) {
            pending.append(text.substr(i));
            break;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        // Tag names match in either case; values are cut from the original tag, which has the same
        // length.
        std::string lower = Lower(tag);
        bool understood = true;
        if (lower == "b") {
            flush();
            ++style.bold;
        } else if (lower == "/b" && style.bold > 0) {
            flush();
            --style.bold;
        } else if (lower.rfind("color=", 0) == 0) {
            if (auto c = ParseColor(tag.substr(6))) {
                flush();
                style.colors.push_back(*c);
            } else {
                understood = false;
            }
        } else if (lower == "/color" && !style.colors.empty()) {
            flush();
            style.colors.pop_back();
        } else if (lower.rfind("size=", 0) == 0) {
            std::string_view v = Unquote(tag.substr(5));
            float size = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), size);
            // The number must fill the whole value and be positive, so "20" passes while "20px"
            // and "0" leave the tag as text.
            if (r.ec == std::errc() && r.ptr == v.data() + v.size() && size > 0) {
                flush();
                style.sizes.push_back(size);
            } else {
                understood = false;
            }
        } else if (lower == "/size" && !style.sizes.empty()) {
            flush();
            style.sizes.pop_back();
        } else {
            understood = false;
        }
        // Includes closing tags that have nothing open to close.
        if (!understood) pending.append(text.substr(i, close - i + 1));
        // Stops on the bracket itself; the loop's increment then steps past it.
        i = close;
    }
    // Text after the last tag is still buffered here. Tags left open simply apply to the end.
    flush();
    return runs;
}

std::string RichTextParser::StripTags(std::string_view text) {
    std::string out;
    for (const TextRun& r : Parse(text)) out += r.text;
    return out;
}

}  // namespace engine
