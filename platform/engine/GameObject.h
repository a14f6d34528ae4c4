#pragma once
// A named object of a scene: an active flag, a Transform (always its first component) and components.
// Game objects are created with GameObject::Create and owned by the engine.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ObjectRegistry.h"

namespace engine {

class Transform;

class GameObject final : public Object {
public:
    // A new active object in the active scene (or under parent, in the parent's scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable/OnDisable of the subtree's components synchronously, before it returns.
    void SetActive(bool value);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        ++layerChanges_;
    }
    // Counts the changes of any object's layer, so that what is known of layers may be kept until one.
    static std::uint64_t layerChanges() { return layerChanges_; }

    // The scene this object belongs to (its root's); SceneHandle::Persistent once kept across loads.
    int sceneHandle() const;

    // Constructs T in place with the arguments; Awake and OnEnable run now when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // The first component of type T (not destroyed), or null.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    static GameObject* FindWithTag(std::string_view tag);

private:
    friend class ObjectRegistry;
    friend class Transform;
    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component);
    // Lifecycle of the whole subtree after its activeInHierarchy changed.
    void PropagateActivation(bool nowActive);
    // activeInHierarchy is read many times a frame, so each object keeps it, worked out again for
    // its subtree whenever its own flag or its parent changes; the registry's lists follow.
    void UpdateActiveInHierarchy();

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // The traits of every component ever attached: one without a type's trait has no such
    // component, which GetComponent tells without touching them.
    Component::Trait componentTraits_ = 0;
    std::uint64_t order_ = 0;  // creation order
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int sceneHandle_ = 0;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline std::uint64_t layerChanges_ = 0;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(Attach(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (TraitedComponent<T>) {
        if ((componentTraits_ & T::ComponentTrait()) == 0) return nullptr;
    }
    for (const auto& component : components_) {
        if (component->IsDestroyed()) continue;
        if (auto* found = ComponentAs<T>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (component->IsDestroyed()) continue;
        if (auto* match = ComponentAs<T>(component.get())) found.push_back(match);
    }
    return found;
}

}  // namespace engine

// The tree walks need Transform's definition.
#include "engine/Transform.h"

namespace engine {

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    for (T* match : GetComponents<T>()) found.push_back(match);
    for (Transform* child : transform_->children()) {
        for (T* match : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) found.push_back(match);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    auto found = GetComponentsInChildren<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* at = transform_; at != nullptr; at = at->parent()) {
        if (T* match = at->gameObject()->GetComponent<T>()) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType() {
    std::vector<T*> found;
    for (Component* component : ObjectRegistry::Instance().activeComponents()) {
        if (auto* match = ComponentAs<T>(component)) found.push_back(match);
    }
    return found;
}

template <class T>
T* Object::FindObjectOfType() {
    auto found = FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}

}  // namespace engine
