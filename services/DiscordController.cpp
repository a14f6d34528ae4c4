/*
 * Turns what the player is doing into presence texts and hands them to the chat app's client. A
 * Show method rewrites the details, the state and both small-image fields, then calls
 * ApplyPresence, which sends only while online. OnReady calls it again, so a text set before the
 * connection was ready still arrives. Update makes the connection attempts and polls the client,
 * whose callbacks switch `online`.
 */
#include "services/DiscordController.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "Song/SongEntry.h"
#include "StrikeCore/Difficulty.h"
#include "StrikeCore/Instrument.h"
#include "StrikeCore/InvariantText.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "gameplay/SongResults.h"
#include "services/PresenceClient.h"
#include "shell/GameSettings.h"
#include "shell/GlobalVariables.h"

namespace zanvel {

namespace {

// The byte length of the first `count` code points of UTF-8 text (the whole text when it has fewer).
std::size_t BytesOfCodePoints(std::string_view text, std::size_t count) {
    std::size_t offset = 0;
    for (std::size_t seen = 0; offset < text.size() && seen < count; ++seen) {
        // Steps over a character's first byte and then its continuation bytes (10xxxxxx), so a cut
        // never falls inside a character: for "é" a count of 1 gives 2 bytes.
        ++offset;
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) ++offset;
    }
    return offset;
}

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    // Counts the bytes that begin a character: "né" has three bytes and counts as 2.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Without the setting the speed is taken as the normal 100 percent.
int SongSpeed() { return GameSettings::songSpeed ? GameSettings::songSpeed->CurrentValue() : 100; }

std::string ArtistAndName(const SongEntry& song) {
    return DiscordController::ShortenText(song.Artist_StrippedTags() + " - " + song.Name_StrippedTags());
}

}  // namespace

// Both are defined here because the header only forward-declares PresenceClient, and the
// unique_ptr needs the full type to destroy it.
DiscordController::DiscordController() = default;
DiscordController::~DiscordController() = default;

std::string DiscordController::ShortenText(std::string_view text) {
    // A text of 63 code points stays whole; one of exactly 64 is already cut to 61 plus the dots,
    // which is 64 again.
    if (CodePoints(text) < MaxTextLength) return std::string(text);
    return std::string(text.substr(0, BytesOfCodePoints(text, MaxTextLength - 3))) + "...";
}

void DiscordController::ShowMainMenu() {
    details.clear();
    smallImageKey.clear();
    smallImageText.clear();
    state = "Main Menu";
    ApplyPresence();
}

void DiscordController::ShowChoosingSong(const SongEntry* song) {
    details = "Choosing a song to play";
    // Without a song the state is empty, and ApplyPresence then leaves the field out.
    state = song ? ArtistAndName(*song) : "";
    smallImageKey.clear();
    smallImageText.clear();
    ApplyPresence();
}

void DiscordController::ShowOnlineLobby(bool connected) {
    details = "Online Lobby";
    state = connected ? "Waiting for the show to begin..." : "Looking for a band...";
    smallImageKey.clear();
    smallImageText.clear();
    ApplyPresence();
}

void DiscordController::ShowResults() {
    const GlobalVariables* game = GlobalVariables::instance;
    const SongEntry* song = game ? game->currentSong.get() : nullptr;
    details = song ? ArtistAndName(*song) : "";
    // Gives a line such as "5 ★ | Full Combo | Speed: 100%"; without a full combo the average
    // accuracy takes the middle place.
    state = fmt::format("{} \u2605 | ", SongResults::groupStars);
    if (game && SongResults::AllPlayersFullCombo(*game)) state += "Full Combo";
    else state += fmt::format("{}%", game ? SongResults::AverageAccuracy(*game) : 0);
    state += fmt::format(" | Speed: {}%", SongSpeed());
    smallImageKey.clear();
    smallImageText.clear();
    ApplyPresence();
}

