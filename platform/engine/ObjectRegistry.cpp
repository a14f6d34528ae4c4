/*
 * Owns the game objects in creation order and keeps sorted lists of components for the frame
 * phases and the registered kinds. Enlist gives a component its place in that order; Refresh then
 * compares the lists it should be in, as told by Wanted, with those it is in. A list being walked
 * is held: joining and leaving wait for Release, and a forgotten component leaves a null behind.
 * Destruction takes two steps: Destroy marks and queues, FlushDestroyed runs the handlers and
 * deletes.
 */
#include "engine/ObjectRegistry.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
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

constexpr std::uint32_t Bit(int list) { return 1u << list; }
}  // namespace

ObjectRegistry& ObjectRegistry::Instance() {
    static ObjectRegistry registry;
    return registry;
}

// Objects still owned at exit go with their components, which must find no list to leave.
ObjectRegistry::~ObjectRegistry() {
    for (const auto& object : objects_) {
        for (const auto& component : object->components_) {
            component->lists_ = 0;
            component->waiting_ = false;
        }
    }
}

// A kind is the index of its list and so also its bit in the 32-bit masks; kMaxLists must not go
// beyond 32.
ObjectRegistry::Kind ObjectRegistry::RegisterKind() {
    const Kind kind = kFirstKind + kindCount_++;
    if (kind >= kMaxLists) throw std::logic_error("Too many component kinds");
    return kind;
}

GameObject* ObjectRegistry::Create(std::string name) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    object->sceneHandle_ = activeSceneHandle_;
    object->order_ = ++lastObjectOrder_;
    objects_.push_back(std::move(object));
    GameObject* created = objects_.back().get();
    // Enlist copies the object's order_ into the component, so order_ must be set before this.
    Enlist(created->transform_);
    return created;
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
        if (!object->IsDestroyed() && object->activeInHierarchy() && object->name() == name) return object.get();
    }
    return nullptr;
}

GameObject* ObjectRegistry::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (!object->IsDestroyed() && object->activeInHierarchy() && object->tag() == tag) return object.get();
    }
    return nullptr;
}

// Marks the whole subtree at once, so a later Destroy on one of its children or components returns
// early and only the top object is queued.
void ObjectRegistry::MarkForDestroy(GameObject* object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* each : subtree) {
        each->destroyPending_ = true;
        for (const auto& component : each->components_) {
            component->destroyPending_ = true;
            Refresh(component.get());
        }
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
        Refresh(static_cast<Component*>(object));
    }
    // The two lists run in parallel. The flag is shared and can be read after its object is
    // deleted, when the pointer must not be followed.
    pending_.push_back(object);
    pendingAlive_.push_back(object->aliveFlag());
}

void ObjectRegistry::FlushDestroyed() {
    if (flushing_) return;  // OnDestroy handlers that destroy more are picked up by the loop below
    flushing_ = true;
    while (!pending_.empty()) {
        // Taken out first, because handlers append to pending_ during the walk and could
        // reallocate it.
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

// Runs in passes over the whole subtree: all disable handlers, then all destroy handlers, then the
// deletion, so that a handler does not meet a half-deleted subtree.
void ObjectRegistry::DeleteNow(GameObject* object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* each : subtree) {
        // Indexed, with the size read anew each time, since a handler that adds a component can
        // reallocate the vector.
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
    // Searched only now, because the handlers above may have changed the list. Erasing the entry
    // deletes the component.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == component; });
    if (it != list.end()) list.erase(it);
}

void ObjectRegistry::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    // Only the root's handle is set, which is enough because DestroyScene and DestroyAll look at
    // the handles of roots alone.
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
    // Flushed separately, so that the scene objects' handlers run before this function marks the
    // kept objects as destroyed.
    FlushDestroyed();
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) Destroy(*it);
    FlushDestroyed();
}

// Gives 0 for a component that is not active and enabled, which takes it out of every list. A
// started one with noUpdate_ set and noLateUpdate_ clear gets kActive, its kinds and kLateUpdate.
std::uint32_t ObjectRegistry::Wanted(const Component& component) {
    if (!component.isActiveAndEnabled()) return 0;
    std::uint32_t lists = Bit(kActive) | component.kinds_;
    if (!component.started_) lists |= Bit(kStart);
    if (!component.noUpdate_) lists |= Bit(kUpdate);
    if (!component.noLateUpdate_) lists |= Bit(kLateUpdate);
    return lists;
}

// By object first, then by component: object 3 with component 9 comes before object 4 with
// component 5. The numbers must not change while a component is listed, since Erase finds it by
// binary search.
bool ObjectRegistry::UpdateOrder(const Component* a, const Component* b) {
    return a->objectOrder_ != b->objectOrder_ ? a->objectOrder_ < b->objectOrder_ : a->order_ < b->order_;
}

void ObjectRegistry::Insert(List& list, Component* component) {
    auto& items = list.items;
    items.insert(std::upper_bound(items.begin(), items.end(), component, UpdateOrder), component);
}

