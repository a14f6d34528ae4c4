#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "StrikeCore/AtomicFile.h"
#include "StrikeCore/FloatGameSetting.h"
#include "StrikeCore/GameSetting.h"
#include "StrikeCore/Settings.h"
#include "StrikeCore/StringGameSetting.h"
#include "StrikeCore/TextFile.h"
#include "tests/support/TestEnvironment.h"

using namespace StrikeCore;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) { return TextFile::ReadAllBytes(path); }

// Pushes a file's modification time into the past so that a rewrite is visible.
fs::file_time_type Age(const fs::path& path) {
    const auto old = fs::last_write_time(path) - std::chrono::hours(1);
    fs::last_write_time(path, old);
    return old;
}

// The settings of the fixture file, registered under a config name of the test's own.
struct FixtureSettings {
    explicit FixtureSettings(const std::string& config)
        : video(Settings::RegisterSection(config, "video")),
          audio(Settings::RegisterSection(config, "audio")),
          game(Settings::RegisterSection(config, "game")),
          config(config) {}
    ~FixtureSettings() { Settings::DeleteFullFileCache(config); }

    SectionKey video, audio, game;
    std::string config;
    GameSetting fps{video, "fps", 60, 0, 200, 1};
    GameSetting vsync{video, "vsync", true};
    GameSetting msaa{video, "msaa", 2, 0, 8, 1};
    GameSetting volume{audio, "volume", 50, 0, 100, 5};
    StringGameSetting device{audio, "device", "default"};
    FloatGameSetting speed{game, "speed", 0.1f, 0.0f, 10.0f, 0.1f};
    StringGameSetting label{game, "label", "Zanvel"};
};

}  // namespace

TEST(Settings, LoadAppendsMissingKeysOnceAndCommitWritesOnlyWhatChanged) {
    testsupport::TempDir dir("settings");
    const fs::path path = dir / "settings.ini";
    fs::copy_file(testsupport::FixturesDir() / "settings" / "settings.ini", path);
    Settings::RegisterConfigFileName("load_fixture", path);
    FixtureSettings s("load_fixture");

    Settings::Load("load_fixture");
    EXPECT_EQ(Read(path), Read(testsupport::FixturesDir() / "settings" / "settings.loaded.ini"));
    EXPECT_EQ(s.fps.CurrentValue(), 200);  // clamped in memory, "250" stays in the file
    EXPECT_FALSE(s.fps.IsChanged());
    EXPECT_EQ(s.volume.CurrentValue(), 80);

    // Everything is in the file now: loading again and committing rewrite nothing.
    const auto written = Age(path);
    Settings::Load("load_fixture");
    Settings::Commit(false);
    EXPECT_EQ(fs::last_write_time(path), written);

    // One change rewrites that one line in place; comments and order stay.
    const std::string before = Read(path);
    s.vsync.SetCurrentValue(0);
    Settings::Commit(false);
    std::string expected = before;
    expected.replace(expected.find("vsync=1"), 7, "vsync = 0");
    EXPECT_EQ(Read(path), expected);
    EXPECT_FALSE(s.vsync.IsChanged());

    // A forced commit writes every key, the clamped one included.
    Settings::Commit(true);
    EXPECT_NE(Read(path).find("fps = 200\n"), std::string::npos);
}

