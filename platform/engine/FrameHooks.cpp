/*
 * Keeps phase hooks and SDL event handlers in one ordered list and calls those whose phase
 * matches. Run and Dispatch both walk it through RunPhase, which counts the walks in progress. Add
 * and Remove look at that count to choose between changing the list at once and leaving the change
 * for Settle, which the outermost walk calls as it ends.
 */
#include "engine/FrameHooks.h"

#include <algorithm>
#include <variant>
#include <vector>

namespace engine {

namespace {
struct Entry {
    FrameHooks::Id id;
    // Also tells which alternative `call` holds; std::get in Run and Dispatch relies on the two
    // agreeing.
    int phase;  // -1: event handler
    int order;
    std::variant<FrameHooks::Hook, FrameHooks::EventHandler> call;
    bool removed = false;
};

// Hooks may add or remove hooks while they run: while any run, additions wait in `added` and removals
// only mark their entry, so the list being walked never moves; both settle once the walks are over.
struct Hooks {
    std::vector<Entry> entries;
    std::vector<Entry> added;
    // A depth rather than a flag, because a hook may itself start another walk.
    int running = 0;
    bool anyRemoved = false;
};

Hooks& hooks() {
    static Hooks all;
    return all;
}

FrameHooks::Id lastId = 0;

// Phases share the list, but only entries of the same phase are compared. With orders 0, 0, 5 in a
// phase, a new 0 lands just before the 5, and a new 5 goes to the end of the list.
void InsertInOrder(std::vector<Entry>& entries, Entry entry) {
    // Stable by order: after every entry of an equal or lower order.
    auto at = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry& e) { return e.phase == entry.phase && e.order > entry.order; });
    entries.insert(at, std::move(entry));
}

FrameHooks::Id Insert(int phase, int order, std::variant<FrameHooks::Hook, FrameHooks::EventHandler> call) {
    Hooks& all = hooks();
    // Ids start at 1, so 0 is never handed out and can stand for no hook.
    Entry entry{++lastId, phase, order, std::move(call)};
    if (all.running > 0) {
        all.added.push_back(std::move(entry));
    } else {
        InsertInOrder(all.entries, std::move(entry));
    }
    return lastId;
}

void Settle() {
    Hooks& all = hooks();
    if (all.anyRemoved) std::erase_if(all.entries, [](const Entry& entry) { return entry.removed; });
    all.anyRemoved = false;
    // Additions are inserted in the order they were made, which keeps ties of equal order right.
    for (Entry& entry : all.added) InsertInOrder(all.entries, std::move(entry));
    all.added.clear();
}

template <class Call>
void RunPhase(int phase, Call&& call) {
    Hooks& all = hooks();
    ++all.running;
    try {
        for (const Entry& entry : all.entries) {
            if (entry.phase == phase && !entry.removed) call(entry);
        }
    } catch (...) {
        // A throwing hook ends its walk and the rest of the phase is skipped. The count must still
        // drop, or later additions would wait for ever.
        if (--all.running == 0) Settle();
        throw;
    }
    if (--all.running == 0) Settle();
}
}  // namespace

FrameHooks::Id FrameHooks::Add(Phase phase, Hook hook, int order) {
    return Insert(static_cast<int>(phase), order, std::move(hook));
}

FrameHooks::Id FrameHooks::AddEventHandler(EventHandler handler, int order) { return Insert(-1, order, std::move(handler)); }

void FrameHooks::Remove(Id id) {
    Hooks& all = hooks();
    // Entries still waiting are not being walked, so they can go at once.
    std::erase_if(all.added, [id](const Entry& entry) { return entry.id == id; });
    if (all.running == 0) {
        std::erase_if(all.entries, [id](const Entry& entry) { return entry.id == id; });
        return;
    }
    for (Entry& entry : all.entries) {
        if (entry.id == id) {
            // The entry may be the very hook now running; erasing it would destroy its function in
            // mid-call.
            entry.removed = true;
            all.anyRemoved = true;
        }
    }
}

void FrameHooks::Run(Phase phase) {
    RunPhase(static_cast<int>(phase), [](const Entry& entry) { std::get<Hook>(entry.call)(); });
}

void FrameHooks::Dispatch(const SDL_Event& event) {
    RunPhase(-1, [&](const Entry& entry) { std::get<EventHandler>(entry.call)(event); });
}

}  // namespace engine
