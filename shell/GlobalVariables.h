#pragma once
// The one component that carries the game's state from the main menu on to the end of the run: the chosen
// song and its options, the four player slots, the mode flags that menus, gameplay and results pass to
// each other, the folders, the custom backgrounds and highways, the game icons and the language names.
// Created with the main menu scene; a second copy removes itself.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Song/SongIniOptions.h"
#include "StrikeCore/GameMode.h"
#include "StrikeCore/HighwayData.h"
#include "StrikeCore/Instrument.h"
#include "engine/Component.h"
#include "engine/Window.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/OverlayIconKind.h"
#include "render/Sprite.h"
#include "render/Texture.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace zanvel {

class ColorManager;
class PlayerSlot;
class ProfileStore;
class SongEntry;
class SongScan;

// The chosen song, its options, the seats and the mode flags live in the GameplaySession part, which
// the game state installs as the session the gameplay scene plays.
class GlobalVariables : public engine::Component, public GameplaySession {
public:
    static inline GlobalVariables* instance = nullptr;
    static inline std::atomic<bool> isSavingSettings{false};

    std::shared_ptr<SongEntry> selectedEntry;
    std::shared_ptr<PlayerSlot> menuPlayerSlot;
    std::vector<std::string> onlineServerList;
    std::int32_t playerCount = 0;
    std::int32_t chosenSongSpeed = 0;
    std::string versionText;
    std::string versionHash;
    bool quickplayChosen = false;
    bool returnToSongSelect = false;
    bool returnToOnlineMenu = false;
    bool songNeedsRescan = false;
    bool noteBomberActive = false;
    bool instrumentFilterChosen = false;
    std::optional<std::vector<std::string>> imageBackgrounds;
    std::optional<std::vector<std::string>> videoBackgrounds;
    std::vector<std::string> languageNames;
    std::vector<std::string> songFolders;
    bool startupComplete = false;
    // Each sprite keeps its texture alive.
    std::map<std::string, std::shared_ptr<engine::Sprite>> gameIcons;
    std::vector<StrikeCore::HighwayData> highwayList;
    std::string screenshotsFolder;
    std::string customFolder;
    std::string videoExtensions;
    std::unique_ptr<ProfileStore> profileStore;
    ColorManager* colorManager = nullptr;
    bool remoteContentRequested = false;
    // The remote icons, server list and sources pass has ended (whatever it fetched).
    bool remoteContentUpdated = false;
    std::string songsFolder;
    engine::FullScreenMode lastFullScreenMode = engine::FullScreenMode::Windowed;
    std::vector<std::function<void()>> fullScreenModeChanged;
    std::vector<std::string> thumbnailImages;
    std::vector<std::string> videoHighwayFiles;
    // The "SavingText" label while a settings save shows it; null once its object is gone.
    engine::Ref<engine::ui::Text> savingText;

    static constexpr const char* VideoExtensions = ".mp4|.avi|.webm|.vp8|.ogv|.mpeg";
    static constexpr const char* ImageExtensions = ".png|.jpg|.jpeg";
    static constexpr const char* CurrentSongFileName = "currentsong.txt";

    GlobalVariables();
    ~GlobalVariables() override;

    void WriteCurrentSongFile(bool clear);
    std::string FormatCurrentSong() const;
    void SaveSettings(bool forceAll);
    void ApplyFrameRate(bool menus);
    static engine::FullScreenMode GetFullScreenMode();
    void ReloadCustomContent(bool forceThumbnails);
    void LoadGameIcons();
    // A song's source icon: the one of its icon name, else the one named after its charter in lower
    // case; null when neither is known.
    const engine::Sprite* SourceIconOf(const SongEntry& song) const;
    void LoadIconsFromFolder(const std::filesystem::path& folder);
    void LoadVideoBackgrounds();
    void LoadImageBackgrounds();
    void LoadHighways();
    static bool IsVideoHighwayFolder(const std::filesystem::directory_entry& entry);
    void RefreshThumbnails(bool force);
    bool ApplyLanguage();
    void BuildSongFolderList();
    std::int32_t IndexOfHighway(const std::string& name) const;
    bool AnyBotPlaying() const;
    StrikeCore::Instrument GetCommonInstrument() const;
    bool HasNextSetlistSong() const;
    // The image of highway `index` of highwayList (its thumbnail when thumbnail is set); none for a
    // video highway without thumbnail, a missing file or an index out of range.
    std::shared_ptr<engine::Texture> LoadHighwayTexture(std::int32_t index, bool thumbnail) const;

    static std::shared_ptr<engine::Texture> DecodeTexture(const std::vector<std::uint8_t>* bytes, bool mipChain);
    static std::shared_ptr<engine::Texture> LoadTexture(const std::filesystem::path& path);
    static std::shared_ptr<engine::Texture> LoadFirstImage(const std::filesystem::path& folder,
                                                           const std::vector<std::string>& names);
    // A sprite of the whole texture (clamped, pivot at the lower left, 100 pixels per unit); none for none.
    static std::shared_ptr<engine::Sprite> ToSprite(std::shared_ptr<engine::Texture> texture);
    static std::string HashVersion(const std::string& text);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetUpFoldersAndSettings();
    // Points the song entries and the chart code at this state.
    void ConnectSongServices();
    void SendClientInfo();
    void StartStartupScan();
    void ConnectSongScan(SongScan& scan);
    engine::Routine SaveSettingsRoutine(bool forceAll);
};

}  // namespace zanvel
