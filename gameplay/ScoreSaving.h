#pragma once
// Whether the results screen saves the song's score, and the record it saves: one player's own part,
// or one band record for several players. Nothing is saved for a spectator, a failed song or a song
// whose score was blocked (a modifier, a bot, pausing too often); the notice says which.
#include <optional>
#include <string>

#include "Song/ScoreRecord.h"
#include "gameplay/OverlayIconKind.h"

namespace zanvel {

struct GameplaySession;

struct ScoreSavingDecision {
    enum class Notice { Keep, Show, Hide };
    // What the save notice does: stays as the scene has it, shows `noticeKey` (translated), or hides.
    Notice notice = Notice::Keep;
    std::string noticeKey;
    // The record to save, when one is saved.
    std::optional<ScoreRecord> record;
};

class ScoreSaving {
public:
    // The reason that stands once the seats are looked at: a joined bot seat makes it Bot.
    static OverlayIconKind BlockReason(const GameplaySession& session);
    // The record a save makes from the song results of the session's seats (none to save: see Decide).
    static ScoreRecord BuildRecord(const GameplaySession& session, int songSpeed);
    // The decision for a session whose block reason is already final. The notice after a record is
    // saved depends on whether it beat the stored best: see Saved.
    static ScoreSavingDecision Decide(const GameplaySession& session, bool spectator, int songSpeed);
    // The notice once the record was given to the song: "beatscore" when it beat the best, else hidden.
    static void Saved(ScoreSavingDecision& decision, bool beatBest);
};

}  // namespace zanvel