TEST(Settings, MissingFileIsCreatedWithOnlyItsOwnSettings) {
    testsupport::TempDir dir("settings");
    const fs::path path = dir / "fresh.ini";
    const fs::path other = dir / "other.ini";
    Settings::RegisterConfigFileName("fresh_file", path);
    Settings::RegisterConfigFileName("fresh_other", other);
    FixtureSettings s("fresh_file");
    GameSetting notLoaded{Settings::RegisterSection("fresh_other", "x"), "value", 3, 0, 9, 1};
    std::vector<std::string> messages;
    Settings::SetMessageHandler([&](Settings::MessageLevel, const std::string& m) { messages.push_back(m); });

    Settings::Load("fresh_file");
    Settings::SetMessageHandler(nullptr);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Writing default config " + path.string());
    // Keys come newest first within each section; floats as the widened double.
    EXPECT_EQ(Read(path),
              "[video]\nmsaa = 2\nvsync = 1\nfps = 60\n\n"
              "[audio]\ndevice = default\nvolume = 50\n\n"
              "[game]\nlabel = Zanvel\nspeed = 0.100000001490116\n\n");
    EXPECT_FALSE(fs::exists(other));  // a config that was not loaded is left alone
    EXPECT_TRUE(notLoaded.IsChanged());
    Settings::DeleteFullFileCache("fresh_other");
}

TEST(Settings, MemoryOnlyAndInternalConfigsAreNeverWritten) {
    testsupport::TempDir dir("settings");
    Settings::RegisterInternalConfigFileName("internal_cfg", "[highway]\nspeed = 4\n");
    GameSetting speed{Settings::RegisterSection("internal_cfg", "highway"), "speed", 1, 0, 9, 1};
    GameSetting added{Settings::RegisterSection("internal_cfg", "highway"), "added", 2, 0, 9, 1};
    GameSetting memoryOnly{Settings::NoSection, "memory_only_test", 5, 0, 9, 1};

    Settings::Load("internal_cfg");
    EXPECT_EQ(speed.CurrentValue(), 4);
    EXPECT_FALSE(added.IsChanged());  // written to the in-memory parser only
    added.SetCurrentValue(7);
    Settings::Commit(true);
    EXPECT_TRUE(memoryOnly.IsChanged());
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_FALSE(fs::exists(Settings::InternalPath));
    // The kept text is unchanged: a fresh load reads the original values again.
    Settings::Load("internal_cfg");
    EXPECT_EQ(added.CurrentValue(), 2);
    Settings::DeleteFullFileCache("internal_cfg");
}

TEST(Settings, SectionsAreDeletedRenamedAndQueried) {
    testsupport::TempDir dir("settings");
    const fs::path path = dir / "profiles.ini";
    Settings::RegisterConfigFileName("section_ops", path);
    const SectionKey first = Settings::RegisterSection("section_ops", "profile0");
    const SectionKey second = Settings::RegisterSection("section_ops", "profile1");
    StringGameSetting name0{first, "player_name", "Ann"};
    StringGameSetting name1{second, "player_name", "Bob"};
    GameSetting speed1{second, "note_speed", 9, 1, 100, 1};
    Settings::Load("section_ops");
    EXPECT_EQ(Settings::QueryConfigSections("section_ops"), (std::vector<std::string>{"profile0", "profile1"}));

    const SectionKey renamed{"section_ops", "profile7"};
    Settings::RenameSection(second, renamed);
    // A deleted block leaves only its blank line behind.
    EXPECT_EQ(Read(path), "[profile0]\nplayer_name = Ann\n\n\n[profile7]\nnote_speed = 9\nplayer_name = Bob\n\n");

    Settings::DeleteSection(first);
    EXPECT_EQ(Read(path), "\n\n[profile7]\nnote_speed = 9\nplayer_name = Bob\n\n");
    name0.SetCurrentValue("Changed");
    Settings::Commit(false);  // the deleted section's settings are no longer written
    EXPECT_EQ(Read(path).find("profile0"), std::string::npos);

    EXPECT_THROW(Settings::RenameSection(first, renamed), std::out_of_range);
    INIParser ini;
    EXPECT_THROW(Settings::SaveSection(ini, first), std::out_of_range);
    EXPECT_THROW(Settings::Load("never_registered"), std::out_of_range);
    EXPECT_THROW(Settings::DeleteFile("never_registered"), std::out_of_range);
    EXPECT_TRUE(Settings::QueryConfigSections("never_registered").empty());

    EXPECT_EQ(Settings::DeleteFile("section_ops"), path);
    EXPECT_FALSE(fs::exists(path));
    Settings::DeleteFullFileCache("section_ops");
    EXPECT_EQ(Settings::OpenIni("section_ops"), nullptr);
}

