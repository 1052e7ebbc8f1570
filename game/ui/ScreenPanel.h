#pragma once

#include "framework/ui/UIAnim.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

// Shows and hides a screen through the animated panel on its object: a screen is a component beside its
// panel, so that the screen's own code stays apart from how it comes in and goes out.
class ScreenPanel {
  public:
    ScreenPanel() = delete;

    // The panel of a screen, or nullptr for a missing screen or one without a panel.
    static UIAnim* Of(const engine::Component* screen) {
        return screen ? screen->gameObject().GetComponent<UIAnim>() : nullptr;
    }
    // Shows a screen; nothing for a missing one.
    static void Show(const engine::Component* screen) {
        if (UIAnim* panel = Of(screen)) panel->Show();
    }
    // Hides a screen; nothing for a missing one.
    static void Hide(const engine::Component* screen) {
        if (UIAnim* panel = Of(screen)) panel->Hide();
    }
    // True while a panel under root (root's own included) is still coming in or going out.
    static bool AnyMoving(const engine::GameObject& root) {
        bool moving = false;
        for (UIAnim* panel : root.GetComponentsInChildren<UIAnim>()) moving = moving || panel->isAnimation();
        return moving;
    }
};
