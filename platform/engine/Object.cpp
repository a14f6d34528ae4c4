/*
 * Gives each object a unique id and a liveness flag, and forwards destruction and look-up to the
 * registry.
 */
#include "engine/Object.h"

#include <atomic>

#include "engine/ObjectRegistry.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(nextInstanceId++), alive_(std::make_shared<bool>(true)) {}

// Each Ref shares ownership of the flag, so it can still be read after this.
Object::~Object() { *alive_ = false; }

void Object::Destroy(Object* object) { ObjectRegistry::Instance().Destroy(object); }

void Object::DontDestroyOnLoad(GameObject* object) { ObjectRegistry::Instance().DontDestroyOnLoad(object); }

GameObject* Object::Find(std::string_view name) { return ObjectRegistry::Instance().Find(name); }

}  // namespace engine
