#pragma once

#include <functional>
#include <string>

#include "framework/ui/UIAnim.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

// The small pieces the game's screens (garage, wardrobe, results, rewards, the hunt, the city's HUD) are
// built of, so their parts come out alike.
namespace screen_parts {

// An active UI object under the transform parent (nullptr: at the top).
engine::GameObject* UiObject(engine::Engine& engine, const std::string& name, engine::Transform* parent);
// A text label under the transform parent.
engine::RichTextLabel* Label(engine::Engine& engine, const std::string& name, engine::Transform* parent);
// A UI object under parent (nullptr: at the top), active or not.
engine::GameObject* Ui(engine::Engine& engine, const std::string& name, engine::GameObject* parent,
                       bool active = true);
// A text label under parent.
engine::RichTextLabel* Label(engine::Engine& engine, const std::string& name, engine::GameObject* parent);
// An image under parent, active or not.
engine::Image* Picture(engine::Engine& engine, const std::string& name, engine::GameObject* parent,
                       bool active = true);
// A button with an image that catches presses, calling action on a click.
engine::Button* ButtonOf(engine::Engine& engine, const std::string& name, engine::GameObject* parent,
                         std::function<void()> action, bool active = true);
// A screen's panel: it slides in and hides itself on its first frame.
UIAnim* Panel(engine::GameObject* go);
// Stretches a UI object over the whole of its parent's rectangle (a screen over the UI root), so what it
// places is placed on the screen rather than in a small box at its centre.
engine::GameObject* Stretch(engine::GameObject* go);
// Gives a UI object a place of its own in its parent: its centre's offset from the parent's centre and
// its size in pixels, so it neither covers its neighbours nor is covered by them.
engine::GameObject* Place(engine::GameObject* go, engine::Vector2 at, engine::Vector2 size);
// As Stretch, for the object of a component (a picture, a label).
template <class Part>
Part* Stretch(Part* part) {
    Stretch(&part->gameObject());
    return part;
}
// As Place, for the object of a component (a button, a label, a screen part).
template <class Part>
Part* Place(Part* part, engine::Vector2 at, engine::Vector2 size) {
    Place(&part->gameObject(), at, size);
    return part;
}
// A handler of a screen bound to a button: nothing once the screen is gone.
template <class Screen>
std::function<void()> Call(Screen* screen, void (Screen::*handler)()) {
    engine::Handle<Screen> self(screen);
    return [self, handler] {
        if (self) (self.get()->*handler)();
    };
}

}  // namespace screen_parts
