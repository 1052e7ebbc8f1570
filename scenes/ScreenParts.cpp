/*
 * Builds the common parts of a screen in layers: a base object with a RectTransform, a label,
 * picture or button added to it, then a layout set through its anchors. The functions keep no
 * state between calls, and most return the object or component they worked on, so calls can be
 * nested. Stretch, Place and Mark use the RectTransform without checking for it, so the object
 * must already have one, as those from UiObject and Ui do.
 */
#include "scenes/ScreenParts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/Color32.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"

namespace screen_parts {

engine::GameObject* UiObject(engine::Engine& engine, const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = engine.CreateGameObject(name, parent);
    go->AddComponent<engine::RectTransform>();
    return go;
}

engine::RichTextLabel* Label(engine::Engine& engine, const std::string& name, engine::Transform* parent) {
    return UiObject(engine, name, parent)->AddComponent<engine::RichTextLabel>();
}

engine::GameObject* Ui(engine::Engine& engine, const std::string& name, engine::GameObject* parent,
                       bool active) {
    engine::GameObject* go = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    go->AddComponent<engine::RectTransform>();
    // Components that Picture or ButtonOf add come after this, so for an inactive part they join
    // an object that is already inactive.
    go->SetActive(active);
    return go;
}

engine::RichTextLabel* Label(engine::Engine& engine, const std::string& name, engine::GameObject* parent) {
    return Ui(engine, name, parent)->AddComponent<engine::RichTextLabel>();
}

engine::Image* Picture(engine::Engine& engine, const std::string& name, engine::GameObject* parent,
                       bool active) {
    return Ui(engine, name, parent, active)->AddComponent<engine::Image>();
}

engine::Button* ButtonOf(engine::Engine& engine, const std::string& name, engine::GameObject* parent,
                         std::function<void()> action, bool active) {
    engine::GameObject* go = Ui(engine, name, parent, active);
    go->AddComponent<engine::Image>()->SetColor(kButtonFace);
    engine::Button* button = go->AddComponent<engine::Button>();
    // The action is stored as given, with no check on what it captures; a handler of a screen can
    // be wrapped with Call, which does nothing once the screen is gone.
    button->onClick.Add(std::move(action));
    return button;
}

engine::RichTextLabel* Caption(engine::Engine& engine, engine::GameObject* on, const std::string& text,
                               const std::string& name) {
    engine::RichTextLabel* label = OnButton(Stretch(Label(engine, name, on)));
    label->SetText(text);
    return label;
}

engine::RichTextLabel* OnButton(engine::RichTextLabel* label) {
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

engine::SpriteRef FlatSprite(const std::string& name, engine::Vector2 size, engine::Color colour) {
    // A few pixels are enough for one colour; the longer side gets eight.
    const float scale = 8 / std::max({size.x, size.y, 1.0f});
    // A 260 by 160 size has a scale of 8/260 and gives 8 by 5 pixels. A thin 1200 by 36 bar would
    // round to a height of 0, so each side is held to at least 1. The 1.0f in the scale keeps a
    // zero size from dividing by zero.
    const int w = std::max(1, static_cast<int>(std::lround(size.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(size.y * scale)));
    auto texture = std::make_shared<engine::Texture>(w, h);
    texture->SetName(name);
    texture->SetPixels32(
        std::vector<engine::Color32>(static_cast<std::size_t>(w * h), engine::Color32::From(colour)));
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture);
    sprite->SetName(name);
    return sprite;
}

engine::Image* Backdrop(engine::Engine& engine, engine::GameObject* screen) {
    engine::Image* veil = Stretch(Picture(engine, "Backdrop", screen));
    veil->SetColor({0.02f, 0.03f, 0.06f, 0.8f});
    // Only the starting state: the brand screen turns this back on through the returned image.
    veil->SetRaycastTarget(false);
    // Siblings draw in order, so going first puts the veil under parts the screen already has as
    // well as those added later.
    veil->transform().SetAsFirstSibling();
    return veil;
}

engine::Image* Mark(engine::GameObject* go, engine::Vector2 min, engine::Vector2 max, engine::Color colour) {
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->SetAnchors(min, max);
    // With no size delta the mark is exactly the anchors' span: {0, 0} to {1, 0.12} in a 260 by
    // 160 parent is a strip 260 by 19.2 along its foot.
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return image;
}

UIAnim* Panel(engine::GameObject* go) {
    UIAnim* anim = go->AddComponent<UIAnim>();
    anim->navigation = NavigationType::None;
    return anim;
}

engine::GameObject* Stretch(engine::GameObject* go) {
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    // Between spread anchors the size delta is the difference from the parent's size, so zero
    // matches it and follows it when it changes.
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return go;
}

engine::GameObject* Place(engine::GameObject* go, engine::Vector2 at, engine::Vector2 size) {
    auto* rect = go->GetComponent<engine::RectTransform>();
    // Anchors that meet in one point make the size delta the full size, whatever the parent's
    // size. The pivot is left as it is.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return go;
}

engine::GameObject* ScrollWindow(engine::Engine& engine, const std::string& name, engine::Transform* parent,
                                 engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject* window = Place(UiObject(engine, name, parent), at, size);
    // Clear, but it takes the drags that scroll the list.
    window->AddComponent<engine::Image>()->SetAlpha(0);
    auto* scroll = window->AddComponent<engine::ScrollList>();
    engine::GameObject* content = UiObject(engine, "Content", &window->transform());
    auto* rect = content->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0, 1}, {1, 1});
    // The pivot on the top edge makes the content grow downwards as the fitter changes its height,
    // so the first row stays in place.
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    // The height comes from the layout on the content, such as one added by Grid.
    content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(rect);
    return content;
}

void Grid(engine::GameObject* go, engine::Vector2 cell, engine::Vector2 spacing, int columns) {
    auto* grid = go->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing(spacing);
    // The columns are fixed and rows follow from the children: five children in two columns take
    // three rows.
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
}

}  // namespace screen_parts
