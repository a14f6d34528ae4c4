#include "engine/ObjectRegistry.h"

#include <algorithm>
#include <unordered_set>

#include "engine/GameObject.h"
#include "engine/RoutineRunner.h"

namespace engine {

namespace {
// Top-down list of an object and its descendants.
void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->transform()->children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

ObjectRegistry& ObjectRegistry::Instance() {
    static ObjectRegistry registry;
    return registry;
}

GameObject* ObjectRegistry::Create(std::string name) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    object->sceneHandle_ = activeSceneHandle_;
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

std::vector<GameObject*> ObjectRegistry::liveObjects() const {
    std::vector<GameObject*> live;
    live.reserve(objects_.size());
    for (const auto& object : objects_) {
        if (!object->IsDestroyed()) live.push_back(object.get());
    }
    return live;
}

GameObject* ObjectRegistry::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (!object->IsDestroyed() && object->name() == name && object->activeInHierarchy()) return object.get();
    }
    return nullptr;
}

GameObject* ObjectRegistry::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (!object->IsDestroyed() && object->tag() == tag && object->activeInHierarchy()) return object.get();
    }
    return nullptr;
}

void ObjectRegistry::MarkForDestroy(GameObject* object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* each : subtree) {
        each->destroyPending_ = true;
        for (const auto& component : each->components_) component->destroyPending_ = true;
    }
}

void ObjectRegistry::Destroy(Object* object) {
    if (object == nullptr || object->destroyPending_) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        MarkForDestroy(gameObject);
    } else if (dynamic_cast<Transform*>(object) != nullptr) {
        return;  // a transform goes only with its object
    } else {
        object->destroyPending_ = true;
    }
    pending_.push_back(object);
    pendingAlive_.push_back(object->aliveFlag());
}

void ObjectRegistry::FlushDestroyed() {
    if (flushing_) return;  // OnDestroy handlers that destroy more are picked up by the loop below
    flushing_ = true;
    while (!pending_.empty()) {
        auto batch = std::move(pending_);
        auto alive = std::move(pendingAlive_);
        pending_.clear();
        pendingAlive_.clear();
        for (size_t i = 0; i < batch.size(); ++i) {
            if (!*alive[i]) continue;  // already gone with its parent
            if (auto* gameObject = dynamic_cast<GameObject*>(batch[i])) {
                DeleteNow(gameObject);
            } else {
                DeleteNow(static_cast<Component*>(batch[i]));
            }
        }
    }
    flushing_ = false;
}

void ObjectRegistry::DeleteNow(GameObject* object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* each : subtree) {
        for (size_t i = 0; i < each->components_.size(); ++i) each->components_[i]->RunDisableIfNeeded();
    }
    for (GameObject* each : subtree) {
        for (size_t i = 0; i < each->components_.size(); ++i) {
            Component* component = each->components_[i].get();
            RoutineRunner::Instance().StopAll(component);
            component->RunDestroy();
        }
    }
    object->transform()->DetachFromParent();
    const std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
    // Move the doomed objects out first so that their destructors never see a half-erased list.
    std::vector<std::unique_ptr<GameObject>> deleting;
    for (auto& owned : objects_) {
        if (doomed.contains(owned.get())) deleting.push_back(std::move(owned));
    }
    std::erase(objects_, nullptr);
    // Children before parents.
    while (!deleting.empty()) deleting.pop_back();
}

void ObjectRegistry::DeleteNow(Component* component) {
    component->RunDisableIfNeeded();
    RoutineRunner::Instance().StopAll(component);
    component->RunDestroy();
    auto& list = component->gameObject()->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == component; });
    if (it != list.end()) list.erase(it);
}

void ObjectRegistry::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    object->transform()->root()->gameObject()->sceneHandle_ = kPersistentSceneHandle;
}

void ObjectRegistry::DestroyScene(int handle) {
    for (GameObject* object : liveObjects()) {
        if (object->transform()->parent() == nullptr && object->sceneHandle_ == handle) Destroy(object);
    }
    FlushDestroyed();
}

void ObjectRegistry::DestroyAll() {
    // The scene's objects go first, as when the scene is unloaded, while everything they use that is
    // kept across scenes still exists. The kept objects follow newest first: a later one was built on
    // the earlier ones (it found them, or holds what they handed it), never the other way round.
    std::vector<GameObject*> kept;
    for (GameObject* object : liveObjects()) {
        if (object->transform()->parent() != nullptr) continue;
        if (object->sceneHandle_ == kPersistentSceneHandle) {
            kept.push_back(object);
        } else {
            Destroy(object);
        }
    }
    FlushDestroyed();
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) Destroy(*it);
    FlushDestroyed();
}

std::vector<Component*> ObjectRegistry::SnapshotActiveComponents() const {
    std::vector<Component*> snapshot;
    for (const auto& object : objects_) {
        if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
        for (const auto& component : object->components_) {
            if (component->isActiveAndEnabled()) snapshot.push_back(component.get());
        }
    }
    return snapshot;
}

void ObjectRegistry::RunStartAndUpdate() {
    const auto snapshot = SnapshotActiveComponents();
    for (Component* component : snapshot) {
        if (!component->started_ && component->isActiveAndEnabled()) component->RunStart();
    }
    for (Component* component : snapshot) {
        if (component->started_ && component->isActiveAndEnabled()) component->RunUpdate();
    }
}

void ObjectRegistry::RunLateUpdate() {
    for (Component* component : SnapshotActiveComponents()) {
        if (component->started_ && component->isActiveAndEnabled()) component->RunLateUpdate();
    }
}

}  // namespace engine
