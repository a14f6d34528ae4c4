#pragma once
// What song entries use of the rest of the game: the current song options, the configured song
// folders, the scan's read-ahead cache, the audio manager's loaded length, the game state's
// rescan flag and chosen song, and score saving. The game state fills it at start-up; each part
// left empty has a plain default so entries can be built and tested on their own.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Song/SongIniOptions.h"

namespace zanvel {

struct SongEnvironment {
    // The game state's options of the current song; the scan also uses them as scratch.
    SongIniOptions* currentOptions = &ownOptions;
    // The configured song folders, full paths without a trailing separator, in order.
    std::vector<std::string> songFolders;
    // Bytes of a song file, served by the scan's read-ahead cache while a scan runs (default: disk).
    std::function<std::string(const std::filesystem::path&)> readAllBytes;
    // Drops a file from the read-ahead cache so a later read sees it anew.
    std::function<void(const std::filesystem::path&)> releaseFile;
    // Seconds of the song loaded in the audio manager (default 0).
    std::function<double()> loadedSongLength;
    std::function<void()> setRescanNeeded;
    // Name text of the game state's chosen song.
    std::function<std::string()> chosenSongName;
    // Saves all scores after a recorded score.
    std::function<void()> saveScores;

    SongIniOptions ownOptions;

    SongEnvironment() = default;
    SongEnvironment(const SongEnvironment&) = delete;
    SongEnvironment& operator=(const SongEnvironment&) = delete;

    static SongEnvironment& Current();
    // Back to the defaults (tests).
    static void Reset();

    std::string ReadAllBytes(const std::filesystem::path& path) const;
    void ReleaseFile(const std::filesystem::path& path) const;
};

}  // namespace zanvel
