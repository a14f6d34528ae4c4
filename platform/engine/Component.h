#pragma once
// A behaviour attached to a GameObject. The engine calls, on the main thread:
//   Awake      once, when the component first exists on an active object (at AddComponent, or on the
//              object's first activation)
//   OnEnable   each time it becomes enabled on an active object (synchronously, inside the call that did it)
//   Start      once, before its first Update (components added during a frame start in the next frame)
//   Update     every frame, LateUpdate after every Update and the routines of the frame
//   OnDisable  each time it stops being enabled and active, and before OnDestroy
//   OnDestroy  once, when it is destroyed, if Awake ran
// The base Update and LateUpdate are empty: a component that does not override one is left out of
// that phase after its first frame, so only the components with work cost a frame anything.
// An exception thrown by one of these is logged and ends only that call.
// Routines started on a component stop when its object is deactivated or it is destroyed (disabling the
// component alone does not stop them).
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;

// Identifies a running routine for StopRoutine; 0 is no routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    const std::string& name() const override;
    Transform* transform() const { return transform_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    // A cheap type test for the lookups made many times a frame, in place of dynamic_cast. A type
    // that is looked up often registers a trait bit once (RegisterTrait), sets it in its constructor
    // (AddTrait), so that every subclass carries it, and names itself as TraitClass; GetComponent and
    // its kin then test the bit for that type.
    using Trait = std::uint32_t;
    static Trait RegisterTrait();
    bool HasTrait(Trait trait) const { return (traits_ & trait) != 0; }

    // Runs the routine's first step now and the rest over the following frames. The routine is dropped
    // (and nothing runs) when the object is not active.
    RoutineHandle StartRoutine(Routine routine);
    // Destroys the routine's coroutine frame, releasing what it holds. Unknown handles are ignored.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    Component();
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Puts the component in the registry's list of that kind (see ObjectRegistry::RegisterKind);
    // called from the constructor of the kind's base class.
    void JoinKind(int kind);
    void AddTrait(Trait trait) { traits_ |= trait; }

private:
    friend class GameObject;
    friend class ObjectRegistry;
    // The lifecycle steps, each guarded so that it runs at the right moment only.
    void RunAwake();
    void RunEnableIfNeeded();
    void RunDisableIfNeeded();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void RunDestroy();

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // its object's, kept here: read many times a frame
    // Update order: its object's creation order, then the order components were added.
    std::uint64_t objectOrder_ = 0;
    std::uint64_t order_ = 0;
    std::uint32_t kinds_ = 0;   // the registry's kind lists it belongs to while active
    Trait traits_ = 0;          // the traited types it is an instance of
    std::uint32_t lists_ = 0;   // the registry's lists it is in now
    bool waiting_ = false;      // a change waits for a list the registry holds
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroyedCalled_ = false;
};

// A component type with its own trait (not one inherited from a base class).
template <class T>
concept TraitedComponent = requires {
    typename T::TraitClass;
    { T::ComponentTrait() } -> std::same_as<Component::Trait>;
} && std::is_same_v<typename T::TraitClass, T>;

// Whether a component is a T: the trait bit where T has one, else dynamic_cast; null when it is not.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (TraitedComponent<T>) {
        return component->HasTrait(T::ComponentTrait()) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace engine
