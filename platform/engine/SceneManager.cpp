/*
 * Queues scene loads and carries them out one at a time. LoadScene and LoadSceneAsync check the
 * name and append to one pending list; ProcessPendingLoads takes the due entries in the order they
 * were asked for and hands each to LoadNow, which clears the old scene, makes the new one active
 * and runs its builder. All of them share the single State behind state(), which has no lock, so
 * calls belong on one thread.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/Debug.h"
#include "engine/ObjectRegistry.h"
#include "engine/Time.h"

namespace engine {

Event<const Scene&> SceneManager::sceneLoaded;
Event<const Scene&, const Scene&> SceneManager::activeSceneChanged;

namespace {

struct PendingLoad {
    std::string name;
    std::shared_ptr<CompletionOp> op;  // null for a plain load
    int dueAfterFrame;                 // performed at the end of a frame later than this one
};

struct State {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<PendingLoad> pending;
    Scene active;
    // Reset leaves this alone, so a handle is not given out twice. The first load gets 1, since 0
    // stands for no scene.
    int lastHandle = 0;
    bool loading = false;
};

State& state() {
    static State s;
    return s;
}

void LoadNow(const std::string& name) {
    State& s = state();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) return;
    ObjectRegistry& registry = ObjectRegistry::Instance();
    const Scene previous = s.active;
    registry.DestroyScene(previous.handle);
    // Set before the builder runs, so GetActiveScene already names the new scene inside it.
    s.active = Scene{++s.lastHandle, name};
    registry.SetActiveSceneHandle(s.active.handle);
    Time::MarkLevelLoaded();
    const SceneManager::Builder builder = it->second;  // a builder may re-register scenes
    builder();
    Debug::Log("Scene loaded: " + name);
    SceneManager::activeSceneChanged.Raise(previous, s.active);
    SceneManager::sceneLoaded.Raise(s.active);
}

bool CheckRegistered(std::string_view name) {
    if (SceneManager::IsRegistered(name)) return true;
    Debug::LogError(fmt::format("Scene '{}' could not be loaded because it has not been registered", name));
    return false;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    state().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) { return state().builders.contains(name); }

void SceneManager::LoadScene(std::string_view name) {
    if (!CheckRegistered(name)) return;
    // -1 is below every frame count, so the entry is due at the next ProcessPendingLoads.
    state().pending.push_back({std::string(name), nullptr, -1});
    if (!ObjectRegistry::Instance().inFrame()) ProcessPendingLoads();
}

std::shared_ptr<AsyncOp> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!CheckRegistered(name)) return nullptr;
    auto op = std::make_shared<CompletionOp>();
    // Asked for at frame count 10, the load is not yet due there (10 < 10 is false) and goes ahead
    // at 11.
    state().pending.push_back({std::string(name), op, Time::frameCount()});
    return op;
}

Scene SceneManager::GetActiveScene() { return state().active; }

void SceneManager::ProcessPendingLoads() {
    State& s = state();
    // A load asked for while a scene is being built (from a builder or an Awake) waits until that scene
    // is complete, then follows in this same loop.
    if (s.loading) return;
    s.loading = true;
    while (true) {
        // Searched afresh each pass, because a builder may have added entries and so invalidated
        // iterators. An asynchronous load that is not yet due does not hold up a plain one behind
        // it.
        auto due = std::find_if(s.pending.begin(), s.pending.end(),
                                [](const PendingLoad& load) { return load.dueAfterFrame < Time::frameCount(); });
        if (due == s.pending.end()) break;
        // Taken out of the list before LoadNow, which may grow the list.
        PendingLoad load = std::move(*due);
        s.pending.erase(due);
        LoadNow(load.name);
        if (load.op) load.op->Complete();
    }
    s.loading = false;
}

void SceneManager::Reset() {
    state().pending.clear();
    state().loading = false;
    state().active = Scene{};
    ObjectRegistry::Instance().SetActiveSceneHandle(0);
}

}  // namespace engine
