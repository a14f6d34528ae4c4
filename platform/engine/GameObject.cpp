/*
 * Builds game objects and carries changes of their active state down the transform tree. A change
 * goes in two passes: UpdateActiveInHierarchy first settles the cached flags of the whole subtree,
 * then PropagateActivation runs the components' handlers, so a handler sees flags that are already
 * up to date. Attach joins later components to the same lifecycle.
 */
#include "engine/GameObject.h"

#include "engine/RoutineRunner.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->gameObject_ = this;
    transform->transform_ = transform_;
    componentTraits_ = transform->traits_;
    // A transform has no per-frame work of its own.
    transform->noUpdate_ = true;
    transform->noLateUpdate_ = true;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* object = ObjectRegistry::Instance().Create(std::move(name));
    // The transform wakes while the object is still a root; the parent is set afterwards.
    object->transform_->RunAwake();
    object->transform_->RunEnableIfNeeded();
    if (parent != nullptr) object->transform_->SetParent(parent, false);
    return object;
}

GameObject* GameObject::FindWithTag(std::string_view tag) { return ObjectRegistry::Instance().FindWithTag(tag); }

void GameObject::UpdateActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    const bool value = activeSelf_ && (parent == nullptr || parent->gameObject()->activeInHierarchy_);
    if (value == activeInHierarchy_) return;  // nor has any descendant's changed
    activeInHierarchy_ = value;
    ObjectRegistry& registry = ObjectRegistry::Instance();
    for (const auto& component : components_) registry.Refresh(component.get());
    // Stops early at a child switched off by itself: its value was false and stays false.
    for (Transform* child : transform_->children()) child->gameObject()->UpdateActiveInHierarchy();
}

int GameObject::sceneHandle() const {
    const Transform* at = transform_;
    while (at->parent() != nullptr) at = at->parent();
    // Only the root's handle counts; the one stored in a child is not consulted.
    return at->gameObject()->sceneHandle_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Under an inactive parent only activeSelf_ changes: the object was inactive in the hierarchy
    // and remains so, and no handler runs. They run once the parent is activated.
    const bool parentActive = transform_->parent() == nullptr || transform_->parent()->gameObject()->activeInHierarchy();
    activeSelf_ = value;
    UpdateActiveInHierarchy();
    if (parentActive && !IsDestroyed()) PropagateActivation(value);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Index loops: Awake and OnEnable may add components, which then run their own lifecycle.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i].get();
        if (nowActive) {
            component->RunAwake();
            component->RunEnableIfNeeded();
        } else {
            component->RunDisableIfNeeded();
            // Routines end with deactivation; activating the object again does not resume them
            // here.
            RoutineRunner::Instance().StopAll(component);
        }
        // The nested SetActive has already run its own pass over the subtree, so going on would
        // apply an outdated state.
        if (activeInHierarchy() != nowActive) return;  // a handler flipped the object back
    }
    // A copy, because handlers may add or move children during the loop.
    const std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) {
        // A child that is off by itself was inactive before and after, and so was everything below
        // it.
        if (child->gameObject()->activeSelf_) child->gameObject()->PropagateActivation(nowActive);
    }
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* added = component.get();
    added->gameObject_ = this;
    added->transform_ = transform_;
    componentTraits_ |= added->traits_;
    // A component added to an object already destroyed shares its fate from the start and is never
    // woken.
    if (IsDestroyed()) added->destroyPending_ = true;
    components_.push_back(std::move(component));
    // Enlisted before Awake, so the registry already knows the component when its handlers run.
    ObjectRegistry::Instance().Enlist(added);
    // On an inactive object Awake waits for PropagateActivation.
    if (activeInHierarchy() && !IsDestroyed()) {
        added->RunAwake();
        added->RunEnableIfNeeded();
    }
    return added;
}

}  // namespace engine
