/*
 * Turns the results of a finished song into a record to store and a notice to show. Decide relies
 * on the block reason stored in the session and does not look at the seats, so what BlockReason
 * returns has to be stored there first. BuildRecord takes its numbers from the static SongResults,
 * which must hold this song's group totals by then. Once the record has been compared with the
 * stored best, Saved replaces the notice.
 */
#include "gameplay/ScoreSaving.h"

#include <algorithm>

#include "gameplay/GameplaySession.h"
#include "gameplay/SongResults.h"

namespace zanvel {

using StrikeCore::Difficulty;
using StrikeCore::Instrument;

namespace {
// Two playing seats with profiles already give Band, even when both play the same instrument; None
// means that no playing seat has a profile.
Instrument CommonInstrument(const GameplaySession& session) {
    const PlayerProfile* first = nullptr;
    for (size_t i = 0; i < session.playerSlots.size(); ++i) {
        if (!session.SeatPlays(i) || !session.playerSlots[i]->profile) continue;
        if (first) return Instrument::Band;
        first = session.playerSlots[i]->profile.get();
    }
    return first ? first->instrument : Instrument::None;
}
}  // namespace

// A bot outranks the stored reason: a session already blocked for Pause still gives Bot.
OverlayIconKind ScoreSaving::BlockReason(const GameplaySession& session) {
    for (size_t i = 0; i < session.playerSlots.size(); ++i) {
        if (session.SeatPlays(i) && PlayerSlotChecks::IsBot(*session.playerSlots[i])) return OverlayIconKind::Bot;
    }
    return session.scoreNotSavedReason;
}

ScoreRecord ScoreSaving::BuildRecord(const GameplaySession& session, int songSpeed) {
    const auto& stats = SongResults::playerStats();
    ScoreRecord record;
    if (session.PlayerCount() == 1) {
        // The last seat is the fallback that keeps the index in range when no seat plays.
        size_t seat = PlayerSlot::SeatCount - 1;
        for (size_t i = 0; i < PlayerSlot::SeatCount; ++i) {
            if (session.SeatPlays(i)) {
                seat = i;
                break;
            }
        }
        const PlayerProfile* profile = session.playerSlots[seat]->profile.get();
        record.instrument = CommonInstrument(session);
        record.difficulty = profile ? profile->difficulty : Difficulty::Expert;
        record.modifiers = profile ? profile->noteModifier : StrikeCore::Modifier{};
        record.accuracy = stats[seat].Accuracy();
        record.fullCombo = stats[seat].IsFC();
    } else {
        record.instrument = Instrument::Band;
        // Expert is the upper bound and a playing seat's profile can only lower it, so the band
        // record carries the lowest difficulty in enum order.
        record.difficulty = Difficulty::Expert;
        for (size_t i = 0; i < PlayerSlot::SeatCount; ++i) {
            const PlayerProfile* profile = session.playerSlots[i]->profile.get();
            if (session.SeatPlays(i) && profile) record.difficulty = std::min(record.difficulty, profile->difficulty);
        }
        record.accuracy = SongResults::AverageAccuracy(session);
        record.fullCombo = SongResults::AllPlayersFullCombo(session);
        record.modifiers = StrikeCore::Modifier{};
    }
    record.stars = static_cast<std::uint8_t>(std::clamp(SongResults::groupStars, 0, 255));
    record.score = SongResults::groupScore;
    record.songSpeed = static_cast<std::int16_t>(songSpeed);
    return record;
}

ScoreSavingDecision ScoreSaving::Decide(const GameplaySession& session, bool spectator, int songSpeed) {
    ScoreSavingDecision decision;
    const auto show = [&decision](const char* key) {
        decision.notice = ScoreSavingDecision::Notice::Show;
        decision.noticeKey = key;
    };
    if (spectator) {
        show("spectatornosave");
        return decision;
    }
    switch (session.scoreNotSavedReason) {
        case OverlayIconKind::None:
            // A failed song gets no record and its notice stays at Keep; with a record the notice
            // also stays at Keep until Saved is called.
            if (!session.songFailed) decision.record = BuildRecord(session, songSpeed);
            break;
        case OverlayIconKind::Modifier: show("ScoreDisabledModifier"); break;
        case OverlayIconKind::Bot: show("botnosave"); break;
        case OverlayIconKind::Pause: show("ScoreDisabledPause"); break;
    }
    return decision;
}

void ScoreSaving::Saved(ScoreSavingDecision& decision, bool beatBest) {
    decision.notice = beatBest ? ScoreSavingDecision::Notice::Show : ScoreSavingDecision::Notice::Hide;
    decision.noticeKey = beatBest ? "beatscore" : "";
}

}  // namespace zanvel
