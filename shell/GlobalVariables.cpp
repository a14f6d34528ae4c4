/*
 * Brings the game up once, then holds the state that every scene shares: settings effects, song
 * folders, custom content, player slots and the current song. Awake claims the static instance,
 * creates the services and connects them; Start applies the settings, loads custom content,
 * language and profiles, and begins the song scan; Update then follows window mode changes. Start
 * and Update do nothing on an object that is not the instance, and most callbacks handed to other
 * services look at the instance before using it. Custom content is read into member lists whose
 * load order matters, because the thumbnail step reads what the loaders left there. Settings are
 * written on a separate thread while a routine waits frame by frame.
 */
#include "shell/GlobalVariables.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "Song/HashUtil.h"
#include "Song/ScoreStore.h"
#include "Song/SongLibrary.h"
#include "Song/SongScan.h"
#include "Song/SongEntry.h"
#include "Song/SongEnvironment.h"
#include "Song/SongFolderList.h"
#include "StrikeCore/Digest.h"
#include "StrikeCore/InvariantText.h"
#include "StrikeCore/Settings.h"
#include "StrikeCore/StringUtils.h"
#include "StrikeCore/TextFile.h"
#include "charts/ChartSongContext.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/QualitySettings.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "gameplay/MIDIInputManager.h"
#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "gameplay/ProfileStore.h"
#include "menus/settings/PlayerProfileMenu.h"
#include "services/AnalyticsConsent.h"
#include "services/DiscordController.h"
#include "shell/AndroidStorage.h"
#include "shell/ColorManager.h"
#include "shell/GameProfileServices.h"
#include "shell/GameSettings.h"
#include "shell/GameUtils.h"
#include "shell/Localizer.h"
#include "highway/ThumbnailCache.h"
#include "shell/ThumbnailService.h"
#include "shell/TipLanguage.h"
#include "shell/TranslateRichText.h"
#include "shell/UnpackingScene.h"
#include "shell/VXImage.h"
#include "ui/Text.h"

