/*
 * Watches the local seats for registered button sequences and calls an entry's callback with the
 * seat index once its sequence has been entered. Entries live in numbered slots, and each attempt
 * is a small matcher holding its seat, its position and the frame it began in. Update starts new
 * attempts, steps the older ones, and only then runs the callbacks. Awake keeps one instance alive
 * across scene loads.
 */
#include "gameplay/CheatManager.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/PlayerSlot.h"

namespace zanvel {

namespace {

// Checked anew in each frame, because matchers keep a seat index and the seat behind it may have
// left or become remote.
const PlayerSlot* LocalSeat(const GameplaySession& session, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= session.playerSlots.size()) return nullptr;
    const PlayerSlot* seat = session.playerSlots[static_cast<std::size_t>(index)].get();
    if (!seat || !seat->inputPlayer || seat->IsRemote()) return nullptr;
    return seat;
}

}  // namespace

CheatManager& CheatManager::Ensure() {
    if (instance) return *instance;
    engine::GameObject* object = engine::GameObject::Create("CheatManager");
    return *object->AddComponent<CheatManager>();
}

void CheatManager::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

// A duplicate destroyed by Awake also comes through here and must not clear the surviving
// instance.
void CheatManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Returns the slot number, which is the handle for StopCheatRoutines. The lowest free slot is
// reused: with 0 and 2 taken the new entry gets 1, so a number is no longer valid once its entry
// is removed. The seat restriction is kept as a pointer and read in Update, so the seat has to
// outlive the entry.
int CheatManager::RegisterCheat(std::string name, std::vector<int> sequence, std::function<void(int seat)> callback,
                                const PlayerSlot* seatRestriction, bool enabled) {
    auto entry = std::make_shared<CheatEntry>();
    entry->name = std::move(name);
    entry->sequence = std::move(sequence);
    entry->callback = std::move(callback);
    entry->seatRestriction = seatRestriction;
    entry->enabled = enabled;
    for (std::size_t slot = 0; slot < cheats_.size(); ++slot) {
        if (cheats_[slot]) continue;
        entry->slot = static_cast<int>(slot);
        cheats_[slot] = std::move(entry);
        return static_cast<int>(slot);
    }
    entry->slot = static_cast<int>(cheats_.size());
    cheats_.push_back(std::move(entry));
    return cheats_.back()->slot;
}

void CheatManager::StopCheatRoutines(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= cheats_.size() || !cheats_[static_cast<std::size_t>(slot)]) return;
    CheatEntry& entry = *cheats_[static_cast<std::size_t>(slot)];
    entry.routines.clear();
    entry.running = false;
    // Removes the entry itself, not just its attempts. The slot is left empty rather than erased,
    // so the other entries keep their numbers.
    cheats_[static_cast<std::size_t>(slot)].reset();
}

// The position counts matched buttons. For a sequence of three, 3 means complete and 4 means
// failed, which lets the caller tell the two apart. The expected button is tested first, so an
// extra one pressed in the same frame does no harm. Without a press the attempt waits, with no
// time limit.
bool CheatManager::Step(CheatEntry& entry, CheatEntry::Matcher& matcher, const PlayerSlot& seat) {
    const engine::InputPlayer& input = *seat.inputPlayer;
    if (input.GetButtonDown(entry.sequence[matcher.position])) {
        ++matcher.position;
        return matcher.position >= entry.sequence.size();
    }
    if (input.GetAnyButtonDown()) matcher.position = entry.sequence.size() + 1;  // a wrong button: the attempt ends
    return false;
}

void CheatManager::Update() {
    const GameplaySession* session = GameplaySession::Current();
    if (!session) return;
    const int frame = engine::Time::frameCount();
    // Callbacks run once every attempt of this frame has been stepped: a callback may register or
    // remove entries.
    std::vector<std::pair<std::shared_ptr<CheatEntry>, int>> completed;
    // Ends an attempt either way, but queues the callback only for an exact match of the length.
    // The matcher is copied first because the reset destroys it.
    auto finish = [&](const std::shared_ptr<CheatEntry>& entry, std::optional<CheatEntry::Matcher>& routine) {
        const CheatEntry::Matcher matcher = *routine;
        routine.reset();
        entry->running = false;
        if (matcher.position == entry->sequence.size()) completed.emplace_back(entry, matcher.seat);
    };

    // New attempts, in seat order; the first action, pressed in this frame, counts at once.
    for (int index = 0; index < static_cast<int>(session->playerSlots.size()); ++index) {
        const PlayerSlot* seat = LocalSeat(*session, index);
        if (!seat) continue;
        for (const auto& entry : cheats_) {
            // One attempt per entry runs at a time, across all seats. An attempt that fails later
            // in this frame still blocks here, so for A B the presses A, A end the attempt and a
            // third A is needed to begin again.
            if (!entry || !entry->enabled || entry->running || entry->sequence.empty()) continue;
            // Compares seat indices rather than pointers.
            if (entry->seatRestriction && entry->seatRestriction->index != seat->index) continue;
            if (!seat->inputPlayer->GetButtonDown(entry->sequence.front())) continue;
            entry->running = true;
            entry->routines.emplace_back(CheatEntry::Matcher{.seat = index, .position = 1, .startFrame = frame});
            if (entry->sequence.size() == 1) finish(entry, entry->routines.back());
        }
    }

    // Attempts begun in earlier frames take this frame's presses.
    for (const auto& entry : cheats_) {
        if (!entry) continue;
        for (auto& routine : entry->routines) {
            // Without this check the opening press would be read twice, and a sequence starting A,
            // A would advance by two on one press.
            if (!routine || routine->startFrame == frame) continue;
            const PlayerSlot* seat = LocalSeat(*session, routine->seat);
            if (!seat) {
                // The position is still short of the full length here, so a lost seat ends the
                // attempt without a callback.
                finish(entry, routine);
                continue;
            }
            const bool done = Step(*entry, *routine, *seat);
            if (done || routine->position > entry->sequence.size()) finish(entry, routine);
        }
        // Finished attempts are only emptied during the loop and erased after it, since erasing
        // inside would invalidate the iteration.
        std::erase_if(entry->routines, [](const auto& routine) { return !routine; });
    }

    // The list shares ownership of its entries, so one removed by an earlier callback stays alive
    // and its own callback still runs.
    for (const auto& [entry, seat] : completed) {
        if (entry->callback) entry->callback(seat);
    }
}

}  // namespace zanvel
