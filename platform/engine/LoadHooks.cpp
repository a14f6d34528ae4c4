/*
 * Keeps the hooks of all stages in one process-wide list; Run calls those of the given stage in
 * registration order.
 */
#include "engine/LoadHooks.h"

#include <utility>
#include <vector>

#include "engine/Debug.h"

namespace engine {

namespace {
std::vector<std::pair<LoadStage, std::function<void()>>>& Hooks() {
    static std::vector<std::pair<LoadStage, std::function<void()>>> hooks;
    return hooks;
}
}  // namespace

void LoadHooks::Register(LoadStage stage, std::function<void()> hook) { Hooks().emplace_back(stage, std::move(hook)); }

void LoadHooks::Run(LoadStage stage) {
    // A hook registered during this pass lands in the shared list, not in the copy, so this pass
    // does not call it.
    const auto hooks = Hooks();  // a hook may register more
    for (const auto& [hookStage, hook] : hooks) {
        if (hookStage != stage) continue;
        try {
            hook();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

void LoadHooks::Clear() { Hooks().clear(); }

}  // namespace engine