TEST(Settings, DeleteFullFileCacheKeepsAConfigWithoutSections) {
    Settings::RegisterInternalConfigFileName("no_sections", "");
    Settings::DeleteFullFileCache("no_sections");
    EXPECT_NE(Settings::OpenIni("no_sections"), nullptr);
}

TEST(Settings, FlushFailureIsReportedAndLoadReturns) {
    testsupport::TempDir dir("settings");
    // The longest name a folder allows: the file reads, but no temporary file beside it fits.
    const fs::path path = dir / std::string(255, 'f');
    fs::copy_file(testsupport::FixturesDir() / "settings" / "highway_config.ini", path);
    Settings::RegisterConfigFileName("flush_fail", path);
    GameSetting missing{Settings::RegisterSection("flush_fail", "highway"), "missing", 1, 0, 1, 1};
    std::vector<std::pair<Settings::MessageLevel, std::string>> messages;
    Settings::SetMessageHandler([&](Settings::MessageLevel l, const std::string& m) { messages.emplace_back(l, m); });

    EXPECT_NO_THROW(Settings::Load("flush_fail"));
    missing.SetCurrentValue(0);
    EXPECT_NO_THROW(Settings::Commit(false));
    Settings::SetMessageHandler(nullptr);
    ASSERT_EQ(messages.size(), 2u);
    for (const auto& [level, message] : messages) {
        EXPECT_EQ(level, Settings::MessageLevel::Error);
        EXPECT_TRUE(message.starts_with("Error flushing ini file to disk skipping write back. " + path.string()))
            << message;
        EXPECT_NE(message.find(std::strerror(ENAMETOOLONG)), std::string::npos) << message;  // and why
    }
    EXPECT_EQ(Read(path), "[highway]\nplayback_speed = 2\n");

    // The value the failed flush lost is written by the next commit that can write, unchanged.
    const fs::path writable = dir / "config.ini";
    fs::copy_file(path, writable);
    Settings::RegisterConfigFileName("flush_fail", writable);
    Settings::Commit(false);
    EXPECT_EQ(Read(writable), "[highway]\nplayback_speed = 2\nmissing = 0\n\n");
    fs::remove(writable);
    Settings::Commit(false);  // saved now: nothing is written
    EXPECT_FALSE(fs::exists(writable));
    Settings::DeleteFullFileCache("flush_fail");
}

TEST(Settings, DefaultsALoadCouldNotWriteBackAreWrittenByTheNextCommit) {
    testsupport::TempDir dir("settings");
    const fs::path path = dir / std::string(255, 'f');  // no temporary file beside it fits
    fs::copy_file(testsupport::FixturesDir() / "settings" / "highway_config.ini", path);
    Settings::RegisterConfigFileName("load_retry", path);
    GameSetting missing{Settings::RegisterSection("load_retry", "highway"), "missing", 1, 0, 1, 1};
    Settings::SetMessageHandler([](Settings::MessageLevel, const std::string&) {});
    Settings::Load("load_retry");
    Settings::SetMessageHandler(nullptr);

    const fs::path writable = dir / "config.ini";
    fs::copy_file(path, writable);
    Settings::RegisterConfigFileName("load_retry", writable);
    Settings::Commit(false);
    EXPECT_EQ(Read(writable), "[highway]\nplayback_speed = 2\nmissing = 1\n\n");
    Settings::DeleteFullFileCache("load_retry");
}

