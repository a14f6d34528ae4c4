/*
 * Takes a component through its lifecycle. The awake, enable, disable and destroy steps test and
 * set a flag before calling the virtual handler, so a handler that re-enters its own step finds it
 * already taken. Enabling and destroying both wait for awoken_, and disabling waits for
 * onEnableCalled_.
 */
#include "engine/Component.h"

#include <stdexcept>

#include "engine/Debug.h"

#include "engine/GameObject.h"
#include "engine/RoutineRunner.h"

namespace engine {

namespace {
// An exception from a component's handler is logged and ends that call only, as for any frame callback.
template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}
}  // namespace

Component::Component() : Object("") {}

Component::~Component() {
    RoutineRunner::Instance().StopAll(this);
    if (lists_ != 0 || waiting_) ObjectRegistry::Instance().Forget(this);
}

void Component::JoinKind(int kind) { kinds_ |= 1u << kind; }

Component::Trait Component::RegisterTrait() {
    static int count = 0;
    // Trait has 32 bits: the calls return 1, 2, 4 and so on up to 1u << 31, and a 33rd throws
    // rather than shift past the top.
    if (count >= 32) throw std::logic_error("Too many component traits");
    return Trait{1} << count++;
}

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : Object::name(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (gameObject_ != nullptr) ObjectRegistry::Instance().Refresh(this);
    if (value) {
        RunEnableIfNeeded();
    } else {
        RunDisableIfNeeded();
    }
}

void Component::RunAwake() {
    if (awoken_ || IsDestroyed()) return;
    awoken_ = true;
    Guarded([this] { Awake(); });
}

void Component::RunEnableIfNeeded() {
    // Enabling before Awake has run stops here, because awoken_ is still false.
    if (onEnableCalled_ || !awoken_ || !isActiveAndEnabled()) return;
    onEnableCalled_ = true;
    Guarded([this] { OnEnable(); });
}

void Component::RunDisableIfNeeded() {
    // Tests the flag alone: enabled_ is already false when SetEnabled gets here. Each OnDisable
    // thus answers one earlier OnEnable.
    if (!onEnableCalled_) return;
    onEnableCalled_ = false;
    Guarded([this] { OnDisable(); });
}

void Component::RunStart() {
    started_ = true;
    ObjectRegistry::Instance().Refresh(this);
    Guarded([this] { Start(); });
}

void Component::RunUpdate() {
    Guarded([this] { Update(); });
    // The base body sets the flag, so an override that also calls Component::Update brings about
    // this refresh too.
    if (noUpdate_) ObjectRegistry::Instance().Refresh(this);
}

void Component::RunLateUpdate() {
    Guarded([this] { LateUpdate(); });
    if (noLateUpdate_) ObjectRegistry::Instance().Refresh(this);
}

void Component::RunDestroy() {
    if (!awoken_ || destroyedCalled_) return;
    destroyedCalled_ = true;
    Guarded([this] { OnDestroy(); });
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineRunner::Instance().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineRunner::Instance().Stop(handle); }

void Component::StopAllRoutines() { RoutineRunner::Instance().StopAll(this); }

}  // namespace engine
