/*
 * Turns a label's text into styled runs and estimates the space they take. Setters that affect the
 * extent ignore an unchanged value; otherwise they store it, rebuild the runs and then notify the
 * layout listeners. The size estimates read only the runs and the label's own font size and
 * boldness, so they need no separate update.
 */
#include "platform/ui/RichTextLabel.h"

#include <algorithm>

namespace engine {

void RichTextLabel::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Rebuild(true);
}

void RichTextLabel::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Rebuild(true);
}

void RichTextLabel::SetBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    Rebuild(true);
}

void RichTextLabel::SetRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    Rebuild(true);
}

void RichTextLabel::ForceUpdate() {
    // Refreshes the runs without telling the layout listeners.
    Rebuild(false);
}

void RichTextLabel::Rebuild(bool notify) {
    if (richText_) {
        runs_ = RichTextParser::Parse(text_);
    } else {
        runs_.clear();
        if (!text_.empty()) runs_.push_back(TextRun{text_, false, std::nullopt, std::nullopt});
    }
    // Comes last, so a listener that asks for the preferred size already sees the new runs.
    if (notify) layoutDirty_.Invoke();
}

std::string RichTextLabel::plainText() const {
    std::string out;
    for (const TextRun& r : runs_) out += r.text;
    return out;
}

namespace {
// Counts characters, not bytes, so accented text measures like plain text.
int CodePoints(const std::string& s, std::size_t from, std::size_t to) {
    int n = 0;
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte letter counts
    // once.
    for (std::size_t i = from; i < to; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

// The line width carries over from run to run, since a style change doesn't break a line; only a
// newline resets it. Four plain characters at size 36 measure 72.
float RichTextLabel::preferredWidth() const {
    float widest = 0, line = 0;
    for (const TextRun& r : runs_) {
        float size = r.size.value_or(fontSize_);
        float perChar = size * ((r.bold || bold_) ? 0.55f : 0.5f);
        std::size_t start = 0;
        while (true) {
            auto nl = r.text.find('\n', start);
            std::size_t end = nl == std::string::npos ? r.text.size() : nl;
            line += perChar * static_cast<float>(CodePoints(r.text, start, end));
            if (nl == std::string::npos) break;
            widest = std::max(widest, line);
            line = 0;
            start = nl + 1;
        }
    }
    return std::max(widest, line);
}

float RichTextLabel::preferredHeight() const {
    if (runs_.empty()) return 0;
    // Each line starts at the label's font size, so smaller runs don't lower it, while a run of
    // size 50 raises its line to 60.
    float total = 0, lineMax = fontSize_;
    for (const TextRun& r : runs_) {
        float size = r.size.value_or(fontSize_);
        for (char c : r.text) {
            lineMax = std::max(lineMax, size);
            if (c == '\n') {
                total += lineMax * 1.2f;
                lineMax = fontSize_;
            }
        }
        lineMax = std::max(lineMax, size);
    }
    return total + lineMax * 1.2f;
}

}  // namespace engine