// Registration alternates between two files; one commit still replaces each of them once, so a
// crash during the commit cannot leave a file with part of it.
TEST(Settings, OneCommitReplacesEachFileOnce) {
    testsupport::TempDir dir("settings");
    Settings::RegisterConfigFileName("once_a", dir / "a.ini");
    Settings::RegisterConfigFileName("once_b", dir / "b.ini");
    std::vector<std::unique_ptr<GameSetting>> settings;
    for (int i = 0; i < 3; ++i) {
        for (const char* config : {"once_a", "once_b"}) {
            settings.push_back(std::make_unique<GameSetting>(
                Settings::RegisterSection(config, "s" + std::to_string(i)), "k", 0, 0, 10, 1));
        }
    }
    Settings::Commit(true);
    for (auto& setting : settings) setting->SetCurrentValue(5);

    const int watch = ::inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_MOVED_TO), 0);
    Settings::Commit(false);
    std::map<std::string, int> replaced;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0) ++replaced[event->name];
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_EQ(replaced, (std::map<std::string, int>{{"a.ini", 1}, {"b.ini", 1}}));
    for (const char* file : {"a.ini", "b.ini"})
        EXPECT_EQ(Read(dir / file), "[s0]\nk = 5\n\n[s1]\nk = 5\n\n[s2]\nk = 5\n\n") << file;
    settings.clear();
    Settings::DeleteFullFileCache("once_a");
    Settings::DeleteFullFileCache("once_b");
}

TEST(Settings, InitSettingsRunsTheHooksOnceAndPassesErrorsOn) {
    // The registry is shared by the whole test process, so this is its only test of the hooks.
    int runs = 0;
    bool fail = true;
    Settings::AddInitHook([&] { ++runs; });
    Settings::AddInitHook([&] {
        if (fail) throw std::runtime_error("hook failed");
    });
    EXPECT_THROW(Settings::InitSettings(), std::runtime_error);
    EXPECT_FALSE(Settings::IsInit());
    fail = false;
    Settings::InitSettings();
    Settings::InitSettings();
    EXPECT_TRUE(Settings::IsInit());
    EXPECT_EQ(runs, 2);  // the failed walk, then the one that completed
}

TEST(Settings, JsonDescribesTheSettingsFile) {
    Settings::RegisterInternalConfigFileName("settings", "");
    Settings::SetGameVersion("1.2.3");
    const SectionKey section = Settings::RegisterSection("settings", "json_test");
    GameSetting volume{section, "volume", 50, 0, 100, 5};
    StringGameSetting name{section, "name", "x"};
    const auto json = nlohmann::ordered_json::parse(Settings::SerializeToJson());
    EXPECT_EQ(json["version"], "1.2.3");
    nlohmann::ordered_json mine = nlohmann::ordered_json::array();
    for (const auto& entry : json["settings"])
        if (entry["section"] == "json_test") mine.push_back(entry);
    EXPECT_EQ(mine.dump(), R"([{"name":"name","section":"json_test","type":"string","default":"x"},)"
                           R"({"name":"volume","section":"json_test","type":"int","default":50,"min":0,"max":100,"increment":5}])");
    Settings::SetGameVersion(std::nullopt);
    EXPECT_TRUE(nlohmann::json::parse(Settings::SerializeToJson())["version"].is_null());
    Settings::DeleteFullFileCache("settings");
}

