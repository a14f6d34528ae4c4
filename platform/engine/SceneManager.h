#pragma once
// Scenes are builder functions registered by name; loading one destroys every object that is not kept with
// DontDestroyOnLoad and runs the builder, whose objects form the new active scene. A load asked for during a
// frame happens at the end of that frame (so no object is destroyed under the code that asked); outside a
// frame, at once; while a scene is being built, right after it is complete. An asynchronous load finishes at
// the end of the next frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AsyncOp.h"
#include "engine/Event.h"

namespace engine {

struct Scene {
    int handle = 0;
    std::string name;
    bool IsValid() const { return handle > 0; }
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    // Registers (or replaces) the builder of a scene.
    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // An unknown name is logged as an error and changes nothing.
    static void LoadScene(std::string_view name);
    // Null (and an error in the log) for an unknown name.
    static std::shared_ptr<AsyncOp> LoadSceneAsync(std::string_view name);
    static Scene GetActiveScene();

    // Raised after a scene's builder has run.
    static Event<const Scene&> sceneLoaded;
    // (previous, new), raised just before sceneLoaded.
    static Event<const Scene&, const Scene&> activeSceneChanged;

    // Frame loop side: carries out the loads that are due.
    static void ProcessPendingLoads();
    // Forgets the active scene and pending loads; registrations stay (between tests).
    static void Reset();
};

}  // namespace engine