// The search dereferences the items it probes, so the list must hold no null. Nulls exist only
// while a list is held, and neither Refresh nor Forget comes here then.
void ObjectRegistry::Erase(List& list, Component* component) {
    auto& items = list.items;
    auto at = std::lower_bound(items.begin(), items.end(), component, UpdateOrder);
    if (at != items.end() && *at == component) items.erase(at);
}

void ObjectRegistry::Enlist(Component* component) {
    component->objectOrder_ = component->gameObject_->order_;
    component->order_ = ++lastComponentOrder_;
    Refresh(component);
}

// The XOR leaves the lists to join or leave: with lists_ 0b0011 and 0b0110 wanted, `changed` is
// 0b0101, so bit 0 leaves and bit 2 joins. `bits &= bits - 1` drops the lowest set bit on each
// turn.
void ObjectRegistry::Refresh(Component* component) {
    const std::uint32_t changed = Wanted(*component) ^ component->lists_;
    for (std::uint32_t bits = changed; bits != 0; bits &= bits - 1) {
        const int index = std::countr_zero(bits);
        if ((heldLists_ & Bit(index)) != 0) {
            // Replayed once the list is let go.
            if (!component->waiting_) {
                component->waiting_ = true;
                waiting_.push_back(component);
            }
            // lists_ keeps its old bit, so the replay finds the difference again, or none if it
            // has been undone meanwhile.
            continue;
        }
        List& list = lists_[static_cast<size_t>(index)];
        if ((component->lists_ & Bit(index)) != 0) {
            Erase(list, component);
        } else {
            Insert(list, component);
        }
        component->lists_ ^= Bit(index);
    }
}

// Drops the pointers that the lists and waiting_ have to the component, and does so at once even
// in a held list, where Refresh would wait.
void ObjectRegistry::Forget(Component* component) {
    for (std::uint32_t bits = component->lists_; bits != 0; bits &= bits - 1) {
        List& list = lists_[static_cast<size_t>(std::countr_zero(bits))];
        if (list.holds == 0) {
            Erase(list, component);
            continue;
        }
        // Someone walks the list: the slot empties now and closes when the walk ends.
        std::replace(list.items.begin(), list.items.end(), component, static_cast<Component*>(nullptr));
        list.holes = true;
    }
    component->lists_ = 0;
    if (component->waiting_) {
        std::erase(waiting_, component);
        component->waiting_ = false;
    }
}

// Holds are counted, so walks may nest, and only the first sets the bit. `bits & (~bits + 1)`
// isolates the lowest set bit: 0b0110 gives 0b0010.
void ObjectRegistry::Hold(std::uint32_t lists) {
    for (std::uint32_t bits = lists; bits != 0; bits &= bits - 1) {
        if (lists_[static_cast<size_t>(std::countr_zero(bits))].holds++ == 0) heldLists_ |= bits & (~bits + 1);
    }
}

void ObjectRegistry::Release(std::uint32_t lists) {
    for (std::uint32_t bits = lists; bits != 0; bits &= bits - 1) {
        List& list = lists_[static_cast<size_t>(std::countr_zero(bits))];
        if (--list.holds > 0) continue;
        heldLists_ &= ~(bits & (~bits + 1));
        // The nulls must go before the replay below, whose binary searches would dereference them.
        if (list.holes) std::erase(list.items, nullptr);
        list.holes = false;
    }
    if (waiting_.empty()) return;
    // Changes that still meet a held list wait again.
    replaying_.swap(waiting_);
    // All flags are cleared first so that Refresh can queue a component again. The swap lets it
    // append to waiting_ while replaying_ is walked.
    for (Component* component : replaying_) component->waiting_ = false;
    for (Component* component : replaying_) Refresh(component);
    replaying_.clear();
}

ObjectRegistry::KindWalk::KindWalk(Kind kind) : kind_(kind) { Instance().Hold(Bit(kind)); }
ObjectRegistry::KindWalk::~KindWalk() { Instance().Release(Bit(kind_)); }

void ObjectRegistry::RunStartAndUpdate() {
    // Both lists stay as they were when the phase began: what is added or enabled during it waits
    // for the next frame.
    Hold(Bit(kStart) | Bit(kUpdate));
    // A held list can contain nulls and components disabled since the phase began, so each entry
    // is tested again.
    for (Component* component : lists_[kStart].items) {
        if (component && !component->started_ && component->isActiveAndEnabled()) component->RunStart();
    }
    // Wanted lists unstarted components for update too, so one that started in the loop above can
    // have its first update in this same call.
    for (Component* component : lists_[kUpdate].items) {
        if (component && component->started_ && component->isActiveAndEnabled()) component->RunUpdate();
    }
    Release(Bit(kStart) | Bit(kUpdate));
}

void ObjectRegistry::RunLateUpdate() {
    Hold(Bit(kLateUpdate));
    for (Component* component : lists_[kLateUpdate].items) {
        if (component && component->started_ && component->isActiveAndEnabled()) component->RunLateUpdate();
    }
    Release(Bit(kLateUpdate));
}

}  // namespace engine
