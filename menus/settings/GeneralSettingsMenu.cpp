/*
 * Builds one settings page from a table that ties rows to settings and a list of plain actions
 * told apart by their text. Confirm opens an edit on a table row or runs an action; value changes
 * go through OnValueChanged, and EndValueEdit deals with a changed language. Slow work does not
 * hold up the frame: the export is a routine that waits frame by frame, the rescan belongs to
 * songScan, and OnFrame skips the base menu's step while Blocked holds.
 */
#include "menus/settings/GeneralSettingsMenu.h"

#include "Song/SongLibrary.h"
#include "Song/SongScan.h"
#include "StrikeCore/GameSetting.h"
#include "engine/GameObject.h"
#include "menus/ConfirmationMenu.h"
#include "menus/MenuServices.h"
#include "menus/settings/SettingsMenu.h"
#include "shell/GameLogManager.h"
#include "shell/GameSettings.h"
#include "shell/GameUtils.h"

namespace zanvel {

namespace {

using W = SettingRow::Widget;
using G = GameSettings;
using P = GeneralSettingsMenu;

}  // namespace

const std::vector<SettingRow>& GeneralSettingsMenu::Rows() {
    // Built once, on the first call, so each entry stores the address of a setting pointer: one
    // that is filled in later is still found. The number counts separately for each kind of
    // widget, toggles 0 to 8 and sliders 0 to 4, so a new row takes the next number of its own
    // kind.
    static const std::vector<SettingRow> rows{
        {"Language", W::Label, 0, &G::language},
        {"Drum Pad Scrolling", W::Toggle, 0, &G::drumPadScrolling},
        {"Show Full Playlist", W::Toggle, 1, &G::fullPlaylist},
        {"AutoSave Results Screenshot", W::Toggle, 2, &G::autoScreenshot},
        {"Export Current Song", W::Toggle, 3, &G::songExport},
        {"Highway Placement", W::Slider, 0, &G::highwayPlacement},
        {"Allow Clients To Remove Songs", W::Toggle, 4, &P::clientRemoveSongs},
        {"Show Remote Player Names", W::Toggle, 5, &G::showRemoteNames},
        {"Online Highway Placement", W::Toggle, 6, &G::onlineHighwayPlacement},
        {"Hide Remote Highways", W::Toggle, 7, &G::onlyShowLocalPlayers},
        {"Remote Player Righty Flip", W::Toggle, 8, &G::forceRemoteRighty},
        {"Server Tickrate", W::Slider, 1, &P::serverTickRate},
        {"Minimum Speed", W::Slider, 2, &P::lowSongSpeed},
        {"Maximum Speed", W::Slider, 3, &P::maxSongSpeed},
        {"Songs Per Player", W::Slider, 4, &P::songsPerClient},
    };
    return rows;
}

const std::vector<std::string>& GeneralSettingsMenu::ActionOptions() {
    // Confirm compares these texts literally, so a renamed action must be renamed there too.
    static const std::vector<std::string> actions{
        "Scan Songs",      "Manage Song Paths",       "Open Default Songs Folder", "Open Logs Folder",
        "Export Song List", "Export Song List (JSON)", "Reset Score Box Placement", "Analytics Privacy Dialog"};
    return actions;
}

StrikeCore::GameSetting* GeneralSettingsMenu::SettingForOption(const std::string& option) {
    return RowSetting(Rows(), option);
}

std::string GeneralSettingsMenu::LanguageDisplayName(int index) const {
    const std::vector<std::string> names = links.languageNames ? links.languageNames() : std::vector<std::string>{};
    // With three names, index 3 or -1 gives an empty text; without the languageNames link no index
    // is in range.
    if (index < 0 || index >= static_cast<int>(names.size())) return {};
    return MenuServices::Current().Translate(names[static_cast<size_t>(index)]);
}

void GeneralSettingsMenu::ShowValues(const std::string& option) {
    ShowTableValues(Rows(), option);
    // The language setting holds an index, so its label is written after the table's values to
    // show a name instead. An empty option refreshes it too.
    if ((option.empty() || option == "Language") && G::language)
        SetValueLabel(0, LanguageDisplayName(G::language->CurrentValue()));
}

bool GeneralSettingsMenu::Blocked() const {
    return DialogShown() || ExportRunning() || (songScan && songScan->containerShown) ||
           (analyticsMenu && analyticsMenu->activeSelf());
}

void GeneralSettingsMenu::OnFrame() {
    if (Blocked()) return;
    BaseSettingMenu::OnFrame();
}

void GeneralSettingsMenu::Confirm() {
    if (IsEditing()) {
        EndEdit();
        return;
    }
    editedOption = SelectedOption().value_or("");
    // A copy, because the action branches clear editedOption and the export branch still compares
    // the text after that.
    const std::string option = editedOption;
    if (const SettingRow* row = FindRow(Rows(), option)) {
        editedSetting = row->Setting();
    } else if (option == "Open Default Songs Folder" || option == "Open Logs Folder") {
        GameUtils::OpenInFileBrowser(option == "Open Logs Folder" ? GameLogManager::GetLogsFolder()
                                                                  : GameUtils::GetDataFolder() / "Songs");
        editedOption.clear();
        return;
    } else if (option == "Scan Songs") {
        editedOption.clear();
        // The callback captures this page, which must still exist when the question is answered.
        if (confirmMenu) confirmMenu->Show("This will take a while. Are you sure?", "Yes", "No", [this] { RescanSongs(); });
        return;
    } else if (option == "Manage Song Paths") {
        editedOption.clear();
        if (links.openSongPaths) links.openSongPaths();
        return;
    } else if (option == "Export Song List" || option == "Export Song List (JSON)") {
        editedOption.clear();
        if (songScan && songScan->IsRunning()) {
            ShowDialog("Songs are still scanning...");
        } else {
            StartRoutine(ExportSongListRoutine(option == "Export Song List (JSON)"));
        }
        return;
    } else if (option == "Reset Score Box Placement") {
        editedOption.clear();
        if (G::hudPosition) G::hudPosition->Reset();
        ShowDialog("scoreboxreset");
        return;
    } else if (option == "Analytics Privacy Dialog") {
        editedOption.clear();
        if (analyticsMenu) analyticsMenu->SetActive(true);
        if (links.openAnalyticsDialog) links.openAnalyticsDialog();
    }
    // Table rows, the analytics action and unmatched options get here; the other actions have
    // returned. OnValueChanged does nothing unless an edit is open.
    OnValueChanged();
    if (IsEditing()) SetSelectedRowSprite(editingRowSprite);
}

void GeneralSettingsMenu::OnValueChanged() {
    if (!IsEditing() || (songScan && songScan->containerShown) || DialogShown()) return;
    // The folder groups depend on this switch. Confirm also calls this method, so they are rebuilt
    // when the edit opens as well as on a change.
    if (editedOption == "Show Full Playlist") SongLibrary::RefreshFolderGroups();
    ShowValues(editedOption);
}

void GeneralSettingsMenu::EndValueEdit() {
    // applyLanguage stands last so that it runs only after a language edit. When it returns false,
    // the language was shown already and neither refresh nor restart dialog follows.
    if (editedOption != "Language" || !links.applyLanguage || !links.applyLanguage()) return;
    if (settingsRoot) settingsRoot->Refresh();
    RefreshRows();
    ShowDialog("languageRestartNeeded", [this] { RestartForLanguage(); });
}

void GeneralSettingsMenu::RestartForLanguage() {
    // The settings screen leaves (and saves) before the menu scene is loaded again in the new language.
    if (parentMenu) parentMenu->Cancel();
    if (links.loadScene) links.loadScene("Main Menu");
}

void GeneralSettingsMenu::RescanSongs() {
    if (links.saveSettings) links.saveSettings();
    if (!songScan) return;
    songScan->ShowProgress();
    // A scan already under way is not started again; the player just gets its progress back.
    if (!songScan->IsRunning()) songScan->StartScan(true);
}

engine::Routine GeneralSettingsMenu::ExportSongListRoutine(bool isJSON) {
    // Leaves before the flag is set, so an empty library never blocks the page.
    if (SongLibrary::SongCount() == 0 || !links.startSongListExport) co_return;
    // Stays set until the library is sorted and song select refreshed, so the page remains blocked
    // even after exportRunning turns false.
    exportRoutineRunning_ = true;
    links.startSongListExport(isJSON);
    while (links.exportRunning && links.exportRunning()) co_await engine::NextFrame{};
    SongLibrary::CurrentSortIndex = -1;
    SongLibrary::Sort();
    if (links.refreshSongSelect) links.refreshSongSelect();
    exportRoutineRunning_ = false;
}

}  // namespace zanvel