void DiscordController::ShowPlaying(bool practice, bool band, const SongEntry& song, const PlayerSlot* slot) {
    // A player without a slot or profile has no instrument to show and gets the band picture too.
    if (band || !slot || !slot->profile) {
        smallImageKey = "band";
        smallImageText = "Band";
    } else {
        const std::string difficulty = StrikeCore::ToString(slot->profile->difficulty);
        const std::string instrument = StrikeCore::ToString(slot->profile->instrument);
        // The key joins both names without a space: "Expert" and "Guitar" would give
        // "expertguitar", while the text keeps the space and capitals. The app's image names must
        // match this form.
        smallImageKey = StrikeCore::InvariantText::ToLower(difficulty + instrument);
        smallImageText = difficulty + " " + instrument;
    }
    details = practice ? "Practicing..." : ShortenText(song.Artist_StrippedTags());
    const std::string name = song.Name_StrippedTags();
    const int speed = SongSpeed();
    const std::string suffix = speed != 100 ? fmt::format(" ({}%)", speed) : "";
    // When both do not fit, the speed is dropped before the name is cut: 60 code points plus "
    // (150%)" make 67, so the name stands alone and whole. With 57 the sum is 64 and the speed
    // stays.
    state = CodePoints(name) + CodePoints(suffix) > MaxTextLength ? ShortenText(name) : name + suffix;
    ApplyPresence();
}

void DiscordController::ApplyPresence() {
    // The texts stay in the fields, ready for OnReady to send.
    if (!IsOnline()) return;
    nlohmann::json activity = {{"assets", {{"large_image", largeImageKey}, {"large_text", largeImageText}}}};
    // Empty texts are left out of the activity instead of being sent as empty strings.
    if (!details.empty()) activity["details"] = details;
    if (!state.empty()) activity["state"] = state;
    if (!smallImageKey.empty()) {
        activity["assets"]["small_image"] = smallImageKey;
        activity["assets"]["small_text"] = smallImageText;
    }
    client->SetActivity(activity);
}

void DiscordController::TryConnect() {
    // The client and its callbacks are made once and reused for later attempts. The callbacks
    // capture this controller, which owns the client.
    if (!client) {
        client = std::make_unique<engine::PresenceClient>(applicationId);
        client->onReady = [this] { OnReady(); };
        client->onError = [this](const std::string& message) {
            online = false;
            engine::Debug::LogWarning("Presence is offline after an error: " + message);
        };
        client->onClosed = [this] {
            online = false;
            engine::Debug::Log("Presence is offline");
        };
    }
    if (client->connected()) return;
    // A successful Connect does not yet mean online; only onReady sets that. Clearing the flag
    // lets the next absence be logged once more.
    if (client->Connect()) {
        absenceLogged_ = false;
        return;
    }
    // Keeps the retries from writing the same line every five seconds.
    if (!absenceLogged_) {
        absenceLogged_ = true;
        engine::Debug::Log("No chat app is running to show the presence in; it is looked for again later");
    }
}

void DiscordController::OnReady() {
    online = true;
    engine::Debug::Log("Presence is online");
    ApplyPresence();
}

void DiscordController::Update() {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    if ((!client || !client->connected()) && now >= nextAttempt_) {
        // Set before the attempt, so failures are spaced as well: a try at 12 s allows the next at
        // 17 s. The start value of 0 makes the first Update try at once.
        nextAttempt_ = now + ReconnectSeconds;
        TryConnect();
    }
    if (client) client->Poll();
}

void DiscordController::OnDisable() {
    // The activity has to be cleared while the client is still connected, so this comes before
    // Dispose.
    if (client && client->connected()) client->SetActivity(std::nullopt);
    if (client) client->Dispose();
    online = false;
}

void DiscordController::OnDestroy() {
    // Leaves the published instance alone when another controller is the one being destroyed.
    if (instance == this) instance = nullptr;
}

}  // namespace zanvel
