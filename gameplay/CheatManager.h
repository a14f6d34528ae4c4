#pragma once
// Hidden button sequences. Each registered sequence is matched for every local seat: pressing its
// first action starts an attempt for that seat, each further press must be the next action of the
// sequence, and any other button ends the attempt (the sequence must then be entered again from its
// start). There is no time limit between presses. A sequence is tried by one seat at a time: while one
// seat's attempt runs, the others' presses are not matched against it.
//
// One persistent component for the whole run; a second one destroys itself.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace zanvel {

class PlayerSlot;

struct CheatEntry {
    // One attempt: the seat entering the sequence and how far it has come.
    struct Matcher {
        int seat = 0;
        std::size_t position = 0;
        int startFrame = 0;
    };

    std::string name;
    std::function<void(int seat)> callback;
    std::vector<int> sequence;  // input action ids
    bool enabled = true;
    const PlayerSlot* seatRestriction = nullptr;  // none: any seat
    std::vector<std::optional<Matcher>> routines;
    bool running = false;
    int slot = -1;
};

class CheatManager : public engine::Component {
public:
    static CheatManager* Instance() { return instance; }
    // The manager of the run, made (and kept across scenes) on first need.
    static CheatManager& Ensure();

    // The slot the entry went into: the first empty one, else a new one at the end.
    int RegisterCheat(std::string name, std::vector<int> sequence, std::function<void(int seat)> callback,
                      const PlayerSlot* seatRestriction, bool enabled);
    // Ends the slot's attempts and empties it; the other entries keep their slots.
    void StopCheatRoutines(int slot);

    const std::vector<std::shared_ptr<CheatEntry>>& cheats() const { return cheats_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Steps the entry's attempt by this frame's presses; true when the sequence was completed.
    static bool Step(CheatEntry& entry, CheatEntry::Matcher& matcher, const PlayerSlot& seat);

    static inline CheatManager* instance = nullptr;
    std::vector<std::shared_ptr<CheatEntry>> cheats_;
};

}  // namespace zanvel
