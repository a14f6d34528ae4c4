/*
 * Moves scores between the score files and the library's songs, matching them by checksum. Loading
 * tries the current file first and converts the older one only when the current one is absent or
 * has been moved away. Entries without a song are held in shared static state and go back out with
 * the next save. A damaged file is replaced only after it has been set aside. Paths must be set
 * before anything is loaded or saved.
 */
#include "Song/ScoreStore.h"

#include <ctime>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "Song/SongEntry.h"
#include "StrikeCore/AtomicFile.h"
#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/TextFile.h"
#include "charts/ChartLog.h"

namespace zanvel {

namespace fs = std::filesystem;
using ScoreList = std::vector<std::shared_ptr<SongScores>>;

namespace {

// The unmatched list is rebuilt by each load that gets past the empty-library check. An empty
// clock means the system clock.
struct StoreState {
    fs::path scoreFile;
    fs::path legacyFile;
    fs::path userDataFolder;
    ScoreList unmatched;
    ScoreStore::Clock clock;
};

StoreState& State() {
    static StoreState state;
    return state;
}

void LogError(const std::string& message) { ChartLog::Exception(message); }

// Only a view: the string must outlive the span and any reader built on it.
std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

std::string LocalTimeStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The format gives fourteen digits for a four-digit year, well within the buffer.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

// A rename, or a copy and delete when the folders lie on different file systems.
void MoveFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (!error) return;
    if (error != std::errc::cross_device_link) throw fs::filesystem_error("cannot move score file", from, to, error);
    // A failed copy throws, so the source is removed only once the copy is complete.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::remove(from);
}

}  // namespace

void ScoreStore::InitPaths(const fs::path& gameDataFolder, const fs::path& userDataFolder) {
    StoreState& state = State();
    state.scoreFile = gameDataFolder / "scoredata.bin";
    state.legacyFile = gameDataFolder / "scores.bin";
    state.userDataFolder = userDataFolder;
}

const fs::path& ScoreStore::ScoreFilePath() { return State().scoreFile; }
const fs::path& ScoreStore::LegacyFilePath() { return State().legacyFile; }
const ScoreList& ScoreStore::UnmatchedScores() { return State().unmatched; }
void ScoreStore::SetClock(Clock clock) { State().clock = std::move(clock); }

void ScoreStore::LoadScores(std::span<SongEntry* const> librarySongs) {
    // Returning here also leaves the unmatched list from an earlier load as it was.
    if (librarySongs.empty()) return;
    StoreState& state = State();
    ScoreList loaded;
    // This starting value also covers a missing score file: in both cases the place is free for
    // the converted scores.
    LoadResult result = LoadResult::MovedAside;
    if (fs::exists(state.scoreFile)) result = LoadCurrent(loaded);
    // An unreadable file does not lead here, because the conversion would write over it.
    if (result == LoadResult::MovedAside && fs::exists(state.legacyFile)) {
        LoadLegacy(loaded);
        // The older file stays on disk; once this write succeeds, later loads find the current
        // file and skip the conversion.
        WriteScoresOrLog(loaded);
    }

    state.unmatched.clear();
    // A multimap, because copies of one song share a checksum and each must receive the same
    // object. A song with no match keeps the scores object it already had.
    std::unordered_multimap<StrikeCore::SongHash, SongEntry*> songsByChecksum;
    for (SongEntry* song : librarySongs) songsByChecksum.emplace(song->checksum, song);
    for (const auto& scores : loaded) {
        auto [first, last] = songsByChecksum.equal_range(scores->hash);
        if (first == last) state.unmatched.push_back(scores);
        for (auto it = first; it != last; ++it) it->second->scores = scores;
    }
}

