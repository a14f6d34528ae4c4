/*
 * Shows the saved score of one song with its play count and time played. Show fills the labels,
 * skipping those that are not set, and leaves the panel's own visibility alone; Update hides the
 * panel when a player presses Red. The same labels serve song after song, so both branches of Show
 * set the visibility of the instrument and modifier lines.
 */
#include "menus/ScoringPanel.h"

#include <fmt/format.h>

#include "Song/ScoreRecord.h"
#include "Song/SongEntry.h"
#include "engine/GameObject.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "input/InputActions.h"
#include "menus/MenuServices.h"
#include "menus/SongSelect.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

void Set(engine::ui::Text* label, const std::string& text) {
    if (label) label->text = text;
}

void Shown(engine::ui::Text* label, bool visible) {
    if (label) label->gameObject()->SetActive(visible);
}

}  // namespace

// Days appear only when there are some, and the leading number is not padded: 3725 seconds read
// "1:02:05" and 93784 read "1:2:03:04". Negative input counts as 0.
std::string ScoringPanel::TimeSpanText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const std::int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, rest = seconds % 60;
    if (days > 0) return fmt::format("{}:{}:{:02}:{:02}", days, hours, minutes, rest);
    return fmt::format("{}:{:02}:{:02}", hours, minutes, rest);
}

void ScoringPanel::Show(const SongEntry& song, const ScoreRecord& score, StrikeCore::Instrument instrument) {
    const MenuServices& services = MenuServices::Current();
    const std::int64_t count = song.playCount();
    Set(highScoreTitle, services.Translate("Current High Score") + ":");
    Set(songTitle, song.Name() ? SongSelect::Literal(song.Name()->text) : std::string());
    Set(playCount, services.Translate("Play Count") + ": " + std::to_string(count));
    // Plays times full length, with the length cut to whole seconds first: three plays of 215900
    // ms give 3 * 215 = 645 seconds, "0:10:45". A negative length counts as 0.
    const std::int64_t wholeSeconds = std::max<std::int32_t>(song.songLength, 0) / 1000;
    Set(timeplayed, services.Translate("Time Played") + ": " +
                        (count == 0 ? services.Translate("None") : TimeSpanText(count * wholeSeconds)));
    if (currentScore) currentScore->fontSize = score.IsSet() ? scoreFontSize : messageFontSize;
    if (!score.IsSet()) {
        // Without a named instrument (none chosen yet) the sentence ends at the song.
        const std::string part = PlayerProfile::DescribeInstrument(instrument);
        Set(currentScore, part.empty() ? services.Translate("No scores saved for this song")
                                       : services.Translate("No scores saved for this song on") + " " + part);
        Shown(currentInstrument, false);
        Shown(currentModifiers, false);
        return;
    }
    // From here on the instrument comes from the score itself; the parameter only names the part
    // in the message for a missing score.
    Set(currentScore, fmt::format("{}", score.score));
    Set(currentModifiers, std::to_string(score.accuracy) + "% + " + PlayerProfile::DescribeModifiers(score.modifiers, score.instrument));
    Set(currentInstrument, PlayerProfile::DescribeDifficultyInstrument(score.instrument, score.difficulty));
    Shown(currentInstrument, true);
    Shown(currentModifiers, true);
}

void ScoringPanel::Update() {
    const MenuServices& services = MenuServices::Current();
    bool back = false;
    // In an online game only the local player's button counts; otherwise any local seat can close
    // the panel, except one that is using its profile panel.
    if (PlayerSlot* online = services.OnlineLocalSlot()) {
        back = online->inputPlayer && online->inputPlayer->GetButtonDown(engine::InputAction::Red);
    } else {
        for (const auto& slot : services.Seats()) {
            if (slot && slot->inputPlayer && !slot->IsRemote() && !slot->usingProfilePanel &&
                slot->inputPlayer->GetButtonDown(engine::InputAction::Red))
                back = true;
        }
    }
    if (back) gameObject()->SetActive(false);
}

}  // namespace zanvel
