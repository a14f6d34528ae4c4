#pragma once
// Owns every GameObject, in creation order (the order Update runs in), and carries out deferred
// destruction. Used by the engine's own types; game code goes through Object and GameObject.
//
// It also keeps the lists a frame walks, each in Update order: the components enabled on active
// objects, those among them still to start, those with an Update, those with a LateUpdate, and those
// of each registered kind (renderers, cameras, canvases). A list changes only when a component is
// added, enabled, disabled, activated, deactivated, started or destroyed, so a frame costs what its
// active components cost, and parked objects (pools) cost nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Component;

// Scene handle of objects kept across scene loads.
inline constexpr int kPersistentSceneHandle = -1;

class ObjectRegistry {
public:
    static ObjectRegistry& Instance();
    ~ObjectRegistry();

    GameObject* Create(std::string name);
    // Objects that exist and are not marked for destruction, in creation order. A copy, so callers may
    // create or destroy objects while walking it.
    std::vector<GameObject*> liveObjects() const;
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;

    void Destroy(Object* object);
    void DontDestroyOnLoad(GameObject* object);

    // Destruction always waits for FlushDestroyed (the end of the frame), so a pointer the caller holds stays
    // valid until then.
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
    bool inFrame() const { return inFrame_; }
    void FlushDestroyed();

    int activeSceneHandle() const { return activeSceneHandle_; }
    void SetActiveSceneHandle(int handle) { activeSceneHandle_ = handle; }
    // Destroys the objects of one scene, or every object (persistent ones too), at once.
    void DestroyScene(int handle);
    void DestroyAll();

    // The phases of a frame, over the components that are active and enabled when the phase begins.
    void RunStartAndUpdate();
    void RunLateUpdate();

    // Every component enabled on an active object and not destroyed, in Update order; always current.
    const std::vector<Component*>& activeComponents() const { return lists_[kActive].items; }

    // A kind of component listed apart. A component joins its kinds in its constructor
    // (Component::JoinKind); RegisterKind is called once per kind.
    using Kind = int;
    static Kind RegisterKind();
    // The active and enabled components of one kind, in Update order. While a walk holds the list
    // (KindWalk), changes to it wait until the walk ends, so the walker may change components freely;
    // a component deleted meanwhile leaves a null slot.
    const std::vector<Component*>& ActiveOfKind(Kind kind) const { return lists_[static_cast<size_t>(kind)].items; }
    class KindWalk {
    public:
        explicit KindWalk(Kind kind);
        ~KindWalk();
        KindWalk(const KindWalk&) = delete;
        KindWalk& operator=(const KindWalk&) = delete;
        const std::vector<Component*>& components() const { return Instance().ActiveOfKind(kind_); }

    private:
        Kind kind_;
    };

    // Brings a component's list memberships up to date after a change of what decides them (enabled,
    // destroyed, its object's activeInHierarchy, started, found without Update or LateUpdate).
    void Refresh(Component* component);
    // Gives a component just attached to its object its place in the Update order and its lists.
    void Enlist(Component* component);

private:
    ObjectRegistry() = default;
    void MarkForDestroy(GameObject* object);
    void DeleteNow(GameObject* object);
    void DeleteNow(Component* component);

    // The fixed lists; registered kinds follow them.
    static constexpr int kActive = 0, kStart = 1, kUpdate = 2, kLateUpdate = 3, kFirstKind = 4, kMaxLists = 32;
    struct List {
        std::vector<Component*> items;  // by (object order, component order)
        int holds = 0;
        bool holes = false;  // null slots of components deleted during a walk
    };
    static std::uint32_t Wanted(const Component& component);
    static bool UpdateOrder(const Component* a, const Component* b);
    void Insert(List& list, Component* component);
    static void Erase(List& list, Component* component);
    // Takes a component out of every list (it is being deleted).
    void Forget(Component* component);
    void Hold(std::uint32_t lists);
    void Release(std::uint32_t lists);
    friend class Component;
    friend class GameObject;

    // Declared before the objects, so that they outlive the components removing themselves.
    std::array<List, kMaxLists> lists_;
    std::uint32_t heldLists_ = 0;
    // Components with a change waiting for a held list, and a spare for replaying them.
    std::vector<Component*> waiting_, replaying_;
    static inline int kindCount_ = 0;

    std::uint64_t lastObjectOrder_ = 0;
    std::uint64_t lastComponentOrder_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Object*> pending_;
    std::vector<std::shared_ptr<const bool>> pendingAlive_;
    bool inFrame_ = false;
    bool flushing_ = false;
    int activeSceneHandle_ = 0;
};

}  // namespace engine
