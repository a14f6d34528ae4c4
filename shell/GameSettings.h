#pragma once
// Every option of settings.ini, each one setting object kept in a public static field. The objects
// are made once by RegisterAll, before the file is read, and live for the rest of the process.
//
// Start-up adds RegisterAll to the settings registry's hooks (Settings::AddInitHook), which run it
// once from Settings::InitSettings.
#include <array>
#include <filesystem>
#include <functional>

#include "StrikeCore/GameSetting.h"
#include "StrikeCore/StringArrayGameSetting.h"
#include "StrikeCore/StringGameSetting.h"
#include "highway/Vector3Setting.h"

namespace zanvel {

class GameSettings {
public:
    using Setting = StrikeCore::GameSetting;

    // The data folder's "settings.ini".
    static std::filesystem::path GetSettingsPath();
    static void RegisterAll();
    // The multisampling saved in settings.ini, read before the settings are registered: the window is
    // made with it, before anything else of the game is set up. The default where the file or the key
    // is missing or unreadable.
    static int SavedMultisampling();

    // The refresh rate of the display's current resolution, in Hz; the frame-rate and polling
    // defaults follow it. The screen's by default; tests put in the rate they need.
    static std::function<int()> RefreshRateSource;

    // offsets
    static inline Setting* audioOffset = nullptr;
    static inline Setting* videoOffset = nullptr;
    // video
    static inline Setting* vsync = nullptr;
    static inline Setting* frameRate = nullptr;
    static inline Setting* msaa = nullptr;
    static inline Setting* particles = nullptr;
    static inline Setting* flames = nullptr;
    static inline Setting* noteAnimation = nullptr;
    static inline Setting* starAnimation = nullptr;
    static inline Setting* debugFps = nullptr;
    static inline Setting* fullscreen = nullptr;
    static inline Setting* highwaySp = nullptr;
    static inline Setting* highwayLightning = nullptr;
    static inline Setting* noteSpColors = nullptr;
    static inline Setting* songDisplay = nullptr;
    static inline Setting* graphicsApi = nullptr;
    static inline Setting* menuBackground = nullptr;
    // streamer
    static inline Setting* highwayPlacement = nullptr;
    static inline Setting* songExport = nullptr;
    static inline Vector3Setting* hudPosition = nullptr;
    static inline StrikeCore::StringGameSetting* customSongExport = nullptr;
    // volume: one slot per audio stem of the song player (guitar, bass, rhythm, vocals, vocals_1,
    // vocals_2, drums, drums_1 to drums_4, keys, song, crowd); the extra vocal and drum stems share
    // the vocals and drums settings.
    static inline std::array<Setting*, 14> stemVolumes{};
    static inline Setting* soundsVolume = nullptr;
    static inline Setting* freestyleDrumsVolume = nullptr;
    static inline Setting* menuVolume = nullptr;
    static inline Setting* previewVolume = nullptr;
    static inline Setting* masterVolume = nullptr;
    static inline Setting* muteVolume = nullptr;
    // audio
    static inline Setting* audioDevice = nullptr;
    static inline Setting* audioBackend = nullptr;
    static inline Setting* latencyMode = nullptr;
    static inline Setting* whammySfx = nullptr;
    // custom: -2 none, -1 a random one, 0 and up an index into the custom backgrounds
    static inline Setting* backgroundImage = nullptr;
    static inline Setting* backgroundVideo = nullptr;
    static inline Setting* songBackgrounds = nullptr;
    static inline Setting* songVideos = nullptr;
    static inline Setting* songHighway = nullptr;
    // game
    static inline Setting* pollRate = nullptr;
    static inline Setting* doubleStrumPrevention = nullptr;
    static inline Setting* noFail = nullptr;
    static inline Setting* pauseOnFocusLost = nullptr;
    static inline Setting* highwayShake = nullptr;
    static inline Setting* sortFilter = nullptr;
    static inline Setting* gemSize = nullptr;
    static inline Setting* fullPlaylist = nullptr;
    static inline Setting* allowDuplicateSongs = nullptr;
    static inline Setting* drumPadScrolling = nullptr;
    static inline Setting* muteOnMiss = nullptr;
    static inline Setting* showHitWindow = nullptr;
    static inline Setting* showBotScore = nullptr;
    static inline Setting* enableLyrics = nullptr;
    static inline Setting* enableLyricsBackground = nullptr;
    static inline Setting* enableCursor = nullptr;
    static inline Setting* language = nullptr;
    // Kept in memory only; 100 at every start.
    static inline Setting* songSpeed = nullptr;
    static inline StrikeCore::StringGameSetting* cacheFile = nullptr;
    static inline Setting* practiceSp = nullptr;
    static inline Setting* practiceDelay = nullptr;
    static inline Setting* measureCountdown = nullptr;
    static inline Setting* autoScreenshot = nullptr;
    static inline Setting* defaultSearchByCurrentSort = nullptr;
    // teststuff
    static inline Setting* sustainDropLeniency = nullptr;
    // online
    static inline Setting* showRemoteNames = nullptr;
    static inline Setting* onlineHighwayPlacement = nullptr;
    static inline Setting* onlyShowLocalPlayers = nullptr;
    static inline Setting* forceRemoteRighty = nullptr;
    // Off: the server browser asks only the listed servers, with no broadcast to the local network.
    static inline Setting* lanDiscovery = nullptr;
    // Off: a hosted server asks no router to open its port.
    static inline Setting* portMapping = nullptr;
    // The name and port the last server was created with, offered again by the create-server dialog.
    static inline StrikeCore::StringGameSetting* hostedServerName = nullptr;
    static inline Setting* hostedServerPort = nullptr;
    // directories, servers
    static inline StrikeCore::StringArrayGameSetting* songPaths = nullptr;
    static inline StrikeCore::StringArrayGameSetting* servers = nullptr;
};

}  // namespace zanvel
