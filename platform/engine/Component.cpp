#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/RoutineRunner.h"

namespace engine {

Component::Component() : Object("") {}

Component::~Component() { RoutineRunner::Instance().StopAll(this); }

Transform* Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (value) {
        RunEnableIfNeeded();
    } else {
        RunDisableIfNeeded();
    }
}

void Component::RunAwake() {
    if (awoken_ || IsDestroyed()) return;
    awoken_ = true;
    Awake();
}

void Component::RunEnableIfNeeded() {
    if (onEnableCalled_ || !awoken_ || !isActiveAndEnabled()) return;
    onEnableCalled_ = true;
    OnEnable();
}

void Component::RunDisableIfNeeded() {
    if (!onEnableCalled_) return;
    onEnableCalled_ = false;
    OnDisable();
}

void Component::RunStart() {
    started_ = true;
    Start();
}

void Component::RunDestroy() {
    if (!awoken_ || destroyedCalled_) return;
    destroyedCalled_ = true;
    OnDestroy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineRunner::Instance().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineRunner::Instance().Stop(handle); }

void Component::StopAllRoutines() { RoutineRunner::Instance().StopAll(this); }

}  // namespace engine