namespace zanvel {

namespace fs = std::filesystem;

namespace {

// Changes only A to Z and leaves every other byte alone, so the result does not depend on the
// locale and multi-byte UTF-8 characters stay whole. The keys of gameIcons are made with it.
std::string LowerInvariant(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The token must not be empty.
void ReplaceAll(std::string& text, std::string_view token, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the token itself is
    // not expanded again and the loop ends: "%a" replaced by "x%a" gives "x%a" once.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

// The folder's files of the listed types at any depth; a folder that had to be made gives none. An entry
// that cannot be read is logged and left out, so one bad file never hides the rest of the custom content.
std::optional<std::vector<std::string>> FilesOfExistingFolder(const fs::path& folder, std::string_view extensions) {
    // No value means the folder was only just made or could not be made; an empty list means it
    // was there but held no match. Callers keep their former list in the first case and replace it
    // in the second.
    if (!GameUtils::EnsureDirectory(folder)) return std::nullopt;
    return GameUtils::FindFiles(folder, extensions, SearchOption::AllDirectories, UnreadableEntries::LogAndSkip);
}

// The "highways" names of a built-in highway list; none when the list is missing or unreadable.
std::vector<std::string> BuiltInHighwayNames(std::string_view resource) {
    // A missing resource gives an empty list without a log entry, while bad JSON, a missing
    // "highways" key or an element that is not a string throws and is logged below. The other
    // highway sources are loaded either way.
    const auto text = engine::Resources::LoadText(resource);
    if (!text) return {};
    try {
        return nlohmann::json::parse(*text).at("highways").get<std::vector<std::string>>();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string(resource) + " could not be read: " + e.what());
        return {};
    }
}

// Only the file's extension is lowered, so the entries of the list have to be lower case already.
bool IsVideoFile(const fs::path& file) {
    const std::string extension = LowerInvariant(file.extension().string());
    std::string_view types = GlobalVariables::VideoExtensions;
    while (!types.empty()) {
        // The last entry has no bar behind it, so both cuts are clamped to the text's end. With
        // ".a|.bc" the first pass compares ".a" and drops 3 characters; the second compares ".bc",
        // drops the remaining 3 and the loop ends.
        const std::size_t bar = std::min(types.find('|'), types.size());
        if (types.substr(0, bar) == extension) return true;
        types.remove_prefix(std::min(bar + 1, types.size()));
    }
    return false;
}

// The shown text of one of the song's metadata values; empty when the song has none.
std::string Shown(const SongMetadataValue* value) { return value != nullptr ? value->text : std::string(); }

}  // namespace

GlobalVariables::GlobalVariables() = default;

GlobalVariables::~GlobalVariables() {
    // A second object that destroyed itself in Awake, or one that stopped for unpacking, never
    // registered anything. Without this test its end would tear down the connections of the live
    // instance.
    if (instance != this) return;
    instance = nullptr;
    if (GameplaySession::Current() == this) GameplaySession::SetCurrent(nullptr);
    ProfileServices::Install(nullptr);
    // Song entries stop using what lives in this object.
    SongEnvironment& songs = SongEnvironment::Current();
    // ConnectSongServices pointed this at the member currentSongOptions, which dies with the
    // object. The callbacks that stay installed in the environment test the instance, which is
    // null by now.
    songs.currentOptions = &songs.ownOptions;
    songs.saveScores = {};
}

// The order below matters: the instance is set before anything that reaches it, the version text
// before the settings that record it, and the folders before the song services that receive them.
void GlobalVariables::Awake() {
    // While the built-in files are not unpacked the object leaves everything untouched. The
    // instance stays unset, so Start and Update return at once for this object as well.
    if (!AndroidStorage::IsUnpackCurrent()) {
        engine::SceneManager::LoadScene(UnpackingScene::SceneName);
        return;
    }
    // A scene that brings its own copy of this object must not replace the running one. The copy
    // destroys itself before it has registered anything.
    if (instance != nullptr) {
        Destroy(this);
        return;
    }
    instance = this;
    GameplaySession::SetCurrent(this);
    // These callbacks capture this object, so they may be called only while it lives. A save
    // requested through saveSettings is never a forced one.
    applyFrameRate = [this](bool menus) { ApplyFrameRate(menus); };
    writeCurrentSongFile = [this](bool clear) { WriteCurrentSongFile(clear); };
    saveSettings = [this] { SaveSettings(false); };
    DontDestroyOnLoad(gameObject());
    gameObject()->AddComponent<ThumbnailCache>();
    profileStore = std::make_unique<ProfileStore>();
    // Gives the score store its paths before Start connects the song scan, whose loadScores hook
    // reads the scores.
    ScoreStore::InitPaths(GameUtils::GetGameDataFolder(), GameUtils::GetDataFolder());
    currentSongOptions = SongIniOptions();
    versionText = AndroidStorage::BuildVersion();
    versionHash = HashVersion(versionText);
    engine::Screen::SetNeverSleep(true);
    playerSlots = PlayerSlot::CreateSeats();
    DiscordController::instance = gameObject()->AddComponent<DiscordController>();
    // A manager already placed on the object, with whatever it was set up with, is preferred to a
    // new one.
    colorManager = gameObject()->GetComponent<ColorManager>();
    if (colorManager == nullptr) colorManager = gameObject()->AddComponent<ColorManager>();
    // MIDI drum kits; the manager looks for a MIDI system at its first frame and never blocks.
    if (MIDIInputManager::Instance() == nullptr) gameObject()->AddComponent<MIDIInputManager>();
    SetUpFoldersAndSettings();
    ConnectSongServices();
    // The services keep working on this object, which is why the destructor installs null in their
    // place.
    ProfileServices::Install(std::make_shared<GameProfileServices>(*this));
}

void GlobalVariables::SetUpFoldersAndSettings() {
    // The language setting is an index into this list, so the order of the keys decides which
    // language a stored number selects.
    languageNames = Localizer::Instance().Engine().LanguageCodesByName().Keys();
    songsFolder = (GameUtils::GetDataFolder() / "Songs").string();
    GameUtils::EnsureDirectory(songsFolder);
    // Needs songsFolder, set just above.
    BuildSongFolderList();
    StrikeCore::Settings::SetGameVersion(versionText);
    // On a first run there is no settings file yet, so one is written at once.
    if (!fs::exists(GameSettings::GetSettingsPath())) StrikeCore::Settings::Commit(false);
    // Keeps the present size and changes only the window mode to the one stored in the settings.
    engine::Screen::SetResolution(engine::Screen::width(), engine::Screen::height(), GetFullScreenMode());
    engine::PlayerPrefs::SetInt("triedGraphicsSwitch", 0);
    engine::PlayerPrefs::Save();
}

// The callbacks reach this object through the static instance and do not capture it, so a call
// after its destruction finds null and gives a neutral answer.
void GlobalVariables::ConnectSongServices() {
    SongEnvironment& songs = SongEnvironment::Current();
    // A pointer to the member, not a copy: later changes to currentSongOptions are seen by the
    // song entries without connecting again.
    songs.currentOptions = &currentSongOptions;
    songs.songFolders = songFolders;
    songs.setRescanNeeded = [] {
        if (instance != nullptr) instance->songNeedsRescan = true;
    };
    songs.chosenSongName = [] {
        if (instance == nullptr || !instance->currentSong) return std::string();
        return Shown(instance->currentSong->Name());
    };
    // Builds a fresh context at each request. Without a chosen song the remaining fields keep
    // their defaults, but the song speed is filled in regardless.
    ChartSongContext::SetProvider([] {
        ChartSongContext context;
        // The setting is a percentage and the context wants a factor: 150 becomes 1.5. The null
        // test covers a request made before the setting exists.
        if (GameSettings::songSpeed != nullptr) context.songSpeed = GameSettings::songSpeed->CurrentValue() / 100.0f;
        if (instance == nullptr || !instance->currentSong) return context;
        const SongEntry& song = *instance->currentSong;
        context.isMIDIChart = song.isMIDIChart();
        context.hopoFrequency = instance->currentSongOptions.hopoFrequency;
        context.eighthNoteHopo = instance->currentSongOptions.eighthNoteHopo;
        // Hands out the address of the live value, so the context must not be used after this
        // object is gone.
        context.delay = &instance->currentSongOptions.delay;
        context.checksumString = song.checksumString();
        context.forceFiveLane = song.forceFiveLane;
        return context;
    });
}

// Runs after Awake and relies on its folders, settings and stores. The custom folder and the
// extension list have to be set before the custom content is loaded.
void GlobalVariables::Start() {
    if (instance != this) return;
    videoExtensions = VideoExtensions;
    customFolder = (GameUtils::GetDataFolder() / "Custom").string();
    screenshotsFolder = (GameUtils::GetDataFolder() / "Screenshots").string();
    GameUtils::EnsureDirectory(screenshotsFolder);
    ApplyFrameRate(true);
    engine::Input::SetJoystickRefreshRate(GameSettings::pollRate->CurrentValue());
    engine::Cursor::SetVisible(GameSettings::enableCursor->GetBoolValue());
    engine::QualitySettings::SetAntiAliasing(GameSettings::msaa->CurrentValue());
    // Listing a folder can throw, for example when it cannot be read. Startup then goes on with
    // language, profiles and the song scan, without the part of the content that was not loaded.
    try {
        ReloadCustomContent(false);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Custom content could not be loaded: ") + e.what());
    }
    ApplyLanguage();
    profileStore->Load();
    SendClientInfo();
    StartStartupScan();
    // Set even when no scan object was found, so it says nothing about the result of the song
    // scan.
    startupComplete = true;
}

void GlobalVariables::SendClientInfo() {
    const std::int32_t language = GameSettings::language->CurrentValue();
    // The stored index may not fit the present language list; an empty name is sent then, and the
    // list is not read out of range.
    const bool known = language >= 0 && static_cast<std::size_t>(language) < languageNames.size();
    AnalyticsConsent::SendEvent("clientInfo", {
                                                  {"gameVersion", versionText},
                                                  {"vsyncEnabled", GameSettings::vsync->CurrentValue() == 1},
                                                  {"language", known ? languageNames[language] : std::string()},
                                                  {"noFailEnabled", GameSettings::noFail->CurrentValue() == 1},
                                                  {"highwayShakeEnabled", GameSettings::highwayShake->CurrentValue() == 1},
                                                  {"targetFramerate", GameSettings::frameRate->CurrentValue()},
                                              });
}

// The scan object is looked up by name in the loaded scene. When it or its component is missing,
// the hooks are not connected here either, including the one that saves scores.
void GlobalVariables::StartStartupScan() {
    engine::GameObject* object = engine::Object::Find("SongScan");
    SongScan* scan = object != nullptr ? object->GetComponent<SongScan>() : nullptr;
    if (scan == nullptr) {
        engine::Debug::LogWarning("Failed to find \"SongScan\" game object. Startup song scanning has been disabled.");
        return;
    }
    ConnectSongScan(*scan);
    scan->StartScan(false);
}

// Gives the scan what it needs from the rest of the game as callbacks, so settings, folders and
// translations are read when the scan asks for them and not when it is connected.
void GlobalVariables::ConnectSongScan(SongScan& scan) {
    scan.settings.caseSensitive = GameUtils::IsFileSystemCaseSensitive();
    scan.hooks.loadSettings = [] { UnpackingScene::LoadSettings(); };
    scan.hooks.applySettings = [](SongScanSettings& settings) {
        settings.allowDuplicateSongs = GameSettings::allowDuplicateSongs->GetBoolValue();
        settings.cacheFile = SongScanSettings::CacheFilePath(GameSettings::cacheFile->CurrentValue());
    };
    scan.hooks.rebuildSongFolders = [this] { BuildSongFolderList(); };
    scan.hooks.translate = [](std::string_view key) { return Localizer::Instance().Translate(key); };
    // Collects the entries anew at each call, so it follows the library after a rescan. The
    // pointers own nothing and hold only as long as the library keeps its songs.
    auto librarySongs = [] {
        std::vector<SongEntry*> songs;
        for (const auto& song : SongLibrary::Songs) songs.push_back(song.get());
        return songs;
    };
    scan.hooks.loadScores = [librarySongs] { ScoreStore::LoadScores(librarySongs()); };
    // Installed in the song environment and not in the scan, so scores can be saved later through
    // the environment. The destructor empties it.
    SongEnvironment::Current().saveScores = [librarySongs] { ScoreStore::SaveScores(librarySongs()); };
}

// Compares the window mode once a frame, which also catches a change made outside the settings
// menu. An unchanged mode returns early, so the listeners run once per change.
void GlobalVariables::Update() {
    if (instance != this) return;
    const engine::FullScreenMode mode = engine::Screen::fullScreenMode();
    if (mode == lastFullScreenMode) return;
    lastFullScreenMode = mode;
    // The reverse of GetFullScreenMode: 1 is the full-screen window, 2 exclusive full screen and 0
    // anything else. The two mappings must be changed together.
    const int value = mode == engine::FullScreenMode::FullScreenWindow      ? 1
                      : mode == engine::FullScreenMode::ExclusiveFullScreen ? 2
                                                                            : 0;
    // When the change came from the setting itself the values already agree, and the setting is
    // not written a second time.
    if (GameSettings::fullscreen->CurrentValue() != value) GameSettings::fullscreen->SetCurrentValue(value);
    for (const auto& listener : fullScreenModeChanged) listener();
}

// A stored value other than 1 or 2 counts as windowed.
engine::FullScreenMode GlobalVariables::GetFullScreenMode() {
    switch (GameSettings::fullscreen->CurrentValue()) {
        case 2: return engine::FullScreenMode::ExclusiveFullScreen;
        case 1: return engine::FullScreenMode::FullScreenWindow;
        default: return engine::FullScreenMode::Windowed;
    }
}

// Vertical sync follows its setting in both cases. Menus run at the display's refresh rate,
// whatever frame rate the player chose for the game.
void GlobalVariables::ApplyFrameRate(bool menus) {
    engine::QualitySettings::SetVSyncCount(GameSettings::vsync->GetBoolValue() ? 1 : 0);
    if (menus) {
        engine::Application::SetTargetFrameRate(engine::Screen::currentResolution().refreshRate);
        return;
    }
    const int frameRate = GameSettings::frameRate->CurrentValue();
    // Values up to 2000 are passed on as they are; from 2001 on, -1 is sent in place of the
    // number.
    engine::Application::SetTargetFrameRate(frameRate > 2000 ? -1 : frameRate);
}

// The order is fixed: LoadHighways empties the thumbnail list and adds its images,
// LoadImageBackgrounds appends to it, and only then does RefreshThumbnails read it. With the first
// two swapped, the image backgrounds would get no thumbnails.
void GlobalVariables::ReloadCustomContent(bool forceThumbnails) {
    LoadGameIcons();
    // LoadGameIcons has already asked for the "Game Icons" folder inside this one, and that
    // creates missing parents. The other branch is therefore reached mainly when the folder could
    // not be made.
    if (GameUtils::EnsureDirectory(customFolder)) {
        LoadVideoBackgrounds();
        LoadHighways();
        LoadImageBackgrounds();
        RefreshThumbnails(forceThumbnails);
        if (colorManager != nullptr) colorManager->LoadProfiles(customFolder);
    } else {
        GameSettings::backgroundImage->Reset();
        GameSettings::backgroundVideo->Reset();
    }
}

// Tries the song's icon name as it stands, then its charter's name without tags in lower case, as
// the keys are lower case. The map keeps ownership: the pointer is valid only until the icons are
// loaded again.
const engine::Sprite* GlobalVariables::SourceIconOf(const SongEntry& song) const {
    auto found = gameIcons.find(song.iconName);
    if (found == gameIcons.end() && !song.Charter_StrippedTags().empty()) {
        found = gameIcons.find(StrikeCore::InvariantText::ToLower(song.Charter_StrippedTags()));
    }
    return found == gameIcons.end() ? nullptr : found->second.get();
}

// Three sources in order of precedence: the icon cache, the built-in icons, the player's own
// folder. The first one to supply a name keeps it.
void GlobalVariables::LoadGameIcons() {
    gameIcons.clear();
    LoadIconsFromFolder(GameUtils::GetGameDataFolder() / "iconCache");
    for (const std::string& resource : engine::Resources::List("Game Icons")) {
        std::string name = LowerInvariant(fs::path(resource).filename().string());
        if (gameIcons.contains(name)) continue;
        const auto bytes = engine::Resources::LoadBytes(resource);
        // An image that cannot be decoded gives no sprite and leaves its name free, so a later
        // source may still fill it.
        if (auto sprite = ToSprite(bytes ? DecodeTexture(&*bytes, false) : nullptr)) gameIcons.emplace(std::move(name), std::move(sprite));
    }
    LoadIconsFromFolder(fs::path(customFolder) / "Game Icons");
}

void GlobalVariables::LoadIconsFromFolder(const fs::path& folder) {
    const auto files = FilesOfExistingFolder(folder, ImageExtensions);
    if (!files) return;
    for (const std::string& file : *files) {
        // The key is the file name without its extension, so "Rock.PNG" and "rock.jpg" compete for
        // "rock" and the one listed first wins.
        std::string name = LowerInvariant(fs::path(file).stem().string());
        if (gameIcons.contains(name)) continue;
        if (auto sprite = ToSprite(LoadTexture(file))) gameIcons.emplace(std::move(name), std::move(sprite));
    }
}

void GlobalVariables::LoadVideoBackgrounds() {
    // Without a result the former list is kept, see FilesOfExistingFolder.
    if (auto files = FilesOfExistingFolder(fs::path(customFolder) / "Video Backgrounds", videoExtensions))
        videoBackgrounds = std::move(files);
    // With no video to show, a stored choice would point at nothing, so the setting goes back to
    // its default.
    if (!videoBackgrounds || videoBackgrounds->empty()) GameSettings::backgroundVideo->Reset();
}

void GlobalVariables::LoadImageBackgrounds() {
    if (auto files = FilesOfExistingFolder(fs::path(customFolder) / "Image Backgrounds", ImageExtensions))
        imageBackgrounds = std::move(files);
    // Appends to what LoadHighways collected in this reload; run alone a second time, it would
    // list the images twice.
    if (imageBackgrounds) thumbnailImages.insert(thumbnailImages.end(), imageBackgrounds->begin(), imageBackgrounds->end());
    if (!imageBackgrounds || imageBackgrounds->empty()) GameSettings::backgroundImage->Reset();
}

// Collects built-in images, built-in videos, custom videos and custom images, in this order.
// Positions in the list serve as highway numbers in IndexOfHighway and LoadHighwayTexture, so they
// may shift when custom files come or go.
void GlobalVariables::LoadHighways() {
    // Filled again from the folders at every reload (the image backgrounds are added after).
    thumbnailImages.clear();
    videoHighwayFiles.clear();
    // Filled apart from the member and moved over at the end, so an exception on the way leaves
    // the former highway list in place.
    std::vector<StrikeCore::HighwayData> highways;
    for (const std::string& name : BuiltInHighwayNames("Highways/highways"))
        highways.push_back({true, fs::path(name).stem().string(), "Highways/" + fs::path(name).stem().string(), false, nullptr});
    for (const std::string& name : BuiltInHighwayNames("Highways/videoHighways")) {
        StrikeCore::HighwayData highway{true, name, "Highways/" + name, true, nullptr};
        const std::string configName = "highway_" + name;
        // The configuration has to be known under its name before the settings object attaches to
        // that name, and the values are loaded last. A highway without a config resource gets an
        // empty text.
        StrikeCore::Settings::RegisterInternalConfigFileName(
            configName, engine::Resources::LoadText(highway.path + "/config").value_or(""));
        highway.videoHighwaySettings = std::make_shared<StrikeCore::VideoHighwaySettings>();
        highway.videoHighwaySettings->InitHighwaySettings(configName);
        StrikeCore::Settings::Load(configName);
        highways.push_back(std::move(highway));
    }
    const fs::path videoFolder = fs::path(customFolder) / "Video Highways";
    if (GameUtils::EnsureDirectory(videoFolder)) {
        // Folders without read permission are passed over, but other errors while walking still
        // throw and end the reload. The walk goes to any depth, so highways may be sorted into
        // subfolders.
        for (const auto& entry : fs::recursive_directory_iterator(videoFolder, fs::directory_options::skip_permission_denied)) {
            if (!IsVideoHighwayFolder(entry)) continue;
            videoHighwayFiles.push_back((entry.path() / "highway.webm").string());
            StrikeCore::HighwayData highway;
            highway.path = entry.path().string();
            // The stem drops whatever follows the last dot even for a folder: "Neon.v2" is shown
            // as "Neon".
            highway.name = entry.path().filename().stem().string();
            highway.isVideoHighway = true;
            const std::string configName = "highway_" + highway.name;
            // Unlike the built-in highways, whose configuration is a text resource, these keep
            // theirs in a file inside their own folder.
            StrikeCore::Settings::RegisterConfigFileName(configName, entry.path() / "config.ini");
            highway.videoHighwaySettings = std::make_shared<StrikeCore::VideoHighwaySettings>();
            highway.videoHighwaySettings->InitHighwaySettings(configName);
            StrikeCore::Settings::Load(configName);
            highways.push_back(std::move(highway));
        }
    }
    if (auto images = FilesOfExistingFolder(fs::path(customFolder) / "Highways", ImageExtensions)) {
        for (const std::string& file : *images) {
            thumbnailImages.push_back(file);
            highways.push_back({false, fs::path(file).stem().string(), file, false, nullptr});
        }
    }
    highwayList = std::move(highways);
}

// A folder holding a highway.webm file. A folder without one is no highway and passes silently;
// an entry that cannot be read is skipped with its reason.
bool GlobalVariables::IsVideoHighwayFolder(const fs::directory_entry& entry) {
    // Uses the error-code forms, so a broken link or a vanished entry gives false and does not
    // throw out of the folder walk.
    std::error_code ec;
    const bool isFolder = entry.is_directory(ec);
    if (ec || !isFolder) {
        if (ec) engine::Debug::LogWarning("Skipped " + entry.path().string() + ": " + ec.message());
        return false;
    }
    const fs::path clip = entry.path() / "highway.webm";
    const fs::file_status status = fs::status(clip, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        engine::Debug::LogWarning("Skipped " + clip.string() + ": " + ec.message());
    // After a failed query the status is not that of a regular file, so this gives false. A folder
    // named highway.webm is refused too.
    return fs::is_regular_file(status);
}

// Queues images one by one for the service's worker and gives videos to a routine run by this
// object. With force, files that already have a thumbnail are queued again. Without a service only
// the cache folder is made.
void GlobalVariables::RefreshThumbnails(bool force) {
    ThumbnailService* thumbnails = ThumbnailService::Current();
    if (thumbnails != nullptr) thumbnails->StartWorker();
    GameUtils::EnsureDirectory(GameUtils::GetThumbnailCacheFolder());
    if (thumbnails == nullptr) return;
    auto missing = [&](const std::string& file) { return force || !fs::exists(thumbnails->GetThumbnailPath(file)); };
    for (const std::string& image : thumbnailImages)
        if (missing(image)) thumbnails->QueueImageThumbnail(image);
    std::vector<fs::path> videos;
    for (const std::string& video : videoHighwayFiles)
        if (missing(video)) videos.emplace_back(video);
    for (const std::string& video : videoBackgrounds.value_or(std::vector<std::string>{}))
        if (missing(video)) videos.emplace_back(video);
    // Built-in clips are passed on at every refresh without the test for an existing thumbnail
    // used above.
    std::vector<fs::path> clips;
    for (const std::string& clip : engine::Resources::List("Highways"))
        if (auto file = engine::Resources::Locate(clip); file && IsVideoFile(*file)) clips.push_back(*file);
    StartRoutine(thumbnails->MakeVideoThumbnails(std::move(videos), std::move(clips)));
}

// Gives null for a number outside the list, which includes the -1 of "Random", and for a video
// highway asked for at full size, as that has no still image.
std::shared_ptr<engine::Texture> GlobalVariables::LoadHighwayTexture(std::int32_t index, bool thumbnail) const {
    if (index < 0 || static_cast<std::size_t>(index) >= highwayList.size()) return nullptr;
    const StrikeCore::HighwayData& highway = highwayList[static_cast<std::size_t>(index)];
    if (highway.isVideoHighway && !thumbnail) return nullptr;
    // Built-in images are decoded from the resource itself, even when a thumbnail is asked for.
    if (highway.isResource && !highway.isVideoHighway) {
        const auto bytes = engine::Resources::LoadBytes(highway.path);
        return bytes ? DecodeTexture(&*bytes, true) : nullptr;
    }
    fs::path source = highway.path;
    if (highway.isVideoHighway) {
        if (!highway.isResource) {
            // The thumbnail belongs to the clip and not to its folder, so this path must be built
            // just as LoadHighways builds it for the thumbnail list.
            source /= "highway.webm";
        } else if (auto clip = engine::Resources::Locate(highway.path + "/highway")) {
            source = *clip;
        } else {
            return nullptr;
        }
    }
    if (thumbnail) {
        ThumbnailService* thumbnails = ThumbnailService::Current();
        if (thumbnails == nullptr) return nullptr;
        source = thumbnails->GetThumbnailPath(source);
    }
    std::error_code ec;
    // A thumbnail that has not been made yet gives null, so the caller may ask again later.
    if (!fs::is_regular_file(source, ec)) return nullptr;
    const std::string bytes = StrikeCore::TextFile::ReadAllBytes(source);
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    return DecodeTexture(&data, true);
}

// True only when the language really changed. A number outside the list or the current language
// changes nothing and skips the search through the scene.
bool GlobalVariables::ApplyLanguage() {
    const std::int32_t index = GameSettings::language->CurrentValue();
    if (index < 0 || static_cast<std::size_t>(index) >= languageNames.size()) return false;
    const std::string& name = languageNames[static_cast<std::size_t>(index)];
    Localizer& localizer = Localizer::Instance();
    if (localizer.CurrentLanguage() == name) return false;
    localizer.SetLanguage(name);
    // The new language has to be set first, since these objects fetch their texts again when
    // refreshed.
    for (TipLanguage* text : engine::Object::FindObjectsOfType<TipLanguage>()) text->Refresh();
    for (TranslateRichText* text : engine::Object::FindObjectsOfType<TranslateRichText>()) text->Refresh();
    for (PlayerProfileMenu* menu : engine::Object::FindObjectsOfType<PlayerProfileMenu>()) menu->RefreshProfile(false);
    return true;
}

// Runs at startup and again from the scan's hook, so changed song paths take effect. The member
// and the song environment are given the same list.
void GlobalVariables::BuildSongFolderList() {
    songFolders.clear();
    for (const SongFolder& folder : SongFolderList::Build(songsFolder, GameSettings::songPaths->CurrentValue(),
                                                          GameUtils::IsFileSystemCaseSensitive()))
        songFolders.push_back(folder.path);
    SongEnvironment::Current().songFolders = songFolders;
}

// Fills the player's template with the current song's values; a value the song lacks becomes empty
// text. Gives an empty text when no song is chosen.
std::string GlobalVariables::FormatCurrentSong() const {
    if (!currentSong) return {};
    const SongEntry& song = *currentSong;
    std::string text = GameSettings::customSongExport->CurrentValue();
    ReplaceAll(text, "%a", Shown(song.Artist()));
    std::string name = Shown(song.Name());
    const int speed = GameSettings::songSpeed->CurrentValue();
    // At normal speed the title stands alone; at 150 it reads "Title (150%)".
    if (speed != 100) name += " (" + std::to_string(speed) + "%)";
    ReplaceAll(text, "%s", name);
    ReplaceAll(text, "%n", "\n");
    ReplaceAll(text, "%y", Shown(song.Year()));
    ReplaceAll(text, "%g", Shown(song.Genre()));
    ReplaceAll(text, "%p", Shown(song.Playlist()));
    ReplaceAll(text, "%b", Shown(song.Album()));
    ReplaceAll(text, "%c", Shown(song.Charter()));
    ReplaceAll(text, "%l", std::to_string(song.songLength));
    // Done last, so tags are removed from the template and from the inserted values alike.
    return StrikeCore::StringUtils::StripTags(text);
}

// With clear the file is emptied, not deleted. While the export is switched off an existing file
// is left as it is, and a failed write is only logged.
void GlobalVariables::WriteCurrentSongFile(bool clear) {
    if (!GameSettings::songExport->GetBoolValue()) return;
    try {
        // Streaming software reads the file while the game writes it: it never sees half a file.
        engine::WriteFileAtomically(GameUtils::GetDataFolder() / CurrentSongFileName, clear ? std::string() : FormatCurrentSong());
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

// Returns before the settings are on disk; isSavingSettings tells whether a save is still running.
void GlobalVariables::SaveSettings(bool forceAll) { StartRoutine(SaveSettingsRoutine(forceAll)); }

engine::Routine GlobalVariables::SaveSettingsRoutine(bool forceAll) {
    isSavingSettings = true;
    // A weak reference: a scene change during the save may destroy the label.
    engine::GameObject* label = engine::Object::Find("SavingText");
    savingText = label != nullptr ? label->GetComponent<engine::ui::Text>() : nullptr;
    if (savingText) savingText->SetEnabled(true);
    // Shared by the routine and the thread, so the flag exists as long as either still uses it.
    auto done = std::make_shared<std::atomic<bool>>(false);
    // Joined when the routine ends, or waited for when it is stopped early, so the write is never cut
    // short and the thread never outlives the game.
    std::jthread writer([forceAll, done] {
        // An exception leaving the thread's function would end the whole program, so it is logged
        // here.
        try {
            StrikeCore::Settings::Commit(forceAll);
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        }
        // Also reached after a failed write; otherwise the routine would wait for ever.
        done->store(true);
    });
    while (!done->load()) co_await engine::NextFrame{};
    writer.join();
    isSavingSettings = false;
    // Tested again, because the label may have gone with its scene during the frames spent
    // waiting.
    if (savingText) savingText->SetEnabled(false);
    savingText = nullptr;
}

// "Random" gives -1. A name no longer in the list, such as a deleted custom highway, falls back to
// 0, the first entry; an empty list gives 0 as well, so callers still need a range check.
std::int32_t GlobalVariables::IndexOfHighway(const std::string& name) const {
    if (name == "Random") return -1;
    for (std::size_t i = 0; i < highwayList.size(); ++i) {
        if (highwayList[i].name == name) return static_cast<std::int32_t>(i);
    }
    return 0;
}

bool GlobalVariables::AnyBotPlaying() const {
    for (const auto& slot : playerSlots) {
        if (slot->IsJoined() && PlayerSlotChecks::IsBot(*slot)) return true;
    }
    return false;
}

// With no joined player who has a profile the answer is None, with exactly one it is that player's
// instrument. From the second on it is Band, even when both play the same instrument.
StrikeCore::Instrument GlobalVariables::GetCommonInstrument() const {
    const StrikeCore::BasePlayerProfile* first = nullptr;
    for (const auto& slot : playerSlots) {
        if (!slot->IsJoined() || !slot->profile) continue;
        if (first != nullptr) return StrikeCore::Instrument::Band;
        first = slot->profile.get();
    }
    return first == nullptr ? StrikeCore::Instrument::None : first->instrument;
}

bool GlobalVariables::HasNextSetlistSong() const {
    // With three songs in the setlist, index 1 has a next song (2 is below 3) and index 2 has
    // none. An index of -1 counts the first song as the next.
    return isSetlist && setlistIndex + 1 >= 0 && static_cast<std::size_t>(setlistIndex + 1) < SongLibrary::SetlistSongs.size();
}

// Accepts null so that callers can pass on a failed load. Data that is not a readable image gives
// null too; other errors may throw, which LoadTexture catches.
std::shared_ptr<engine::Texture> GlobalVariables::DecodeTexture(const std::vector<std::uint8_t>* bytes, bool mipChain) {
    if (bytes == nullptr) return nullptr;
    VXImage image{std::span<const std::uint8_t>(*bytes)};
    if (!image.IsLoaded()) {
        image.Dispose();
        return nullptr;
    }
    // Made with the decoded image's own size and four bytes per pixel, because the pixels are
    // copied straight into its buffer.
    auto texture = std::make_shared<engine::Texture>(image.GetWidth(), image.GetHeight(), engine::TextureFormat::RGBA32,
                                                     mipChain, false);
    image.CopyPixelsTo(texture->GetRawTextureData());
    image.Dispose();
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    return texture;
}

// A file that cannot be opened gives null without a message; one whose decoding throws is logged
// and skipped, so a single damaged image does not stop the loading of its folder.
std::shared_ptr<engine::Texture> GlobalVariables::LoadTexture(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return DecodeTexture(&bytes, false);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("Image " + path.string() + " skipped: " + e.what());
        return nullptr;
    }
}

// The order of the names is their precedence. A file that exists but cannot be decoded is passed
// over and the next name is tried.
std::shared_ptr<engine::Texture> GlobalVariables::LoadFirstImage(const fs::path& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (!fs::exists(folder / name)) continue;
        if (auto texture = LoadTexture(folder / name)) return texture;
    }
    return nullptr;
}

std::shared_ptr<engine::Sprite> GlobalVariables::ToSprite(std::shared_ptr<engine::Texture> texture) {
    if (!texture) return nullptr;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // The sprite shares ownership of its texture, so the texture lives as long as any copy of the sprite.
    struct Owned {
        std::shared_ptr<engine::Texture> texture;
        engine::Sprite sprite;
    };
    // The sprite holds only a plain pointer to the texture, so both are kept in one shared block.
    auto owned = std::make_shared<Owned>(Owned{texture, engine::Sprite::Create(texture.get(), whole, {0, 0}, 100)});
    // The returned pointer shows the sprite but counts references to the whole block, so the
    // texture is released together with the last copy.
    return std::shared_ptr<engine::Sprite>(owned, &owned->sprite);
}

// Hashes the bytes of the text without a terminating zero and gives the SHA-1 digest as
// hexadecimal text, so equal version texts give equal hashes.
std::string GlobalVariables::HashVersion(const std::string& text) {
    const auto digest = StrikeCore::Digest::Sha1Of(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return HashUtil::ToHexString(digest);
}

}  // namespace zanvel
