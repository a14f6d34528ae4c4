#pragma once
// The base of everything that lives in a scene (game objects and their components). Objects are owned by the
// engine; callers hold raw pointers that stay valid until the end of the frame in which the object is
// destroyed, or a Ref<T> that reads as null once the object is gone.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A component's name is its object's.
    virtual const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::uint64_t GetInstanceID() const { return instanceId_; }
    // True from the Destroy call on (the object itself goes at the end of the frame).
    bool IsDestroyed() const { return destroyPending_; }

    // Destroys a GameObject (with its children and components) or a single Component at the end of the
    // current frame (outside a frame: of the next one). Safe to call while the engine iterates objects.
    static void Destroy(Object* object);
    // Keeps a root object (and its subtree) alive across scene loads. A child's root is kept.
    static void DontDestroyOnLoad(GameObject* object);
    // The first active game object of that name in any loaded scene, persistent objects included.
    static GameObject* Find(std::string_view name);
    // Every active and enabled component of type T in the loaded scenes, persistent objects included,
    // in creation order.
    template <class T>
    static std::vector<T*> FindObjectsOfType();
    template <class T>
    static T* FindObjectOfType();

    // Shared liveness flag, cleared when the object is deleted (see Ref).
    std::shared_ptr<const bool> aliveFlag() const { return alive_; }

protected:
    explicit Object(std::string name);

private:
    friend class ObjectRegistry;
    friend class GameObject;
    std::string name_;
    std::uint64_t instanceId_;
    std::shared_ptr<bool> alive_;
    bool destroyPending_ = false;
};

// A weak pointer to an engine object: null once the object has been deleted.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : object_(object), alive_(object ? object->aliveFlag() : nullptr) {}  // NOLINT: implicit
    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* object_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace engine
