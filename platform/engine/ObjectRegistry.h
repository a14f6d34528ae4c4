#pragma once
// Owns every GameObject, in creation order (the order Update runs in), and carries out deferred
// destruction. Used by the engine's own types; game code goes through Object and GameObject.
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

    // The phases of a frame, over the components that exist when the phase begins.
    void RunStartAndUpdate();
    void RunLateUpdate();

private:
    ObjectRegistry() = default;
    void MarkForDestroy(GameObject* object);
    void DeleteNow(GameObject* object);
    void DeleteNow(Component* component);
    std::vector<Component*> SnapshotActiveComponents() const;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Object*> pending_;
    std::vector<std::shared_ptr<const bool>> pendingAlive_;
    bool inFrame_ = false;
    bool flushing_ = false;
    int activeSceneHandle_ = 0;
};

}  // namespace engine
