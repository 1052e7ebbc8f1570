/*
 * Implements the object side of the scene: the active state, attaching components and lookups by
 * name, path or tag. SetActive and Attach change the object's own state first and then tell the
 * Engine, whose OnActiveChanged and OnAttached take over from there. The static lookups walk the
 * current engine's objects through VisitObjects, and find nothing when no engine is current.
 */
#include "GameObject.h"

#include "Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

// Worked out on each call by walking up the parents, so an object whose own flag is true still
// counts as inactive under an inactive ancestor.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes, because the answer depends on that flag.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    engine_->OnActiveChanged(this, was);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // A remembered nullptr for this type would hide the new component, so the answers go before
    // OnAttached can lead to a lookup.
    ForgetLookups();
    engine_->OnAttached(c);
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    for (auto& c : components_)
        if (!c->destroyed_) out.push_back(c.get());
    return out;
}

void GameObject::VisitSubtreeImpl(bool includeInactive,
                                  const std::function<bool(const GameObject&)>& visit) const {
    // Iterative pre-order walk; stops as soon as visit returns false.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        // Skipping here also leaves out the whole subtree, since the children are not pushed.
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (!visit(*go)) return;
        const auto& kids = go->transform_.children();
        // Pushed last to first so the first child is popped next: with children A and B, A and its
        // descendants come before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
}

GameObject* GameObject::Find(std::string_view name) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    GameObject* found = nullptr;
    auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = name.substr(0, slash);
        e->VisitObjects(false, [&](GameObject& go) {
            // For "A/B/C" the root must be named "A", and "B/C" is looked up from its transform.
            // If that fails, the walk goes on to other roots with the same name.
            if (!go.transform().parent() && go.name() == first) {
                Transform* t = go.transform().Find(name.substr(slash + 1));
                if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
            }
            return found == nullptr;
        });
        return found;
    }
    e->VisitObjects(false, [&](GameObject& go) {
        if (go.name() == name) found = &go;
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    GameObject* found = nullptr;
    e->VisitObjects(false, [&](GameObject& go) {
        if (go.CompareTag(tag)) found = &go;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    if (Engine* e = Engine::Current())
        e->VisitObjects(false, [&](GameObject& go) {
            if (go.CompareTag(tag)) out.push_back(&go);
            return true;
        });
    return out;
}

}  // namespace engine
