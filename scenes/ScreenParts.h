#pragma once

#include <functional>
#include <string>

#include "framework/ui/UIAnim.h"
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Sprite.h"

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
// The flat colour of a button's face: dark, so its white caption or price reads on it.
constexpr engine::Color kButtonFace{0.14f, 0.24f, 0.4f, 1};
// A tab's face when chosen, and when not.
constexpr engine::Color kTabOn{0.2f, 0.45f, 0.85f, 1};
constexpr engine::Color kTabOff{0.1f, 0.13f, 0.2f, 1};
// A caption over the whole of a button (or any part), centred, letting taps through to the button.
engine::RichTextLabel* Caption(engine::Engine& engine, engine::GameObject* on, const std::string& text,
                               const std::string& name = "Caption");
// Centres a label in its rectangle and lets taps through it (a price or count written on a button).
engine::RichTextLabel* OnButton(engine::RichTextLabel* label);
// A named picture of one flat colour (the game ships no art), for marks whose colour says what they mean:
// a star lit or not, a bar's two states, a tab on or off. Its pixels keep the size's proportions.
engine::SpriteRef FlatSprite(const std::string& name, engine::Vector2 size, engine::Color colour);
// A dark veil over the whole of a screen opened over another, under all of its parts, so what lies beneath
// does not read through; it takes no taps, which reach what they did without it.
engine::Image* Backdrop(engine::Engine& engine, engine::GameObject* screen);
// Gives a part a flat mark over a share of its rectangle (anchors min to max) that takes no taps: a lock's
// veil, a chosen or equipped bar.
engine::Image* Mark(engine::GameObject* go, engine::Vector2 min, engine::Vector2 max, engine::Color colour);
// A screen's panel: it slides in and hides itself on its first frame.
UIAnim* Panel(engine::GameObject* go);
// Stretches a UI object over the whole of its parent's rectangle (a screen over the UI root), so what it
// places is placed on the screen rather than in a small box at its centre.
engine::GameObject* Stretch(engine::GameObject* go);
// Gives a UI object a place of its own in its parent: its centre's offset from the parent's centre and
// its size in pixels, so it neither covers its neighbours nor is covered by them.
engine::GameObject* Place(engine::GameObject* go, engine::Vector2 at, engine::Vector2 size);
// Lays the object's children out as a list of tiles: cells of one size, a fixed number of columns.
void Grid(engine::GameObject* go, engine::Vector2 cell, engine::Vector2 spacing, int columns);
// A window placed as Place places it, in which a list scrolls up and down and outside which it is not
// drawn; answers the list's content, pinned to the window's top and as tall as what it holds.
engine::GameObject* ScrollWindow(engine::Engine& engine, const std::string& name, engine::Transform* parent,
                                 engine::Vector2 at, engine::Vector2 size);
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
