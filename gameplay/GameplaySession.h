#pragma once
// What the gameplay scene reads and writes of the persistent game state: the chosen song, the four
// seats, the mode and the flags a played song leaves behind. The game state installs itself as the
// current session; a scene started without one goes back to the main menu.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Song/SongEntry.h"
#include "Song/SongIniOptions.h"
#include "Song/SongPackage.h"
#include "StrikeCore/GameMode.h"
#include "charts/Chart.h"
#include "gameplay/OverlayIconKind.h"
#include "gameplay/PlayerSlot.h"
#include "gameplay/SongAudioFiles.h"

namespace zanvel {

struct GameplaySession {
    std::shared_ptr<SongEntry> currentSong;
    SongIniOptions currentSongOptions;
    std::vector<std::shared_ptr<PlayerSlot>> playerSlots = PlayerSlot::CreateSeats();
    PlayerSlot* menuOwningSlot = nullptr;
    StrikeCore::GameMode gameMode = StrikeCore::GameMode::Quickplay;
    bool isPractice = false;
    // A set list is running; its song now is SetlistSongs[setlistIndex] of the library.
    bool isSetlist = false;
    std::int32_t setlistIndex = 0;
    bool songFailed = false;
    // The April-fools mode: while set, the score box's digit rows show random digits.
    bool aprilFools = false;
    // The last song did not load; the main menu tells the player why (the reason) once.
    bool loadFailedNotice = false;
    std::string loadFailedReason;
    OverlayIconKind scoreNotSavedReason = OverlayIconKind::None;
    // Joined seats that got no player in the song being played (no player exists for their
    // controller); set by the gameplay driver. They play nothing and count nowhere in that song.
    std::array<bool, PlayerSlot::SeatCount> seatLeftOut{};

    // Where the song's chart and audio come from; the chosen song's own files unless replaced.
    std::function<std::unique_ptr<Chart>()> loadChart;
    std::function<SongAudioFiles()> audioFiles;
    // Reads the song.ini options; the chosen song's song.ini unless replaced. Throws on a bad file.
    std::function<void(SongIniOptions&)> readSongOptions;
    std::shared_ptr<SongPackage> openPackage;
    // Sets the frame-rate limit of the menus (true) or of a song (false); the game state's own.
    std::function<void(bool menus)> applyFrameRate;
    // Writes the chosen song into the streamers' current-song file, or empties it (clear).
    std::function<void(bool clear)> writeCurrentSongFile;
    // Starts saving the changed settings in the background; the game state's own.
    std::function<void()> saveSettings;

    // Joined seats that play the song: the count of players, results and analytics.
    int PlayerCount() const;
    bool SeatPlays(size_t index) const;
    std::unique_ptr<Chart> LoadChart() const;
    // A package song's stems come from the package, which stays open while the session holds it.
    // Throws what opening the package throws.
    SongAudioFiles AudioFiles();
    void ReadSongOptions();

    // The session the gameplay scene plays; null when the game state does not exist.
    static GameplaySession* Current();
    static void SetCurrent(GameplaySession* session);
};

}  // namespace zanvel
