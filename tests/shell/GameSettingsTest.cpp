/*
 * Registers the game's options once into fresh folders, then checks what came of it: the defaults
 * in the written settings file, the ranges the options carry, which values reach the file and
 * which stay in memory, and the language in force afterwards. The file is read back through a
 * small parser into nested maps, so a comparison depends on sections and keys but not on line
 * order. The tests share one registered set of options and one file, so a test that changes a
 * value resets it, and commits again where the file was changed too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "StrikeCore/InvariantText.h"
#include "StrikeCore/Settings.h"
#include "StrikeCore/TextFile.h"
#include "shell/GameSettings.h"
#include "shell/GameUtils.h"
#include "shell/Localizer.h"
#include "tests/shell/GameFoldersForTest.h"

using namespace zanvel;
using StrikeCore::Settings;

namespace {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

// Every line of the file must be a section header, a "key = value" line or blank.
Sections ReadSections(const std::filesystem::path& file) {
    // Breaches of the format are recorded as test failures and the parse goes on, so one run shows
    // all the bad lines along with the sections that could still be read.
    Sections sections;
    std::string current;
    std::string text = StrikeCore::TextFile::ReadAllText(file);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        // A last line without a newline is still read. find then gives npos, substr clamps the
        // length to the end of the text, and start moves to text.size(), which ends the loop.
        start = end == std::string::npos ? text.size() : end + 1;
        if (line.empty()) continue;
        if (line.front() == '[') {
            // Cuts the first and the last character, so "[video]" becomes "video". The last
            // character is taken to be the closing bracket.
            current = line.substr(1, line.size() - 2);
            EXPECT_FALSE(sections.contains(current)) << current;
            // Indexing alone creates the entry, so a section with a header but no keys still shows
            // up in the comparison.
            sections[current];
            continue;
        }
        // The first " = " splits the line, so a value may itself contain that text. An empty value
        // keeps its trailing space in the file: "server_name = " splits into "server_name" and "".
        const std::size_t separator = line.find(" = ");
        if (separator == std::string::npos) {
            ADD_FAILURE() << "not a key line: '" << line << "'";
            continue;
        }
        // A key line before the first header lands under the empty section name, which no expected
        // table has. A key repeated within a section keeps its last value.
        sections[current][line.substr(0, separator)] = line.substr(separator + 3);
    }
    return sections;
}

// Registration happens once per process, into fresh folders, with a 60 Hz display.
class GameSettingsTest : public ::testing::Test {
protected:
    // Order matters here. The folders come first because the settings file lies in their data
    // folder, and the fixed refresh rate and the hook must be in place before InitSettings. A
    // fixed rate keeps the expected values the same whatever display the machine has.
    static void SetUpTestSuite() {
        folders = new GameFoldersForTest();
        Localizer::Instance().SetEngine(nullptr);
        GameSettings::RefreshRateSource = [] { return 60; };
        Settings::AddInitHook(&GameSettings::RegisterAll);
        Settings::InitSettings();
        Settings::Load("settings");
    }
    static void TearDownTestSuite() { delete folders; }
    // A pointer, so that the folders are made when the suite starts and not during static
    // initialization. The suite owns it from SetUpTestSuite to TearDownTestSuite.
    static inline GameFoldersForTest* folders = nullptr;
};

}  // namespace

// The whole file is compared, so an option that is missing, added, renamed or moved to another
// section fails here just as a changed default does. A newly registered option that is saved needs
// a row in this table.
TEST_F(GameSettingsTest, FreshSettingsFileHoldsEveryOptionAtItsDefault) {
    // Stops the test if the path is not inside the temporary folders, so that no other settings
    // file is read and judged.
    ASSERT_EQ(GameSettings::GetSettingsPath(), folders->data.path() / "settings.ini");
    Sections expected = {
        {"offsets", {{"audio", "0"}, {"video", "0"}}},
        {"video",
         {{"vsync", "0"},
          {"framerate", "120"},
          {"msaa", "2"},
          {"particles", "1"},
          {"flames", "1"},
          {"note_animation", "20"},
          {"star_animation", "20"},
          {"debug_fps", "0"},
          {"fullscreen", "1"},
          {"highway_sp", "1"},
          {"highway_lightning", "1"},
          {"note_sp_colors", "1"},
          {"song_display", "1"},
          {"graphicsapi", "0"},
          {"menu_background", "1"}}},
        {"streamer",
         {{"highway_placement", "0"},
          {"song_export", "0"},
          {"hud_position_x", "0.08"},
          {"hud_position_y", "-1.38"},
          {"hud_position_z", "0"},
          {"custom_song_export", "%s%n%a%n%c"}}},
        {"volume",
         {{"guitar", "100"},
          {"bass", "100"},
          {"rhythm", "100"},
          {"vocals", "100"},
          {"drums", "100"},
          {"keys", "100"},
          {"song", "100"},
          {"crowd", "100"},
          {"sounds", "50"},
          {"freestyle_drums", "100"},
          {"menu_volume", "50"},
          {"preview_volume", "50"},
          {"master_volume", "50"},
          {"mute_volume", "50"}}},
        {"audio", {{"device", "-1"}, {"backend", "0"}, {"latency_mode", "1"}, {"whammy_sfx", "1"}}},
        {"custom",
         {{"background_image", "-2"},
          {"background_video", "-2"},
          {"song_backgrounds", "0"},
          {"song_videos", "0"},
          {"song_highway", "0"}}},
        {"game",
         {{"poll_rate", "240"},
          {"doublestrumprevention", "5"},
          {"no_fail", "1"},
          {"pause_on_focus_lost", "1"},
          {"highway_shake", "1"},
          {"sort_filter", "0"},
          {"gem_size", "100"},
          {"guide_url", "https://zanvel.example/guide"},
          {"privacy_url", "https://zanvel.example/privacy"},
          {"full_playlist", "0"},
          {"allow_duplicate_songs", "0"},
          {"drum_pad_scrolling", "1"},
          {"mute_on_miss", "1"},
          {"show_hit_window", "0"},
          {"show_bot_score", "1"},
          {"enable_lyrics", "1"},
          {"enable_lyrics_bg", "1"},
          {"enable_cursor", "1"},
          {"language", "0"},
          {"cache_file", "songcache.bin"},
          {"practice_sp", "1"},
          {"practice_delay", "2000"},
          {"measure_countdown", "1"},
          {"auto_screenshot", "0"},
          {"default_search_by_current_sort", "0"}}},
        {"teststuff", {{"sustaindropleniency", "5"}}},
        {"online",
         {{"showremotenames", "1"},
          {"highwayplacement", "1"},
          {"only_show_local_players", "0"},
          {"force_remote_righty", "0"},
          {"lan_discovery", "1"},
          {"port_mapping", "1"},
          {"server_name", ""},
          {"server_port", "14242"}}},
        {"directories", {{"path0", ""}}},
        {"servers", {{"server0", ""}}},
    };
    // A copy that can be changed, because the three position keys are taken out before the maps
    // are compared.
    Sections written = ReadSections(GameSettings::GetSettingsPath());

    // The vector's floats are written at double precision; they must read back as the defaults.
    for (const char* key : {"hud_position_x", "hud_position_y", "hud_position_z"}) {
        // The key is checked before it is read. operator[] would insert an empty string for a
        // missing key, and std::stof throws on an empty string.
        ASSERT_TRUE(written["streamer"].contains(key)) << key;
        // Text comparison would fail here: -1.38 held as a float and printed as a double comes out
        // as roughly -1.3799999952. Reading both texts back as floats gives the same number.
        EXPECT_FLOAT_EQ(std::stof(written["streamer"][key]), std::stof(expected["streamer"][key])) << key;
        // Erased from both maps, so the exact comparison below covers the remaining keys without
        // meeting the differing digits.
        written["streamer"].erase(key);
        expected["streamer"].erase(key);
    }
    EXPECT_EQ(written, expected);
}

TEST_F(GameSettingsTest, OptionsCarryTheirRanges) {
    struct Range {
        GameSettings::Setting* setting;
        int min, max, step;
    };
    // The table is local because the setting pointers are filled by registration. At file scope
    // they would be copied before the suite had set anything up.
    const Range ranges[] = {
        {GameSettings::audioOffset, -2000, 2000, 1},
        {GameSettings::videoOffset, -2000, 2000, 1},
        {GameSettings::frameRate, 60, 2010, 10},
        {GameSettings::msaa, 0, 8, 2},
        {GameSettings::noteAnimation, 1, 60, 1},
        {GameSettings::starAnimation, 1, 60, 1},
        {GameSettings::fullscreen, 0, 1, 1},
        {GameSettings::graphicsApi, 0, 0, 1},
        {GameSettings::menuBackground, 0, 14, 1},
        {GameSettings::highwayPlacement, -5, 5, 1},
        {GameSettings::stemVolumes[0], 0, 100, 5},
        {GameSettings::soundsVolume, 0, 100, 5},
        {GameSettings::muteVolume, 0, 100, 5},
        {GameSettings::audioDevice, -1, 100, 0},
        {GameSettings::audioBackend, 0, 1, 1},
        {GameSettings::latencyMode, 0, 2, 1},
        {GameSettings::backgroundImage, -2, INT_MAX, 1},
        {GameSettings::backgroundVideo, -2, INT_MAX, 1},
        {GameSettings::pollRate, 60, 1000, 5},
        {GameSettings::doubleStrumPrevention, 0, 100, 1},
        {GameSettings::sortFilter, 0, 24, 1},
        {GameSettings::gemSize, -300, 300, 5},
        {GameSettings::language, 0, 0, 1},
        {GameSettings::songSpeed, 10, 5000, 5},
        {GameSettings::practiceDelay, 500, 5000, 100},
        {GameSettings::sustainDropLeniency, 0, 100, 1},
        {GameSettings::noFail, 0, 1, 1},
        {GameSettings::forceRemoteRighty, 0, 1, 1},
    };
    for (const Range& range : ranges) {
        // Ends the test on an unregistered setting, since the lines below call through the
        // pointer.
        ASSERT_NE(range.setting, nullptr);
        EXPECT_EQ(range.setting->MinValue(), range.min) << range.setting->Name();
        EXPECT_EQ(range.setting->MaxValue(), range.max) << range.setting->Name();
        EXPECT_EQ(range.setting->IncrementAmount(), range.step) << range.setting->Name();
    }

    // The device has a step of 0, so stepping up and down has to leave the value alone: -1 stays
    // -1. The value is read first, so the check does not rest on the default.
    const int device = GameSettings::audioDevice->CurrentValue();
    GameSettings::audioDevice->Increment();
    GameSettings::audioDevice->Decrement();
    EXPECT_EQ(GameSettings::audioDevice->CurrentValue(), device);
}

TEST_F(GameSettingsTest, SongSpeedStaysInMemoryAndStemsShareTheirSettings) {
    EXPECT_EQ(GameSettings::songSpeed->CurrentValue(), 100);
    // The speed is moved off its default of 100 and committed before the file is searched. Without
    // a pending change the missing key would say little about whether the option is ever saved.
    GameSettings::songSpeed->SetCurrentValue(150);
    Settings::Commit(true);
    const std::string text = StrikeCore::TextFile::ReadAllText(GameSettings::GetSettingsPath());
    EXPECT_EQ(text.find("song_speed"), std::string::npos);
    GameSettings::songSpeed->Reset();

    // Written through slot 4 and read through slots 3, 4 and 5, which shows that the three act on
    // one value. Slots 7 to 10 are compared with slot 6 as pointers instead.
    GameSettings::stemVolumes[4]->SetCurrentValue(30);
    for (int slot : {3, 4, 5}) EXPECT_EQ(GameSettings::stemVolumes[slot]->CurrentValue(), 30) << slot;
    for (int slot : {7, 8, 9, 10})
        EXPECT_EQ(GameSettings::stemVolumes[slot], GameSettings::stemVolumes[6]) << slot;
    EXPECT_EQ(GameSettings::stemVolumes[3]->Name(), "vocals");
    Settings::Commit(false);
    // The newline in the searched text pins the end of the value, so a longer number starting with
    // 30 would not match.
    EXPECT_NE(StrikeCore::TextFile::ReadAllText(GameSettings::GetSettingsPath()).find("vocals = 30\n"),
              std::string::npos);
    // The volume goes back to its default in memory and then in the file. The defaults test reads
    // the same file and would otherwise fail if it ran after this one.
    GameSettings::stemVolumes[3]->Reset();
    Settings::Commit(false);
}

// The suite clears the localizer's engine before registering, so a loaded language found here was
// set by what ran after that. "Enabled" shows that lookups give readable text and not just that a
// name is set.
TEST_F(GameSettingsTest, RegistrationSwitchesTheLocalizerToTheFirstLanguage) {
    EXPECT_EQ(Localizer::Instance().CurrentLanguage(), "English");
    EXPECT_TRUE(Localizer::Instance().IsLoaded());
    EXPECT_EQ(GameUtils::LocalizedEnabled(true), "Enabled");
}
