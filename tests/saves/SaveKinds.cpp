/*
 * Each builder pairs a save that pushes one of two fixed contents through the game's store with a
 * read that turns what comes back into 0, 1 or -1. Stores, keys and contents are function-local
 * statics, so the closures stay valid after their builder returns, and a child forked afterwards
 * inherits them ready made. SaveKindNamed runs a builder when its name is first asked for and
 * keeps the result. The setlists and songcache kinds both assign SongLibrary::Songs, so a closure
 * that needs that list sets it just before use.
 */
#include "tests/saves/SaveKinds.h"

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <stdexcept>

#include "Song/ScoreStore.h"
#include "Song/SetlistStore.h"
#include "Song/SongCache.h"
#include "Song/SongLibrary.h"
#include "Song/SongScanSettings.h"
#include "Song/SongScanner.h"
#include "StrikeCore/INIParser.h"
#include "StrikeCore/Settings.h"
#include "StrikeCore/StringGameSetting.h"
#include "StrikeCore/TextFile.h"
#include "engine/Paths.h"
#include "gameplay/ProfileStore.h"
#include "input/ControllerMapStore.h"
#include "input/InputActions.h"
#include "tests/Song/SongLibraryTestSongs.h"

namespace savetest {

namespace fs = std::filesystem;
using StrikeCore::Instrument;

namespace {

// A fresh parser opens the file on every call, so the answer comes from the file and not from
// values a store still holds in memory. A missing key falls back to an empty text, which VersionOf
// matches to neither version.
std::string IniValue(const fs::path& path, const std::string& section, const std::string& key) {
    StrikeCore::INIParser ini;
    ini.Open(path);
    std::string value = ini.ReadValue(section, key, "");
    ini.Close();
    return value;
}

// The whole text must match: a value cut to 3999 of its 4000 letters gives -1, not the version it
// began as.
int VersionOf(const std::string& found, const std::array<std::string, 2>& versions) {
    for (int v = 0; v < 2; ++v)
        if (found == versions[v]) return v;
    return -1;
}

SaveKind Settings() {
    using StrikeCore::Settings;
    const fs::path path = engine::Paths::DataFolder() / "settings.ini";
    const auto key = Settings::RegisterSection(Settings::RegisterConfigFileName("settings", path), "game");
    static StrikeCore::StringGameSetting value(key, "save_test", "");
    // At 4000 letters either version is far longer than the 16 bytes FailedSave allows, and since
    // the texts differ in every letter, a mixture of both matches neither.
    static const std::array<std::string, 2> texts{std::string(4000, 'a'), std::string(4000, 'b')};
    return {"settings", path,
            [](int v) {
                value.SetCurrentValue(texts[v]);
                // Commit's outcome is not passed on, so the true below says only that the call
                // returned; a failure of this kind has to be found in the log.
                Settings::Commit(false);
                return true;
            },
            [path] { return VersionOf(IniValue(path, "game", "save_test"), texts); }};
}

SaveKind Profiles() {
    static zanvel::ProfileStore store(engine::Paths::DataFolder(), engine::Paths::PersistentFolder());
    static const std::shared_ptr<zanvel::PlayerProfile> profile = store.AddProfile(0, false, false);
    static const std::array<std::string, 2> names{"Player A", "Player B"};
    const fs::path path = engine::Paths::DataFolder() / "profiles.ini";
    // Renaming is what makes this kind save. The reader takes the section name from the same
    // profile object, so both sides speak of the same entry.
    return {"profiles", path, [](int v) { return store.RenameProfile(*profile, names[v]); },
            [path] { return VersionOf(IniValue(path, profile->Section.SectionName, "player_name"), names); }};
}

// The hash byte also goes into the name: 0xA0 gives "save test 160". A negative score leaves the
// entry without a record, while 0 would be a real score.
std::shared_ptr<zanvel::SongEntry> Song(std::uint8_t hashByte, std::int32_t score = -1) {
    testsongs::SongSpec spec;
    spec.name = "save test " + std::to_string(hashByte);
    spec.hashByte = hashByte;
    if (score >= 0)
        spec.record = zanvel::ScoreRecord(Instrument::Guitar, StrikeCore::Difficulty::Expert, 90, false, 4,
                                          StrikeCore::Modifier::None, score, 100);
    return testsongs::MakeSong(spec);
}

SaveKind Scores() {
    // The paths are set before ScoreFilePath is asked for below. The persistent folder comes first
    // here, the reverse of the ProfileStore constructor's order.
    zanvel::ScoreStore::InitPaths(engine::Paths::PersistentFolder(), engine::Paths::DataFolder());
    // Both entries carry hash byte 0xA0, so the versions are one song with two scores, not two
    // songs.
    static const std::array<std::shared_ptr<zanvel::SongEntry>, 2> played{Song(0xA0, 1000), Song(0xA0, 1001)};
    return {"scores", zanvel::ScoreStore::ScoreFilePath(),
            [](int v) {
                zanvel::SongEntry* songs[] = {played[v].get()};
                zanvel::ScoreStore::SaveScores(songs);
                return true;
            },
            [] {
                // The entry is made anew without a record, so a score found in it can only come
                // from this load. A loaded 1001 gives 1001 - 1000 = 1.
                const auto song = Song(0xA0);
                zanvel::SongEntry* songs[] = {song.get()};
                zanvel::ScoreStore::LoadScores(songs);
                const std::int32_t score = song->scores->Get(Instrument::Guitar).score;
                return score == 1000 || score == 1001 ? score - 1000 : -1;
            }};
}

SaveKind Setlists() {
    static const auto song = Song(0xB0);
    static constexpr const char* name = "save test";
    const fs::path path = zanvel::SetlistStore::Folder() / (std::string(name) + std::string(zanvel::SetlistStore::Extension));
    return {"setlists", path,
            [](int v) {
                zanvel::SongLibrary::SetlistSongs = {song};
                // The speed alone tells the versions apart: 100 is version 0 and 101 is version 1.
                // The three lists run in parallel, one element each for the one song.
                zanvel::SongLibrary::SetlistSpeeds = {100 + v};
                zanvel::SongLibrary::SetlistNotes = {""};
                return zanvel::SetlistStore::Save(name);
            },
            [] {
                // The songcache kind may have put other songs into the library since, so the list
                // is set again before the load.
                zanvel::SongLibrary::Songs = {song};
                if (!zanvel::SetlistStore::Load(name) || zanvel::SongLibrary::SetlistSpeeds.size() != 1) return -1;
                const int speed = zanvel::SongLibrary::SetlistSpeeds[0];
                return speed == 100 || speed == 101 ? speed - 100 : -1;
            }};
}

// What the scan does once it has built the library: the song cache, headed by the library's checksum.
SaveKind SongCache() {
    // Declared before the scanner that is given it, so it is destroyed after the scanner.
    static std::atomic<bool> running{true};
    static zanvel::SongScanner scanner(zanvel::SongScanSettings::Defaults(), running);
    static const std::array<std::shared_ptr<zanvel::SongEntry>, 2> libraries{Song(0xC0), Song(0xC1)};
    static std::array<StrikeCore::SongHash, 2> checksums{};
    // The expected checksums are worked out once, by the same call that the save makes, so the
    // reader can name a version from the checksum alone.
    for (int v = 0; v < 2; ++v) {
        zanvel::SongLibrary::Songs = {libraries[v]};
        scanner.ComputeLibraryHash();
        checksums[v] = scanner.LibraryChecksum();
    }
    const fs::path path = scanner.Settings().cacheFile;
    return {"songcache", path,
            [](int v) {
                zanvel::SongLibrary::Songs = {libraries[v]};
                // The checksum must be computed again after the library is swapped and before the
                // cache is written; otherwise the file would carry the checksum of the library
                // used last.
                scanner.ComputeLibraryHash();
                scanner.WriteCache();
                return true;
            },
            [path] {
                const std::string bytes = ReadBytes(path);
                StrikeCore::SongHash checksum;
                zanvel::SongCache::Read({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, false,
                                        checksum, [](zanvel::SongCacheRecord) { return true; });
                for (int v = 0; v < 2; ++v)
                    if (checksum == checksums[v]) return v;
                return -1;
            }};
}

SaveKind ControllerMaps() {
    using namespace engine;
    static const ControllerMapStore store(Paths::DataFolder() / ControllerMapStore::FolderName);
    static const Controller pad(DeviceKind::Gamepad, "gamepad-save-test", "Pad");
    static const std::array<ControllerMap, 2> maps = [] {
        std::array<ControllerMap, 2> made;
        // Version 0 binds Kick to button 10 and version 1 to button 11.
        for (int v = 0; v < 2; ++v) made[v].Add({InputAction::Kick, {ElementType::Button, 10 + v}});
        return made;
    }();
    return {"controllermaps", store.FileFor(pad.deviceId()),
            [](int v) { return store.Save(pad, MapLayout::Guitar, maps[v]); },
            [] {
                const auto loaded = store.Load(pad.deviceId(), MapLayout::Guitar);
                for (int v = 0; v < 2; ++v)
                    if (loaded == maps[v]) return v;
                return -1;
            }};
}

}  // namespace

// References into a std::map stay valid when other entries are added, so a caller may keep the
// result while further kinds are made. An unknown name throws std::out_of_range.
SaveKind& SaveKindNamed(const std::string& name) {
    static std::map<std::string, SaveKind> made;
    if (auto found = made.find(name); found != made.end()) return found->second;
    static const std::map<std::string, SaveKind (*)()> makers{
        {"settings", Settings}, {"profiles", Profiles}, {"scores", Scores}, {"setlists", Setlists},
        {"songcache", SongCache}, {"controllermaps", ControllerMaps}};
    auto maker = makers.find(name);
    if (maker == makers.end()) throw std::out_of_range("no save kind " + name);
    return made.emplace(name, maker->second()).first->second;
}

std::vector<fs::path> TemporaryFilesOf(const fs::path& target) {
    // For settings.ini the prefix is ".settings.ini.zanvel-save-", so temporary files of other
    // targets in the same folder are not counted.
    const std::string prefix = "." + target.filename().string() + ".zanvel-save-";
    std::vector<fs::path> found;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields an empty list instead of an
    // exception, the same answer as a folder without temporary files.
    for (const auto& entry : fs::directory_iterator(target.parent_path(), error))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

std::string ReadBytes(const fs::path& path) { return StrikeCore::TextFile::ReadAllBytes(path); }

}  // namespace savetest
