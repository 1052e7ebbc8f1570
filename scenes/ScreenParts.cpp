#include "scenes/ScreenParts.h"

#include <utility>

#include "platform/ui/RectTransform.h"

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
    go->AddComponent<engine::Image>();
    engine::Button* button = go->AddComponent<engine::Button>();
    button->onClick.Add(std::move(action));
    return button;
}

UIAnim* Panel(engine::GameObject* go) {
    UIAnim* anim = go->AddComponent<UIAnim>();
    anim->navigation = NavigationType::None;
    return anim;
}

engine::GameObject* Stretch(engine::GameObject* go) {
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return go;
}

engine::GameObject* Place(engine::GameObject* go, engine::Vector2 at, engine::Vector2 size) {
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return go;
}

}  // namespace screen_parts
