#pragma once
// The General page of the settings screen: the language, song-select and streamer switches, the
// online options, and the actions that start long work (a full song scan, an export of the song
// list) or open other panels. While a dialog, an export, the scan's progress or the analytics dialog
// is up, the page takes no input.
#include <functional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "menus/settings/BaseSettingMenu.h"

namespace zanvel {

class SettingsMenu;
class SongScan;

// What the page calls of the rest of the game; the scene fills these in, tests their own. Empty ones
// do nothing (the export then counts as not running).
struct GeneralSettingsLinks {
    // Starts the song list export as JSON or as text; it reports through exportRunning until done.
    std::function<void(bool isJSON)> startSongListExport;
    std::function<bool()> exportRunning;
    // Song select shows the library again after a scan or an export.
    std::function<void()> refreshSongSelect;
    std::function<void()> openSongPaths;
    // The analytics question, asked again whatever was answered before.
    std::function<void()> openAnalyticsDialog;
    std::function<void()> saveSettings;
    // Switches the translations to the language setting; false when it was shown already.
    std::function<bool()> applyLanguage;
    // The languages by native name, in the order of the language setting.
    std::function<std::vector<std::string>()> languageNames;
    std::function<void(const std::string& scene)> loadScene;
};

class GeneralSettingsMenu : public BaseSettingMenu {
public:
    // The online server's settings: filled in by the online settings' registration; their rows are
    // inert until then.
    static inline StrikeCore::GameSetting* clientRemoveSongs = nullptr;
    static inline StrikeCore::GameSetting* serverTickRate = nullptr;
    static inline StrikeCore::GameSetting* lowSongSpeed = nullptr;
    static inline StrikeCore::GameSetting* maxSongSpeed = nullptr;
    static inline StrikeCore::GameSetting* songsPerClient = nullptr;

    static const std::vector<SettingRow>& Rows();
    static const std::vector<std::string>& ActionOptions();

    GeneralSettingsLinks links;
    SongScan* songScan = nullptr;
    engine::GameObject* analyticsMenu = nullptr;
    SettingsMenu* settingsRoot = nullptr;

    void Confirm() override;
    void OnFrame() override;
    void OnPageEnabled() override {}
    void SetUpPage() override {}
    void EndValueEdit() override;
    void OnValueChanged() override;
    StrikeCore::GameSetting* SettingForOption(const std::string& option) override;
    void ShowValues(const std::string& option) override;

    // The page takes no input while this holds.
    bool Blocked() const;
    bool ExportRunning() const { return exportRoutineRunning_ || (links.exportRunning && links.exportRunning()); }
    // The translated display name of language number `index`; empty for one out of range.
    std::string LanguageDisplayName(int index) const;

private:
    engine::Routine ExportSongListRoutine(bool isJSON);
    void RescanSongs();
    void RestartForLanguage();

    bool exportRoutineRunning_ = false;
};

}  // namespace zanvel
