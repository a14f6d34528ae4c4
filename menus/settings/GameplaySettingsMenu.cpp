/*
 * Ties the page's rows to the game's settings by their option text and runs the editing of a
 * value. Confirm both starts and ends an edit, and carries out the action rows at once without
 * entering one. Between the two calls editedOption and editedSetting say what is being edited;
 * ShowValues and the thumbnails depend on them, so they are cleared only after the last step that
 * reads them. The limits of the background settings follow the file lists and have to be set again
 * whenever those lists are read anew.
 */
#include "menus/settings/GameplaySettingsMenu.h"

#include <filesystem>

#include "Song/SongLibrary.h"
#include "StrikeCore/GameSetting.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "highway/TexturePreview.h"
#include "menus/MenuServices.h"
#include "shell/GameSettings.h"

namespace zanvel {

namespace {

using W = SettingRow::Widget;
using G = GameSettings;

}  // namespace

// The number in each row counts within its kind of widget and starts again at 0 for toggles and
// labels. ShowValues fills labels 0, 1 and 2 by these numbers, so the two must be changed
// together. The option text is the key used for lookup and in the comparisons below.
const std::vector<SettingRow>& GameplaySettingsMenu::Rows() {
    static const std::vector<SettingRow> rows{
        {"Audio Offset", W::Slider, 0, &G::audioOffset},
        {"Video Offset", W::Slider, 1, &G::videoOffset},
        {"Note Animation FPS", W::Slider, 2, &G::noteAnimation},
        {"Star Animation FPS", W::Slider, 3, &G::starAnimation},
        {"Gem Size", W::Slider, 4, &G::gemSize},
        {"Controller Poll Rate", W::Slider, 5, &G::pollRate},
        {"Double Strum Prevention", W::Slider, 6, &G::doubleStrumPrevention},
        {"Practice Start Delay", W::Slider, 7, &G::practiceDelay},
        {"Show Hit Window", W::Toggle, 0, &G::showHitWindow},
        {"Show Lyrics Background", W::Toggle, 1, &G::enableLyricsBackground},
        {"Highway Shake", W::Toggle, 2, &G::highwayShake},
        {"Default Search By Current Sort", W::Toggle, 3, &G::defaultSearchByCurrentSort},
        {"Allow Duplicate Songs", W::Toggle, 4, &G::allowDuplicateSongs},
        {"Pause on Focus Lost", W::Toggle, 5, &G::pauseOnFocusLost},
        {"No Fail", W::Toggle, 6, &G::noFail},
        {"Mute Track on Miss", W::Toggle, 7, &G::muteOnMiss},
        {"Show Bot Score", W::Toggle, 8, &G::showBotScore},
        {"Show Lyrics", W::Toggle, 9, &G::enableLyrics},
        {"Song Videos", W::Toggle, 10, &G::songVideos},
        {"Use Song Backgrounds", W::Toggle, 11, &G::songBackgrounds},
        {"Practice Star Power", W::Toggle, 12, &G::practiceSp},
        {"Song Highways", W::Toggle, 13, &G::songHighway},
        {"Measure Based Countdowns", W::Toggle, 14, &G::measureCountdown},
        {"Default Sort Filter", W::Label, 0, &G::sortFilter},
        {"Background Image", W::Label, 1, &G::backgroundImage},
        {"Background Video", W::Label, 2, &G::backgroundVideo},
        {"Song Speed", W::None, 0, &G::songSpeed},
    };
    return rows;
}

StrikeCore::GameSetting* GameplaySettingsMenu::SettingForOption(const std::string& option) { return RowSetting(Rows(), option); }

// With three files, value 2 gives the third file's name without folder or extension. A stored
// value of 3, left from a longer list, gives an empty text instead of reading past the end.
std::string GameplaySettingsMenu::BackgroundLabel(int value, bool videos) const {
    const std::vector<std::string> files = videos ? Videos() : Images();
    MenuServices& services = MenuServices::Current();
    if (value >= 0) return value < static_cast<int>(files.size()) ? std::filesystem::path(files[static_cast<size_t>(value)]).stem().string() : "";
    if (value == -1) return services.Translate("Random");
    if (!files.empty()) return services.Translate("None");
    return services.Translate(videos ? "No Videos!" : "No Images!");
}

void GameplaySettingsMenu::OnPageEnabled() {
    const int images = static_cast<int>(Images().size());
    const int videos = static_cast<int>(Videos().size());
    customImagesExist = images > 0;
    customVideosExist = videos > 0;
    // Entries count from 0, so three images allow values up to 2.
    if (G::backgroundImage) G::backgroundImage->SetMaxValue(images > 0 ? images - 1 : -2);
    if (G::backgroundVideo) G::backgroundVideo->SetMaxValue(videos > 0 ? videos - 1 : -2);
}

void GameplaySettingsMenu::ComputeWindow() {
    BaseSettingMenu::ComputeWindow();
    // The first row is the page's first section header.
    if (!menuStrings.empty() && IsSeparator(0)) cursorRow = 1;
}

// An empty option means every row. The three label rows are filled here because their text has to
// be looked up from the number.
void GameplaySettingsMenu::ShowValues(const std::string& option) {
    ShowTableValues(Rows(), option);
    auto wanted = [&](const char* name) { return option.empty() || option == name; };
    if (wanted("Default Sort Filter") && G::sortFilter) {
        const int mode = G::sortFilter->CurrentValue();
        // A sort mode outside the list shows an empty label rather than indexing past the names.
        const bool known = mode >= 0 && mode < SongLibrary::SortModeCount;
        SetValueLabel(0, known ? MenuServices::Current().Translate(std::string(SongLibrary::SortModeNames[static_cast<size_t>(mode)])) : "");
    }
    if (wanted("Background Image") && G::backgroundImage) SetValueLabel(1, BackgroundLabel(G::backgroundImage->CurrentValue(), false));
    if (wanted("Background Video") && G::backgroundVideo) SetValueLabel(2, BackgroundLabel(G::backgroundVideo->CurrentValue(), true));
    // Thumbnails are drawn only while a background is being edited, since editedOption is empty
    // otherwise. Each change of the value comes through here, so they follow it.
    if ((editedOption == "Background Image" || editedOption == "Background Video") && wanted(editedOption.c_str())) ShowPreviews();
}

void GameplaySettingsMenu::ShowPreviews() {
    if (!preview || !editedSetting) return;
    preview->ShowNeighbourPreviews(editedSetting->CurrentValue(),
                                   editedOption == "Background Video" ? TexturePreview::ListKind::Videos : TexturePreview::ListKind::Images);
}

void GameplaySettingsMenu::HidePreviews() {
    if (preview) preview->SetPreviewsVisible(false);
}

void GameplaySettingsMenu::Confirm() {
    if (IsEditing()) {
        SetSelectedRowSprite(rowSprite);
        HidePreviews();
        // Must run before editedOption is cleared, because EndValueEdit finds out from it which
        // setting was edited.
        EndValueEdit();
        editedSetting = nullptr;
        editedOption.clear();
        RefreshRows();
        return;
    }
    SetSelectedRowSprite(editingRowSprite);
    editedOption = SelectedOption().value_or("");
    const std::string option = editedOption;
    if (const SettingRow* row = FindRow(Rows(), option)) {
        editedSetting = row->Setting();
        if (option == "Background Image" || option == "Background Video") {
            const bool empty = option == "Background Image" ? Images().empty() : Videos().empty();
            // With no files to choose from, the edit starts at none, whatever value was stored.
            if (editedSetting && empty) editedSetting->SetCurrentValue(-2);
            if (preview) preview->SetPreviewsVisible(true);
        }
    } else if (option == "Calibration Tool") {
        engine::Debug::Log("Starting calibration");
        if (audio.stopMenuMusic) audio.stopMenuMusic(true);
        if (links.loadScene) links.loadScene("CalTest");
        editedOption.clear();
        SetSelectedRowSprite(rowSprite);
        return;
    } else if (option == "Get Hardware Latency") {
        // Through the setting, so a latency outside the offset's range is clamped into it.
        if (G::audioOffset) G::audioOffset->SetCurrentValue(audio.deviceLatencyMs ? audio.deviceLatencyMs() : 0);
        editedOption.clear();
        // The actions return before OnValueChanged, so the offset's new value has to be shown
        // here.
        ShowValues("");
        SetSelectedRowSprite(rowSprite);
        return;
    } else if (option == "Scan Custom Images") {
        if (links.reloadCustomContent) links.reloadCustomContent();
        // The limits are set again from the lists just read, before the labels are redrawn from
        // them.
        OnPageEnabled();
        editedOption.clear();
        ShowValues("Background Video");
        ShowValues("Background Image");
        SetSelectedRowSprite(rowSprite);
        ShowDialog("contentscanned", [] {});
        return;
    } else {
        // A header or an unknown row: nothing to edit.
        editedOption.clear();
        SetSelectedRowSprite(rowSprite);
        return;
    }
    // Only rows with a setting get here; this shows the value and, for a background, the first
    // thumbnails.
    OnValueChanged();
}

void GameplaySettingsMenu::OnValueChanged() { ShowValues(editedOption); }

void GameplaySettingsMenu::EndValueEdit() {
    // The poll rate is passed on when the edit ends, not at each step, where OnValueChanged only
    // redraws.
    if (editedOption == "Controller Poll Rate" && G::pollRate && links.setPollRate) links.setPollRate(G::pollRate->CurrentValue());
}

void GameplaySettingsMenu::Cancel() {
    BaseSettingMenu::Cancel();
    HidePreviews();
}

}  // namespace zanvel