TEST(Settings, BackgroundCommitWhileValuesChange) {
    testsupport::TempDir dir("settings");
    const fs::path path = dir / "busy.ini";
    Settings::RegisterConfigFileName("busy", path);
    const SectionKey section = Settings::RegisterSection("busy", "game");
    GameSetting counter{section, "counter", 0, 0, 1000000, 1};
    StringGameSetting text{section, "text", ""};
    Settings::Load("busy");

    std::atomic<bool> done = false;
    std::jthread saver([&] {
        while (!done) Settings::Commit(false);
    });
    for (int i = 1; i <= 2000; ++i) {
        counter.SetCurrentValue(i);
        text.SetCurrentValue(std::string(static_cast<std::size_t>(i % 97), 'a' + i % 26));
        if (i % 100 == 0) {  // settings come and go while the save runs
            GameSetting shortLived{section, "short_lived", 1, 0, 9, 1};
        }
    }
    done = true;
    saver.join();
    Settings::Commit(false);

    GameSetting reread{Settings::RegisterSection("busy_check", "game"), "counter", 0, 0, 1000000, 1};
    Settings::RegisterConfigFileName("busy_check", path);
    Settings::Load("busy_check");
    EXPECT_EQ(reread.CurrentValue(), 2000);
    EXPECT_FALSE(counter.IsChanged());
    EXPECT_FALSE(text.IsChanged());
    Settings::DeleteFullFileCache("busy");
    Settings::DeleteFullFileCache("busy_check");
}

// One of three files whose folder is gone cannot be opened: the other two are still written, the
// failure is reported with the file and the reason, and the lost value is written once it can be.
TEST(Settings, AFileThatCannotBeWrittenStopsNoOtherFile) {
    testsupport::TempDir dir("settings");
    const std::map<std::string, fs::path> paths{
        {"commit_a", dir / "a.ini"}, {"commit_b", dir / "gone" / "b.ini"}, {"commit_c", dir / "c.ini"}};
    std::vector<std::unique_ptr<GameSetting>> values;
    for (const auto& [config, path] : paths) {
        fs::create_directories(path.parent_path());
        AtomicFile::WriteAllText(path, "[main]\nvalue = 1\n");
        Settings::RegisterConfigFileName(config, path);
        values.push_back(std::make_unique<GameSetting>(Settings::RegisterSection(config, "main"), "value", 1, 0, 9, 1));
        Settings::Load(config);
    }
    fs::remove_all(dir / "gone");
    for (const auto& value : values) value->SetCurrentValue(2);
    std::vector<std::pair<Settings::MessageLevel, std::string>> messages;
    Settings::SetMessageHandler([&](Settings::MessageLevel l, const std::string& m) { messages.emplace_back(l, m); });
    EXPECT_NO_THROW(Settings::Commit(false));
    Settings::SetMessageHandler(nullptr);

    EXPECT_EQ(Read(paths.at("commit_a")), "[main]\nvalue = 2\n");
    EXPECT_EQ(Read(paths.at("commit_c")), "[main]\nvalue = 2\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, Settings::MessageLevel::Error);
    EXPECT_NE(messages[0].second.find(paths.at("commit_b").string()), std::string::npos) << messages[0].second;
    EXPECT_NE(messages[0].second.find(std::strerror(ENOENT)), std::string::npos) << messages[0].second;

    fs::create_directories(dir / "gone");
    Settings::Commit(false);
    EXPECT_EQ(Read(paths.at("commit_b")), "[main]\nvalue = 2\n\n");
    for (const auto& [config, path] : paths) Settings::DeleteFullFileCache(config);
}

// An empty file, as a first write cut short leaves it, is treated as missing: the load reports it and
// writes every setting's default into it.
TEST(Settings, AnEmptyFileIsWrittenWithTheDefaults) {
    testsupport::TempDir dir("settings");
    const fs::path path = dir / "empty.ini";
    AtomicFile::WriteAllText(path, "");
    Settings::RegisterConfigFileName("empty_file", path);
    GameSetting value{Settings::RegisterSection("empty_file", "main"), "value", 3, 0, 9, 1};
    std::vector<std::string> messages;
    Settings::SetMessageHandler([&](Settings::MessageLevel, const std::string& m) { messages.push_back(m); });
    Settings::Load("empty_file");
    Settings::SetMessageHandler(nullptr);
    EXPECT_EQ(Read(path), "[main]\nvalue = 3\n\n");
    EXPECT_EQ(messages, std::vector<std::string>{"Writing default config " + path.string()});
    Settings::DeleteFullFileCache("empty_file");
}
