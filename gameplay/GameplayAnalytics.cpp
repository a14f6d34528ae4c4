/*
 * Turns the state of a running or just ended song into key-value records and sends them as
 * analytics events. Song events and practice events each have a builder that first takes the
 * shared fields from `AddCommon` and then adds its own, and a sender that passes the result to
 * `AnalyticsConsent::SendEvent`. The manager is only read, so a record is a snapshot of the moment
 * of the call. Both builders go through `Globals()`, which dereferences the session pointer, so
 * the session must be set by then.
 */
#include "gameplay/GameplayAnalytics.h"

#include "gameplay/GameManager.h"
#include "gameplay/SongResults.h"
#include "menus/OfflineServices.h"
#include "shell/GameSettings.h"

namespace zanvel {

using StrikeCore::Difficulty;
using StrikeCore::Instrument;

namespace {
const char* GameModeName(StrikeCore::GameMode mode) {
    switch (mode) {
        case StrikeCore::GameMode::Quickplay: return "Quickplay";
        case StrikeCore::GameMode::Practice: return "Practice";
        case StrikeCore::GameMode::Versus: return "Versus";
        default: return "None";
    }
}

// The member pointer picks which int statistic to add up, so one helper serves every plain
// counter; a value that needs a method call, such as `IsFC()`, needs its own lambda.
int Sum(const GameplaySession& session, int StrikeCore::PlayerStats::*field) {
    return SongResults::SumLocalPlayers(session, [field](const StrikeCore::PlayerStats& stats) { return stats.*field; });
}
}  // namespace

// The categories overlap: pro drums set both `hasDrums` and `hasProDrums`, while six-fret parts
// set `hasSixFret` but not `hasGuitar`.
void GameplayAnalytics::AddCommon(const GameManager& manager, AnalyticsConsent::EventData& data) {
    const auto has = [&](std::initializer_list<Instrument> list) {
        for (Instrument instrument : list) {
            if (manager.instruments.contains(instrument)) return true;
        }
        return false;
    };
    data["hasBots"] = manager.hasBots;
    data["hasDrums"] = has({Instrument::Drums, Instrument::ProDrums});
    data["hasProDrums"] = has({Instrument::ProDrums});
    data["hasGuitar"] = has({Instrument::Guitar, Instrument::Bass, Instrument::GuitarCoop, Instrument::Rhythm, Instrument::Keys});
    data["hasSixFret"] = has({Instrument::GHLGuitar, Instrument::GHLBass, Instrument::GHLGuitarCoop, Instrument::GHLRhythm});
    data["hasExpert"] = manager.difficulties.contains(Difficulty::Expert);
    data["hasHard"] = manager.difficulties.contains(Difficulty::Hard);
    data["hasMedium"] = manager.difficulties.contains(Difficulty::Medium);
    data["hasEasy"] = manager.difficulties.contains(Difficulty::Easy);
    const GameplaySession& session = manager.Globals();
    // Without a current song these keys are left out of the record, not sent empty.
    if (const auto& song = session.currentSong) {
        data["artist"] = song->Artist_StrippedTags();
        data["songName"] = song->Name_StrippedTags();
        data["genre"] = song->Genre_StrippedTags();
        data["charter"] = song->Charter_StrippedTags();
        data["year"] = song->Year_Stripped();
        data["chartHash"] = song->checksumString();
        data["songBuiltIn"] = song->isEnc;
    }
    data["scoreDisabled"] = session.scoreNotSavedReason != OverlayIconKind::None;
    // The stars come from static state in `SongResults`, not from the manager, so they are
    // whatever it holds at the call.
    data["stars"] = SongResults::groupStars;
}

// Only the exact name "SongFinished" counts as finished; any other name gets the speed and restart
// fields.
AnalyticsConsent::EventData GameplayAnalytics::SongRecord(const GameManager& manager, const std::string& eventName,
                                                          bool restart) {
    AnalyticsConsent::EventData data;
    AddCommon(manager, data);
    const bool finished = eventName == "SongFinished";
    data["playerCount"] = manager.Globals().PlayerCount();
    data["gameMode"] = std::string(GameModeName(manager.Globals().gameMode));
    const OnlineGame& online = OnlineGame::Current();
    data["isOnline"] = online.IsConnected();
    // The spectator state is asked for only while connected; offline the field is false.
    data["isSpectator"] = online.IsConnected() && online.IsSpectator();
    if (!finished) {
        // Falls back to 100 when the speed setting does not exist.
        data["songSpeed"] = GameSettings::songSpeed ? GameSettings::songSpeed->CurrentValue() : 100;
        data["isRestarted"] = restart;
    }
    // A finished song reports its full length, any other the position reached.
    data["playTime"] = finished ? manager.songLength : manager.songTime;
    const GameplaySession& session = manager.Globals();
    const int hit = Sum(session, &StrikeCore::PlayerStats::notesHit);
    data["groupNotesHit"] = hit;
    // With 500 notes in total and 450 hit, this gives 50.
    data["groupNotesMissed"] = Sum(session, &StrikeCore::PlayerStats::totalNotes) - hit;
    data["groupSpActivations"] = Sum(session, &StrikeCore::PlayerStats::activations);
    // Each full combo adds 1, so the sum is the number of local players who have one.
    data["groupFcCount"] =
        SongResults::SumLocalPlayers(session, [](const StrikeCore::PlayerStats& s) { return s.IsFC() ? 1 : 0; });
    data["groupScore"] = Sum(session, &StrikeCore::PlayerStats::score);
    // The integer sum is converted before dividing, which keeps the fraction: 1250 becomes 12.5.
    data["groupTimeInSp"] = static_cast<double>(Sum(session, &StrikeCore::PlayerStats::timeInSP)) / 100.0;
    data["groupOverHits"] = Sum(session, &StrikeCore::PlayerStats::overstrums);
    return data;
}

AnalyticsConsent::EventData GameplayAnalytics::PracticeRecord(const GameManager& manager, const std::string& eventName,
                                                              bool restart) {
    AnalyticsConsent::EventData data;
    AddCommon(manager, data);
    data["songSpeed"] = static_cast<int>(manager.practiceSpeed * 100.0f);
    // The distance from the range's start is scaled by the speed: from 10 to 30 at speed 0.5 gives
    // 10.
    data["playTime"] = manager.practiceSpeed * (manager.songTime - manager.practiceStartTime);
    // With no practice player the group fields are absent.
    if (const BasePlayer* player = manager.practicePlayer) {
        data["groupNotesHit"] = player->notesHit;
        data["groupNotesMissed"] = static_cast<int>(player->Notes().size());
        data["groupScore"] = player->score;
        data["groupOverHits"] = player->overstrums;
    }
    if (eventName == "PracticeQuit") data["isRestart"] = restart;
    return data;
}

void GameplayAnalytics::SendSongRecord(const GameManager& manager, const std::string& eventName, bool restart) {
    AnalyticsConsent::SendEvent(eventName, SongRecord(manager, eventName, restart));
}

void GameplayAnalytics::SendPracticeRecord(const GameManager& manager, const std::string& eventName, bool restart) {
    AnalyticsConsent::SendEvent(eventName, PracticeRecord(manager, eventName, restart));
}

}  // namespace zanvel
