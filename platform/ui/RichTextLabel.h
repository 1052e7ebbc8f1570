#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LabelFormat.h"
#include "platform/ui/RichTextParser.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

// A text label on the canvas. With rich text on (the default) the text may carry <b>, <color=...> and
// <size=...> tags; the plain labels of the game are this label with rich text off. Whenever a change
// alters what the label needs in space (its text, font size or boldness), the layout-dirty callbacks run,
// so fitters and layout groups around it can refresh in the same frame.
class RichTextLabel : public Graphic {
  public:
    // The text as set, tags included.
    const std::string& text() const { return text_; }
    // Replaces the text; the styled runs and the preferred size are current when this returns.
    void SetText(std::string text);
    // Formats values into the text with the label formats ("{0:1}" one decimal, "{0:2}" two, ...).
    template <class... Args>
    void SetText(std::string_view format, const Args&... args) {
        SetText(LabelFormat::Format(format, {FormatArg(args)...}));
    }
    // Size of the text in canvas units.
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    // Bold for the whole label (tags can add more).
    bool bold() const { return bold_; }
    void SetBold(bool bold);
    // Where the text sits in the rectangle.
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    // Whether tags are read as styles.
    bool richText() const { return richText_; }
    void SetRichText(bool on);

    // The text in styled runs (one run with the whole text when rich text is off).
    const std::vector<TextRun>& runs() const { return runs_; }
    // The text as read, without the tags.
    std::string plainText() const;
    // Recomputes the runs now; the label does this on every change, so this only exists for callers that
    // ask for an immediate update.
    void ForceUpdate();

    // The size a layout gives the label: an estimate of the text's extent (half the font size per
    // character, a little more when bold; 1.2 font sizes per line), as there are no font metrics here.
    float preferredWidth() const;
    float preferredHeight() const;

    // Adds a callback for layout changes; the token removes it.
    EventToken AddLayoutDirtyCallback(std::function<void()> callback) {
        return layoutDirty_.Add(std::move(callback));
    }
    void RemoveLayoutDirtyCallback(EventToken token) { layoutDirty_.Remove(token); }

  private:
    void Rebuild(bool notify);

    std::string text_;
    float fontSize_ = 36;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    std::vector<TextRun> runs_;
    Event<> layoutDirty_;
};

}  // namespace engine
