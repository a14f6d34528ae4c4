#pragma once
// The best scores of every song: loaded from scoredata.bin when a song scan ends, attached to the
// library's songs, saved again after every recorded score. The older scores.bin is converted once.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "Song/SongScores.h"

namespace zanvel {

class SongEntry;

class ScoreStore {
public:
    static constexpr std::int32_t Version = 20211009;
    static constexpr std::int32_t LegacyVersion = 20180220;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // scoredata.bin and scores.bin live in the game data folder; a damaged score file is moved
    // into the user data folder.
    static void InitPaths(const std::filesystem::path& gameDataFolder, const std::filesystem::path& userDataFolder);
    static const std::filesystem::path& ScoreFilePath();
    static const std::filesystem::path& LegacyFilePath();

    // Reads the score file (or converts the older one) and gives every library song whose
    // checksum matches an entry that entry's object, shared between songs of one checksum. Entries
    // that match no song are kept for saving. Nothing happens for an empty library.
    static void LoadScores(std::span<SongEntry* const> librarySongs);
    // Writes the kept unmatched entries and the scores of the library songs (a shared object
    // once) through a temporary file. Errors are logged, never thrown.
    static void SaveScores(std::span<SongEntry* const> librarySongs);

    static const std::vector<std::shared_ptr<SongScores>>& UnmatchedScores();
    // The local time that names a moved-aside file; the system clock unless a test sets one.
    static void SetClock(Clock clock);

private:
    enum class LoadResult { Loaded, MovedAside, Unreadable };
    static LoadResult LoadCurrent(std::vector<std::shared_ptr<SongScores>>& list);
    static void LoadLegacy(std::vector<std::shared_ptr<SongScores>>& list);
    // The count written is the number of entries written: objects without records are left out.
    static void WriteScores(const std::vector<std::shared_ptr<SongScores>>& list);
    static void WriteScoresOrLog(const std::vector<std::shared_ptr<SongScores>>& list);
    static bool MoveAside();
};

}  // namespace zanvel
