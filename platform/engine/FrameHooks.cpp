#include "engine/FrameHooks.h"

#include <algorithm>
#include <variant>
#include <vector>

namespace engine {

namespace {
struct Entry {
    FrameHooks::Id id;
    int phase;  // -1: event handler
    int order;
    std::variant<FrameHooks::Hook, FrameHooks::EventHandler> call;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

FrameHooks::Id lastId = 0;

FrameHooks::Id Insert(int phase, int order, std::variant<FrameHooks::Hook, FrameHooks::EventHandler> call) {
    auto& entries = Entries();
    // Stable by order: after every entry of an equal or lower order.
    auto at = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry& e) { return e.phase == phase && e.order > order; });
    entries.insert(at, Entry{++lastId, phase, order, std::move(call)});
    return lastId;
}

// A copy, so hooks may add or remove hooks while they run.
std::vector<Entry> EntriesOf(int phase) {
    std::vector<Entry> selected;
    for (const Entry& entry : Entries()) {
        if (entry.phase == phase) selected.push_back(entry);
    }
    return selected;
}
}  // namespace

FrameHooks::Id FrameHooks::Add(Phase phase, Hook hook, int order) {
    return Insert(static_cast<int>(phase), order, std::move(hook));
}

FrameHooks::Id FrameHooks::AddEventHandler(EventHandler handler, int order) { return Insert(-1, order, std::move(handler)); }

void FrameHooks::Remove(Id id) {
    std::erase_if(Entries(), [id](const Entry& entry) { return entry.id == id; });
}

void FrameHooks::Run(Phase phase) {
    for (const Entry& entry : EntriesOf(static_cast<int>(phase))) std::get<Hook>(entry.call)();
}

void FrameHooks::Dispatch(const SDL_Event& event) {
    for (const Entry& entry : EntriesOf(-1)) std::get<EventHandler>(entry.call)(event);
}

}  // namespace engine
