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

}  // namespace screen_parts
