#pragma once

#include <type_traits>

#include "framework/ui/UIAnim.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

// A reference from the UI root to one of its screens. It works like a Handle to the screen, and it also
// reaches the screen's object where only a declaration of the screen's class is seen: the root switches
// screens on and off without knowing each screen's code. The reference is taken where the screen's class is
// complete (the scene that builds it), which is where the screen is known to be a component.
template <class T>
class ScreenRef {
  public:
    // An empty reference (the screen is not in this build or not set).
    ScreenRef() = default;
    // An empty reference, written as nullptr.
    ScreenRef(std::nullptr_t) {}
    // Refers to a screen; empty for nullptr.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ScreenRef(U* screen)
        : screen_(static_cast<T*>(screen)), component_(static_cast<engine::Component*>(screen)) {}

    // The screen, or nullptr once it is gone.
    T* get() const { return screen_.get(); }
    // Member access on the live screen.
    T* operator->() const { return screen_.get(); }
    // The live screen.
    T& operator*() const { return *screen_.get(); }
    // True while the screen is alive.
    explicit operator bool() const { return static_cast<bool>(screen_); }
    // The screen as a handle.
    const engine::Handle<T>& handle() const { return screen_; }
    // Passes as a handle where one is asked for.
    operator const engine::Handle<T>&() const { return screen_; }
    // The screen's object, or nullptr once it is gone.
    engine::GameObject* gameObject() const {
        engine::Component* c = component_.get();
        return c ? &c->gameObject() : nullptr;
    }
    // Shows the screen's panel; nothing when the screen or its panel is missing.
    void Show() const {
        if (UIAnim* anim = panel()) anim->Show();
    }
    // Hides the screen's panel; nothing when the screen or its panel is missing.
    void Hide() const {
        if (UIAnim* anim = panel()) anim->Hide();
    }
    // The screen's panel (the animated panel on its object), or nullptr.
    UIAnim* panel() const {
        engine::GameObject* go = gameObject();
        return go ? go->GetComponent<UIAnim>() : nullptr;
    }
    // Forgets the screen.
    void reset() { *this = ScreenRef(); }

  private:
    engine::Handle<T> screen_;
    engine::Handle<engine::Component> component_;
};
