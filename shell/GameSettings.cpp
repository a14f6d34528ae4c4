/*
 * Creates the option objects behind settings.ini and gives the localiser its language. RegisterAll
 * first gathers what limits and presets depend on, then registers the file, its sections and the
 * options in them, storing each object in a static pointer that is null until then.
 * SavedMultisampling stands apart: it parses the file by itself and touches none of the objects,
 * so it can run before them. The two page-address options are held here and handed out by free
 * functions.
 */
#include "shell/GameSettings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <string>
#include <system_error>
#include <vector>

#include "Song/SongLibrary.h"
#include "StrikeCore/INIParser.h"
#include "StrikeCore/Settings.h"
#include "StrikeCore/TextFile.h"
#include "engine/Screen.h"
#include "shell/GameUtils.h"
#include "shell/WebPageSettings.h"
#include "shell/Localizer.h"

namespace zanvel {

using StrikeCore::GameSetting;
using StrikeCore::SectionKey;
using StrikeCore::Settings;

// Called when RegisterAll runs, not at static initialisation, so a replacement has to be in place
// before that call.
std::function<int()> GameSettings::RefreshRateSource = [] {
    return engine::Screen::currentResolution().refreshRate;
};

namespace {
StrikeCore::StringGameSetting* guideUrl = nullptr;
StrikeCore::StringGameSetting* privacyUrl = nullptr;
}  // namespace

StrikeCore::StringGameSetting* GuideUrlSetting() { return guideUrl; }
StrikeCore::StringGameSetting* PrivacyUrlSetting() { return privacyUrl; }

std::filesystem::path GameSettings::GetSettingsPath() {
    return GameUtils::GetDataFolder() / "settings.ini";
}

namespace {
// Shared by the early read and the registered option, so that both agree on the default and the
// upper limit.
constexpr int MsaaDefault = 2, MsaaMax = 8;
}  // namespace

// Section and key have to match those of the msaa option in RegisterAll. The value is clamped but
// not rounded to the option's step of 2: a saved 16 gives 8, -4 gives 0 and 3 stays 3.
int GameSettings::SavedMultisampling() {
    std::error_code error;
    const std::filesystem::path path = GetSettingsPath();
    // This overload does not throw: a path that cannot be examined counts as missing.
    if (!std::filesystem::exists(path, error)) return MsaaDefault;
    try {
        StrikeCore::INIParser ini;
        ini.OpenFromString(StrikeCore::TextFile::ReadAllText(path));
        return std::clamp(ini.ReadValue("video", "msaa", std::int32_t{MsaaDefault}), 0, MsaaMax);
    } catch (const std::exception&) {
        return MsaaDefault;
    }
}

// The objects are never destroyed: the options are read until the process ends.
void GameSettings::RegisterAll() {
    Localizer& localizer = Localizer::Instance();
    // Fetched once: the same list sets the language option's upper limit and turns its value into
    // a name at the end, so the two agree.
    const std::vector<std::string> languageNames = localizer.Engine().LanguageCodesByName().Keys();

    // The registrations build on each other: the sections need the file's name, and the options
    // need their section's key.
    const std::string file = Settings::RegisterConfigFileName("settings", GetSettingsPath());
    const SectionKey offsets = Settings::RegisterSection(file, "offsets");
    const SectionKey video = Settings::RegisterSection(file, "video");
    const SectionKey streamer = Settings::RegisterSection(file, "streamer");
    const SectionKey volume = Settings::RegisterSection(file, "volume");
    const SectionKey audio = Settings::RegisterSection(file, "audio");
    const SectionKey custom = Settings::RegisterSection(file, "custom");
    const SectionKey game = Settings::RegisterSection(file, "game");
    const SectionKey online = Settings::RegisterSection(file, "online");
    const SectionKey directories = Settings::RegisterSection(file, "directories");
    const SectionKey serverList = Settings::RegisterSection(file, "servers");
    const SectionKey testStuff = Settings::RegisterSection(file, "teststuff");

    // The four numbers are the preset, the lowest value, the highest value and the step, in that
    // order.
    auto number = [](const SectionKey& section, const char* key, int preset, int min, int max, int step) {
        return new GameSetting(section, key, preset, min, max, step);
    };
    auto onOff = [](const SectionKey& section, const char* key, bool preset) {
        return new GameSetting(section, key, preset);
    };
    // Read once for the two presets that follow it: at 144 Hz the frame rate starts at 288 and the
    // polling rate at 576.
    const int refresh = RefreshRateSource();
    // The graphics option ranges over positions among the supported APIs, so its limit is their
    // count less one: three set bits allow 0 to 2.
    const int supportedApis =
        GameUtils::CountBits(static_cast<std::uint16_t>(GameUtils::GetSupportedGraphicsApis()));

    audioOffset = number(offsets, "audio", 0, -2000, 2000, 1);
    videoOffset = number(offsets, "video", 0, -2000, 2000, 1);

    vsync = onOff(video, "vsync", false);
    frameRate = number(video, "framerate", refresh * 2, 60, 2010, 10);
    msaa = number(video, "msaa", MsaaDefault, 0, MsaaMax, 2);
    particles = onOff(video, "particles", true);
    flames = onOff(video, "flames", true);
    noteAnimation = number(video, "note_animation", 20, 1, 60, 1);
    starAnimation = number(video, "star_animation", 20, 1, 60, 1);
    debugFps = onOff(video, "debug_fps", false);
    fullscreen = number(video, "fullscreen", 1, 0, 1, 1);
    highwaySp = onOff(video, "highway_sp", true);
    highwayLightning = onOff(video, "highway_lightning", true);
    noteSpColors = onOff(video, "note_sp_colors", true);
    songDisplay = onOff(video, "song_display", true);
    graphicsApi = number(video, "graphicsapi", 0, 0, supportedApis - 1, 1);

    highwayPlacement = number(streamer, "highway_placement", 0, -5, 5, 1);
    songExport = onOff(streamer, "song_export", false);
    hudPosition = new Vector3Setting(streamer, "hud_position", glm::vec3(0.08f, -1.38f, 0.0f));
    customSongExport = new StrikeCore::StringGameSetting(streamer, "custom_song_export", "%s%n%a%n%c");

    menuBackground = number(video, "menu_background", 1, 0, 14, 1);

    // Eight slots get an option of their own; 4, 5 and 7 to 10 stay null until stemVolumes is
    // completed below.
    std::array<Setting*, 14> stems{};
    stems[0] = number(volume, "guitar", 100, 0, 100, 5);
    stems[1] = number(volume, "bass", 100, 0, 100, 5);
    stems[2] = number(volume, "rhythm", 100, 0, 100, 5);
    stems[3] = number(volume, "vocals", 100, 0, 100, 5);
    stems[6] = number(volume, "drums", 100, 0, 100, 5);
    stems[11] = number(volume, "keys", 100, 0, 100, 5);
    stems[12] = number(volume, "song", 100, 0, 100, 5);
    stems[13] = number(volume, "crowd", 100, 0, 100, 5);
    stemVolumes = stems;
    // These slots get the same pointer, not a copy of the setting: the vocals object stands in
    // slots 3 to 5 and the drums object in slots 6 to 10. Changing one changes them all, and a
    // loop over stemVolumes meets such an object several times.
    stemVolumes[4] = stemVolumes[5] = stemVolumes[3];
    for (int slot = 7; slot <= 10; ++slot) stemVolumes[slot] = stemVolumes[6];
    soundsVolume = number(volume, "sounds", 50, 0, 100, 5);
    freestyleDrumsVolume = number(volume, "freestyle_drums", 100, 0, 100, 5);
    menuVolume = number(volume, "menu_volume", 50, 0, 100, 5);
    previewVolume = number(volume, "preview_volume", 50, 0, 100, 5);
    masterVolume = number(volume, "master_volume", 50, 0, 100, 5);
    muteVolume = number(volume, "mute_volume", 50, 0, 100, 5);

    audioDevice = number(audio, "device", -1, -1, 100, 0);
    audioBackend = number(audio, "backend", 0, 0, 1, 1);
    latencyMode = number(audio, "latency_mode", 1, 0, 2, 1);
    whammySfx = onOff(audio, "whammy_sfx", true);

    // No count of the custom backgrounds limits these two, so a stored index can lie beyond the
    // last one present.
    backgroundImage = number(custom, "background_image", -2, -2, INT_MAX, 1);
    backgroundVideo = number(custom, "background_video", -2, -2, INT_MAX, 1);
    songBackgrounds = onOff(custom, "song_backgrounds", false);
    songVideos = onOff(custom, "song_videos", false);
    songHighway = onOff(custom, "song_highway", false);

    pollRate = number(game, "poll_rate", refresh * 4, 60, 1000, 5);
    doubleStrumPrevention = number(game, "doublestrumprevention", 5, 0, 100, 1);
    noFail = onOff(game, "no_fail", true);
    pauseOnFocusLost = onOff(game, "pause_on_focus_lost", true);
    highwayShake = onOff(game, "highway_shake", true);
    // The value is a position in the list of sort modes, so reordering that list changes what a
    // saved number selects.
    sortFilter =
        number(game, "sort_filter", 0, 0, static_cast<int>(SongLibrary::SortModeNames.size()) - 1, 1);
    gemSize = number(game, "gem_size", 100, -300, 300, 5);
    fullPlaylist = onOff(game, "full_playlist", false);
    allowDuplicateSongs = onOff(game, "allow_duplicate_songs", false);
    drumPadScrolling = onOff(game, "drum_pad_scrolling", true);
    muteOnMiss = onOff(game, "mute_on_miss", true);
    showHitWindow = onOff(game, "show_hit_window", false);
    showBotScore = onOff(game, "show_bot_score", true);
    enableLyrics = onOff(game, "enable_lyrics", true);
    enableLyricsBackground = onOff(game, "enable_lyrics_bg", true);
    enableCursor = onOff(game, "enable_cursor", true);
    // The size is cast to int before the subtraction, so an empty list gives a limit of -1 instead
    // of wrapping round to a huge unsigned number.
    language = number(game, "language", 0, 0, static_cast<int>(languageNames.size()) - 1, 1);
    songSpeed = number(Settings::NoSection, "song_speed", 100, 10, 5000, 5);
    cacheFile = new StrikeCore::StringGameSetting(game, "cache_file", "songcache.bin");
    guideUrl = new StrikeCore::StringGameSetting(game, "guide_url", "https://zanvel.example/guide");
    privacyUrl = new StrikeCore::StringGameSetting(game, "privacy_url", "https://zanvel.example/privacy");
    practiceSp = onOff(game, "practice_sp", true);
    practiceDelay = number(game, "practice_delay", 2000, 500, 5000, 100);
    measureCountdown = onOff(game, "measure_countdown", true);
    autoScreenshot = onOff(game, "auto_screenshot", false);
    defaultSearchByCurrentSort = onOff(game, "default_search_by_current_sort", false);

    sustainDropLeniency = number(testStuff, "sustaindropleniency", 5, 0, 100, 1);

    showRemoteNames = onOff(online, "showremotenames", true);
    onlineHighwayPlacement = onOff(online, "highwayplacement", true);
    onlyShowLocalPlayers = onOff(online, "only_show_local_players", false);
    forceRemoteRighty = onOff(online, "force_remote_righty", false);
    lanDiscovery = onOff(online, "lan_discovery", true);
    portMapping = onOff(online, "port_mapping", true);
    hostedServerName = new StrikeCore::StringGameSetting(online, "server_name", "");
    // Port 0 is excluded: to the sockets API it means any free port, not a fixed one.
    hostedServerPort = number(online, "server_port", 14242, 1, 65535, 1);

    songPaths = new StrikeCore::StringArrayGameSetting(directories, "path", {""});
    servers = new StrikeCore::StringArrayGameSetting(serverList, "server", {""});

    // With no language in the rules file there is no name to pick; an empty name selects "en".
    const auto index = static_cast<std::size_t>(language->CurrentValue());
    // Has to follow the creation of the language option, whose value it reads. A negative value
    // became a huge index in the cast above and takes the empty name too.
    localizer.SetLanguage(index < languageNames.size() ? languageNames[index] : std::string());
}

}  // namespace zanvel