// Loaded means the version matched, even if damage cut the list short. MovedAside means the file
// is out of the way, and Unreadable that it is still in place.
ScoreStore::LoadResult ScoreStore::LoadCurrent(ScoreList& list) {
    std::string bytes;
    try {
        bytes = StrikeCore::TextFile::ReadAllBytes(State().scoreFile);
    } catch (const std::exception& e) {
        // The file is there but cannot be read now: leave it alone and write nothing over it.
        LogError("Problem reading score file: " + std::string(e.what()));
        return LoadResult::Unreadable;
    }
    StrikeCore::BinaryReader reader(AsBytes(bytes));
    // Fewer than four bytes cannot hold a version, so such a file is moved aside like one of
    // another version.
    if (bytes.size() >= 4) {
        const std::int32_t version = reader.ReadInt32();
        if (version == Version) {
            try {
                const std::int32_t count = reader.ReadInt32();
                // Without this check the loop would run zero times and the damaged file would pass
                // for an empty one.
                if (count < 0) throw StrikeCore::BinaryFormatError("negative entry count");
                for (std::int32_t i = 0; i < count; ++i) {
                    auto scores = std::make_shared<SongScores>();
                    scores->Read(reader);
                    // Added only after a complete read: with 10 entries announced and the seventh
                    // damaged, six are kept.
                    list.push_back(std::move(scores));
                }
            } catch (const std::exception& e) {
                // Keep every entry read whole; the damaged file is kept aside and replaced by them.
                LogError("Problem reading score file: " + std::string(e.what()));
                if (MoveAside()) WriteScoresOrLog(list);
            }
            return LoadResult::Loaded;
        }
        LogError("Unexpected score version number " + std::to_string(version) +
                 " expected: " + std::to_string(Version));
    }
    return MoveAside() ? LoadResult::MovedAside : LoadResult::Unreadable;
}

// The result tells the caller whether the score file's place may be written to.
bool ScoreStore::MoveAside() {
    StoreState& state = State();
    const auto now = state.clock ? state.clock() : std::chrono::system_clock::now();
    const fs::path target = state.userDataFolder / ("scoredata_corrupted_" + LocalTimeStamp(now) + ".bin");
    LogError("Moving bad score file to " + target.string());
    try {
        fs::create_directories(state.userDataFolder);
        MoveFile(state.scoreFile, target);
        return true;
    } catch (const std::exception& e) {
        // Without the copy aside nothing may replace the file.
        LogError("Problem reading score file: " + std::string(e.what()));
        return false;
    }
}

void ScoreStore::LoadLegacy(ScoreList& list) {
    try {
        const std::string bytes = StrikeCore::TextFile::ReadAllBytes(State().legacyFile);
        StrikeCore::BinaryReader reader(AsBytes(bytes));
        // Another version or a short file adds nothing, and the file is not touched.
        if (bytes.size() < 4 || reader.ReadInt32() != LegacyVersion) return;
        const std::int32_t count = reader.ReadInt32();
        for (std::int32_t i = 0; i < count; ++i) {
            auto scores = std::make_shared<SongScores>();
            // An entry from which no record was taken is dropped.
            if (scores->ReadLegacy(reader) > 0) list.push_back(std::move(scores));
        }
    } catch (const std::exception& e) {
        LogError("Problem reading score file: " + std::string(e.what()));  // what was read whole is kept
    }
}

void ScoreStore::WriteScores(const ScoreList& list) {
    if (State().scoreFile.empty()) throw std::logic_error("the score file paths are not set");
    StrikeCore::BinaryWriter writer;
    writer.WriteInt32(Version);
    // Objects without scores are skipped below, so the list's size may be too high a count.
    writer.WriteInt32(0);  // the count of entries actually written, set below
    std::uint32_t written = 0;
    for (const auto& scores : list) {
        if (!scores->HasScores()) continue;
        scores->Write(writer);
        ++written;
    }
    std::vector<std::uint8_t> data = writer.Take();
    // The count follows the four version bytes, at offsets 4 to 7, low byte first: 258 is stored
    // as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) data[4 + i] = static_cast<std::uint8_t>(written >> (8 * i));
    fs::create_directories(State().scoreFile.parent_path());
    StrikeCore::AtomicFile::WriteAllBytes(State().scoreFile, data);
}

void ScoreStore::SaveScores(std::span<SongEntry* const> librarySongs) {
    // All marks are cleared in a pass of their own. Clearing them in the loop below would let a
    // second song sharing the object reset its mark and write the entry twice.
    for (SongEntry* song : librarySongs) song->scores->written = false;
    // A copy, so adding the library's scores does not change the unmatched list.
    ScoreList list = State().unmatched;
    for (SongEntry* song : librarySongs) {
        SongScores& scores = *song->scores;
        if (scores.written || !scores.HasScores()) continue;
        scores.written = true;
        list.push_back(song->scores);
    }
    WriteScoresOrLog(list);
}

// Logging instead of throwing lets a load go on to attach the scores it read even when they cannot
// be written.
void ScoreStore::WriteScoresOrLog(const ScoreList& list) {
    try {
        WriteScores(list);
    } catch (const std::exception& e) {
        LogError("Problem writing score file: " + std::string(e.what()));
    }
}

}  // namespace zanvel
