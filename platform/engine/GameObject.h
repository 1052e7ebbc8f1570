#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Component.h"
#include "Object.h"
#include "Transform.h"

namespace engine {

class Engine;
class Scene;

// A scene object: a name, a tag, a layer, an active flag, a transform and an ordered list of components.
// Objects are created and destroyed through the Engine, which owns them.
class GameObject : public Object {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "Untagged" unless set.
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // The object's own flag.
    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const;
    // Activates or deactivates the object; components are told through OnEnable and OnDisable, and the
    // routines of every object that goes inactive are stopped.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The scene that holds the object.
    Scene* scene() const { return scene_; }
    Engine& engine() const { return *engine_; }

    // Adds a component. On an active object its Awake and OnEnable run before this returns. nullptr when
    // those callbacks destroyed it at once (outside play mode).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        std::weak_ptr<void> life = static_cast<const Object*>(raw)->LifeToken();
        Attach(std::move(owned));
        return life.expired() ? nullptr : raw;
    }
    // The first component of type T (including derived types), or nullptr.
    template <class T>
    T* GetComponent() const {
        // Answers are remembered per type until the component list changes: the same lookups come every
        // frame (layouts, physics, game code), and each would otherwise cast every component.
        const void* key = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.type == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    break;
                }
        lookups_.push_back({key, found});
        return found;
    }
    // Every component of type T on this object.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // The existing T, or a new one.
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    // The first T on this object or a descendant, in hierarchy order; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    // Every T on this object and its descendants, in hierarchy order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // The first T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    // All components, in the order they were added.
    std::vector<Component*> Components() const;
    // Calls visit on each component, in the order they were added, without copying the list; visit must
    // not add or remove components (take handles and act after the walk for that).
    template <class F>
    void VisitComponents(F&& visit) const {
        for (auto& c : components_)
            if (!c->destroyed_) visit(c.get());
    }

    // An active object by name (or "/"-separated path from a root) in the loaded scenes.
    static GameObject* Find(std::string_view name);
    // The first active object with the tag.
    static GameObject* FindWithTag(std::string_view tag);
    // Every active object with the tag.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  private:
    friend class Engine;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    template <class F>
    void VisitSubtree(bool includeInactive, F&& visit) const {
        VisitSubtreeImpl(includeInactive, [&](const GameObject& go) { return visit(go); });
    }
    void VisitSubtreeImpl(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    Engine* engine_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool inBuild_ = false;  // created inside a scene or template build whose callbacks have not run yet
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // GetComponent's remembered answers: a type's identity and the component found for it (or nullptr).
    // Emptied whenever a component is added, marked destroyed or removed (`ForgetLookups`).
    struct Lookup {
        const void* type;
        void* found;
    };
    mutable std::vector<Lookup> lookups_;
    void ForgetLookups() { lookups_.clear(); }
};

}  // namespace engine
