#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/vehicle/DashboardButton.h"

// Checks of a shown screen as a player sees it, shared by the suites that can bring the screens up.
namespace screen_checks {

// Whether a button shows what it is: a text or a picture on it, not only a blank face.
inline bool SaysWhatItIs(const engine::GameObject& button) {
    for (auto* label : button.GetComponentsInChildren<engine::RichTextLabel>())
        if (label->enabled() && !label->text().empty() && label->EffectiveAlpha() > 0.01f) return true;
    for (auto* image : button.GetComponentsInChildren<engine::Image>())
        if (image->enabled() && image->sprite() && image->EffectiveAlpha() > 0.01f) return true;
    return false;
}

// What a player would see wrong on a screen: a picture or text left where an unplaced object lands (a
// 100 x 100 box at its parent's centre), a text too long for its box, which runs out of it, and a shown
// button with nothing on it.
inline std::vector<std::string> Misplaced(const engine::GameObject& screen) {
    std::vector<std::string> out;
    for (engine::RectTransform* rect : screen.GetComponentsInChildren<engine::RectTransform>()) {
        engine::GameObject& go = rect->gameObject();
        auto* image = go.GetComponent<engine::Image>();
        auto* label = go.GetComponent<engine::RichTextLabel>();
        const bool drawn = (image && image->enabled() && image->EffectiveAlpha() > 0.01f) ||
                           (label && label->enabled() && !label->text().empty());
        if (!drawn) continue;
        const bool unplaced = rect->anchorMin() == engine::Vector2(0.5f, 0.5f) &&
                              rect->anchorMax() == engine::Vector2(0.5f, 0.5f) &&
                              rect->sizeDelta() == engine::Vector2(100, 100) &&
                              rect->anchoredPosition() == engine::Vector2(0, 0);
        if (unplaced) out.push_back(go.name() + " (unplaced)");
        if (image && (go.GetComponent<engine::Button>() || go.GetComponent<engine::DashboardButton>()) &&
            !SaysWhatItIs(go))
            out.push_back(go.name() + " (a blank button)");
        if (!label || label->text().empty()) continue;
        // Lines the text wraps to in its width, at the label's own estimate of its size.
        const engine::Rect box = rect->rect();
        const float lines = box.width > 0 ? std::ceil(label->preferredWidth() / box.width) : 1e9f;
        if (lines * label->preferredHeight() > box.height * 1.05f)
            out.push_back(go.name() + " (its text runs out of its box)");
    }
    return out;
}

}  // namespace screen_checks
