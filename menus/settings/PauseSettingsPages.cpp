/*
 * Assembles the pause menu's options, volume, calibration and song settings pages under one canvas
 * and switches between them and the pause menu. The build function creates the pages, fills in
 * their rows and points them at each other, then returns plain pointers to them. The options page
 * and the song settings page keep the pause menu link they were given, and the two open functions
 * read it back from there, so a caller needs nothing but the returned set. Opening a page hides
 * the pause menu first, then activates, enables and input-blocks the page.
 */
#include "menus/settings/PauseSettingsPages.h"

#include <initializer_list>

#include "engine/GameObject.h"
#include "menus/MenuServices.h"
#include "menus/MenuSkin.h"
#include "menus/settings/CalibrationMenu.h"
#include "menus/settings/InGameSettingsMenu.h"
#include "menus/settings/SettingsPageBuilder.h"
#include "menus/settings/SongSettingsMenu.h"
#include "menus/settings/VolumeMenu.h"
#include "shell/GlobalVariables.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

constexpr glm::vec2 Centre{0, 0};
constexpr float Width = 900;

// Takes the link by reference from the page itself. A link without a pause menu object is
// accepted: nothing is hidden and the page still opens. Input is blocked last, so the press that
// chose this page has to be let go before the page reacts.
void Open(BaseMenu& menu, const PauseMenuLink& link) {
    if (link.pauseMenu) link.pauseMenu->SetActive(false);
    menu.gameObject()->SetActive(true);
    menu.SetEnabled(true);
    menu.BlockInputUntilRelease();
}

}  // namespace

PauseSettingsPages BuildPauseSettingsPages(engine::Transform* canvas, const PauseMenuLink& link, ConfirmationMenu* dialog) {
    PauseSettingsPages pages;

    // The 2 rows asked for here match the two entries put into `menuStrings` below; with no
    // scrollbar, a further entry needs a larger row count to be seen at once.
    ListMenuView optionsView = BuildListMenu(canvas, "Pause Options", "Options", 2, {.centre = Centre, .width = Width, .withScrollbar = false});
    optionsView.root->SetActive(false);
    optionsView.HideTips();
    optionsView.title->text = MenuServices::Current().Translate("Options");
    pages.options = optionsView.root->AddComponent<InGameSettingsMenu>();
    optionsView.ConnectTo(*pages.options);
    pages.options->menuStrings = {"Volume", "Calibration"};
    pages.options->allowMultiLanguage = true;
    pages.options->pauseMenu = link;
    // The instance is looked up when the settings are saved, not when the page is built, so the
    // pages may be built before it exists; without one, saving does nothing.
    pages.options->saveSettings = [] {
        if (GlobalVariables::instance) GlobalVariables::instance->SaveSettings(false);
    };

    const std::vector<std::string> volumes{"Master Volume", "Guitar", "Bass", "Rhythm", "Vocals", "Drums", "Keys",
                                           "Song", "Crowd", "Drums Freestyle", "Sound Effects", "Track Mute"};
    // The Volume page has no value widgets: the edited row's own label shows the value.
    pages.volume = BuildSettingsPage<VolumeMenu>(canvas, {.name = "Volume", .title = "Volume", .options = volumes},
                                                 {.centre = Centre, .width = Width});
    pages.volume->pausedText = link.pausedText;
    pages.calibration = BuildSettingsPage<CalibrationMenu>(
        canvas, {.name = "Calibration", .title = "Calibration",
                 .options = {"Video Offset", "Audio Offset", "Show Hit Window", "Get Hardware Latency"},
                 .labelOnEveryRow = true},
        {.centre = Centre, .width = Width, .shownRows = 4});
    pages.calibration->pauseMenu = link;
    // The casts give both elements one type, which the braced list needs to be deduced. Both pages
    // lead back to the options page.
    for (BaseSettingMenu* page : {static_cast<BaseSettingMenu*>(pages.volume), static_cast<BaseSettingMenu*>(pages.calibration)}) {
        page->parentMenu = pages.options;
        page->optionsMenu = pages.options;
        page->hideOnLeave = true;
    }
    pages.options->volumeMenu = pages.volume;
    pages.options->calibrationMenu = pages.calibration;

    ListMenuView songView = BuildListMenu(canvas, "Song Settings", "Song Settings", 3, {.centre = Centre, .width = Width, .withScrollbar = false});
    songView.root->SetActive(false);
    songView.HideTips();
    songView.title->text = MenuServices::Current().Translate("Song Settings");
    pages.songSettings = songView.root->AddComponent<SongSettingsMenu>();
    songView.ConnectTo(*pages.songSettings);
    pages.songSettings->menuStrings = SongSettingsMenu::Options;
    pages.songSettings->allowMultiLanguage = true;
    pages.songSettings->pauseMenu = link;
    pages.songSettings->confirmMenu = dialog;
    // The value shows only on the edited row, over its light bar.
    for (engine::ui::Text* row : songView.rows) {
        // The value copies its row's place and size, moved 24 to the left: a row at x = 10 gets
        // its value at x = -14. Labels are added in row order, so `valueLabels[i]` belongs to row
        // i.
        const auto* rect = row->rectTransform();
        engine::ui::Text* value = AddLabel(songView.root->transform(), "Value", rect->anchoredPosition - glm::vec2{24, 0},
                                           rect->sizeDelta, row->fontSize, MenuSkin::SelectedText);
        value->alignment = engine::TextAlignment::Right;
        pages.songSettings->valueLabels.push_back(value);
    }
    // Like the pause menu itself, its pages take the input of the seats in play, whether or not a
    // profile was claimed for them (a song started from the command line plays without).
    for (BaseMenu* page : std::initializer_list<BaseMenu*>{pages.options, pages.volume, pages.calibration, pages.songSettings}) {
        page->enableSelectionWithoutProfiles = true;
    }
    return pages;
}

// A set that was never built holds null pointers, and opening it does nothing.
void OpenPauseOptions(const PauseSettingsPages& pages) {
    if (pages.options) Open(*pages.options, pages.options->pauseMenu);
}

void OpenSongSettings(const PauseSettingsPages& pages) {
    if (pages.songSettings) Open(*pages.songSettings, pages.songSettings->pauseMenu);
}

}  // namespace zanvel
