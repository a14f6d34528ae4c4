/*
 * Runs the video page from one table of rows, with the resolution and display kept as positions in
 * lists the page loads itself. SetUpPage fills the graphics interfaces once, while RefreshDisplays
 * reloads displays and resolutions and redraws the values. The move methods step those positions
 * before handing over to the base class, OnValueChanged redraws the edited row, and EndValueEdit
 * carries the finished choice to the window, the screen or the frame rate. ShowValues fills the
 * labels from the table and then replaces the ones that need their own text.
 */
#include "menus/settings/VideoSettingsMenu.h"

#include <algorithm>
#include <array>
#include <string>

#include "StrikeCore/GameSetting.h"
#include "engine/QualitySettings.h"
#include "engine/Screen.h"
#include "engine/Window.h"
#include "menus/MenuServices.h"
#include "shell/GameSettings.h"
#include "shell/GlobalVariables.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

using W = SettingRow::Widget;
using G = GameSettings;

// The limit itself still counts as a number: 2000 keeps its normal label, 2001 shows the infinity
// sign.
constexpr int FrameRateUnlimitedAbove = 2000;

}  // namespace

const std::vector<SettingRow>& VideoSettingsMenu::Rows() {
    // The number after the widget is a slot among widgets of the same kind, which is why a label,
    // a slider and a toggle can all have 0. ShowValues names the label slots 0 to 5 and slider
    // slot 0 directly, so renumbering a row here means changing it there as well. The rows hold
    // the address of each settings pointer, so the table can be built before the settings exist.
    static const std::vector<SettingRow> rows{
        {"Graphics API", W::Label, 0, &G::graphicsApi},
        {"Framerate", W::Slider, 0, &G::frameRate},
        {"Show Mouse Cursor", W::Toggle, 0, &G::enableCursor},
        {"Vsync", W::Toggle, 1, &G::vsync},
        {"Particles", W::Toggle, 2, &G::particles},
        {"Flames", W::Toggle, 3, &G::flames},
        {"Highway SP Effects", W::Toggle, 4, &G::highwaySp},
        {"SP Lightning", W::Toggle, 5, &G::highwayLightning},
        {"Song Display", W::Toggle, 6, &G::songDisplay},
        {"Show FPS", W::Toggle, 7, &G::debugFps},
        {"SP Colors", W::Toggle, 8, &G::noteSpColors},
        // The resolution and the display are positions in the page's own lists, not settings.
        {"Resolution", W::Label, 1, nullptr},
        {"Fullscreen", W::Label, 2, &G::fullscreen},
        {"MSAA Level", W::Label, 3, &G::msaa},
        {"Menu Backgrounds", W::Label, 4, &G::menuBackground},
        {"Display", W::Label, 5, nullptr},
    };
    return rows;
}

// The value is a position in the list: 0 gives "Animated", 14 gives "Black", and -1 or 15 gives
// the empty key. Reordering the names would change what an already stored value shows.
std::string VideoSettingsMenu::MenuBackgroundKey(int value) {
    static constexpr std::array<const char*, 15> names{"Animated", "Static",  "Surfer", "Classic",      "Dark",
                                                       "Light",    "Autumn",  "Alien",  "Blue Rays",    "Grains",
                                                       "Groovy",   "Pastel Burst", "Rainbow", "Spray", "Black"};
    return value >= 0 && value < static_cast<int>(names.size()) ? names[static_cast<size_t>(value)] : "";
}

std::vector<engine::Resolution> VideoSettingsMenu::OfferedResolutions(const std::vector<engine::Resolution>& modes,
                                                                      const std::vector<engine::DisplayInfo>& displays) {
    std::vector<engine::Resolution> offered;
    for (const engine::Resolution& mode : modes) {
        if (mode.width <= 0 || mode.height <= 0) continue;  // some drivers list an empty mode
        // Width and height must both fit the same display. With displays of 1920x1080 and
        // 1080x1920, a 1920x1200 mode is dropped, although each side alone would fit one of them.
        // Without displays nothing is offered.
        const bool fits = std::any_of(displays.begin(), displays.end(), [&](const engine::DisplayInfo& display) {
            return display.width >= mode.width && display.height >= mode.height;
        });
        const bool listed = std::any_of(offered.begin(), offered.end(), [&](const engine::Resolution& entry) {
            return entry.width == mode.width && entry.height == mode.height;
        });
        if (fits && !listed) offered.push_back(mode);
    }
    return offered;
}

void VideoSettingsMenu::SetUpPage() {
    // A second run would append the interfaces again and register the listener twice.
    if (setUpDone_) return;
    setUpDone_ = true;
    // Entries are packed by order, not by flag value: if only flags 1 and 4 are supported, 4 lands
    // at position 1.
    for (const std::uint32_t flag : GameUtils::EnumerateBits(static_cast<std::uint32_t>(GameUtils::GetSupportedGraphicsApis()))) {
        const auto api = static_cast<GraphicsApi>(flag);
        graphicsApis.emplace_back(GameUtils::GetGraphicsApiName(api), api);
    }
    // The listener captures this page, so the page has to outlive any later call of it.
    if (GlobalVariables::instance) GlobalVariables::instance->fullScreenModeChanged.push_back([this] { RefreshDisplays(); });
}

void VideoSettingsMenu::RefreshDisplays() {
    engine::DisplayProvider& provider = engine::DisplayProvider::Current();
    displays = provider.Displays();
    const int windowIndex = provider.WindowDisplay();
    for (size_t i = 0; i < displays.size(); ++i) {
        // A display's own index can differ from its place in the list. selectedDisplay holds the
        // place, and it keeps its earlier value when no display matches.
        if (displays[i].index != windowIndex) continue;
        windowDisplay = displays[i];
        selectedDisplay = static_cast<int>(i);
        break;
    }
    // The displays must be reloaded before this, because they decide which modes are offered.
    resolutions = OfferedResolutions(provider.Resolutions(), displays);
    for (size_t i = 0; i < resolutions.size(); ++i) {
        if (resolutions[i].width == engine::Screen::width() && resolutions[i].height == engine::Screen::height()) {
            selectedResolution = static_cast<int>(i);
            break;
        }
    }
    // The empty option name redraws every row.
    ShowValues("");
}

StrikeCore::GameSetting* VideoSettingsMenu::SettingForOption(const std::string& option) { return RowSetting(Rows(), option); }

void VideoSettingsMenu::ShowValues(const std::string& option) {
    // This comes first so that the special texts set below are not overwritten by the table's
    // plain values.
    ShowTableValues(Rows(), option);
    MenuServices& services = MenuServices::Current();
    auto wanted = [&](const char* name) { return option.empty() || option == name; };
    if (wanted("Graphics API") && G::graphicsApi) {
        const int value = G::graphicsApi->CurrentValue();
        SetValueLabel(0, value >= 0 && value < static_cast<int>(graphicsApis.size()) ? graphicsApis[static_cast<size_t>(value)].first : "");
    }
    if (wanted("Framerate") && G::frameRate && G::frameRate->CurrentValue() > FrameRateUnlimitedAbove && !sliderValueLabels.empty() &&
        sliderValueLabels[0])
        sliderValueLabels[0]->text = "\u221E";
    if (wanted("Resolution")) {
        // An empty list gets a fixed text, while a position outside a filled list leaves the label
        // as it was.
        if (resolutions.empty()) {
            SetValueLabel(1, services.Translate("Default Resolution"));
        } else if (selectedResolution >= 0 && selectedResolution < static_cast<int>(resolutions.size())) {
            const engine::Resolution& r = resolutions[static_cast<size_t>(selectedResolution)];
            SetValueLabel(1, std::to_string(r.width) + "x" + std::to_string(r.height));
        }
    }
    if (wanted("Fullscreen") && G::fullscreen) {
        static constexpr std::array<const char*, 3> modes{"Disabled", "Windowed Fullscreen", "Exclusive Fullscreen"};
        const int value = G::fullscreen->CurrentValue();
        SetValueLabel(2, value >= 0 && value < 3 ? services.Translate(modes[static_cast<size_t>(value)]) : "");
    }
    if (wanted("MSAA Level") && G::msaa) {
        const int value = G::msaa->CurrentValue();
        std::string label = value == 0 ? services.Translate("Disabled") : std::to_string(value) + "x";
        // The window keeps the multisampling it was made with until the next start.
        const engine::Window* window = engine::Window::main();
        // The level goes through SupportedSamples before the comparison, so a choice that ends up
        // at the count the window already asked for gets no restart note.
        if (window && engine::QualitySettings::SupportedSamples(value) != window->msaaAsked())
            label += " " + services.Translate("(after restart)");
        SetValueLabel(3, label);
    }
    if (wanted("Menu Backgrounds") && G::menuBackground) {
        const std::string key = MenuBackgroundKey(G::menuBackground->CurrentValue());
        SetValueLabel(4, key.empty() ? "" : services.Translate(key));
    }
    if (wanted("Display")) {
        const bool known = selectedDisplay >= 0 && selectedDisplay < static_cast<int>(displays.size());
        // People count displays from one, so position 0 is shown as "(1)".
        SetValueLabel(5, known ? displays[static_cast<size_t>(selectedDisplay)].name + " (" + std::to_string(selectedDisplay + 1) + ")" : "");
    }
}

void VideoSettingsMenu::MoveUp() {
    // Up moves to the next entry and stops at the last without wrapping: in a list of three,
    // position 2 stays 2.
    if (editedOption == "Resolution" && selectedResolution + 1 < static_cast<int>(resolutions.size())) {
        ++selectedResolution;
        OnValueChanged();
    } else if (editedOption == "Display" && selectedDisplay + 1 < static_cast<int>(displays.size())) {
        ++selectedDisplay;
        OnValueChanged();
    }
    BaseSettingMenu::MoveUp();
}

void VideoSettingsMenu::MoveDown() {
    if (editedOption == "Resolution" && selectedResolution > 0) {
        --selectedResolution;
        OnValueChanged();
    } else if (editedOption == "Display" && selectedDisplay > 0) {
        --selectedDisplay;
        OnValueChanged();
    }
    BaseSettingMenu::MoveDown();
}

void VideoSettingsMenu::Confirm() {
    // The full-screen mode is stepped on the row's plain bar: confirm only binds its setting, and the
    // confirm that ends the edit applies the mode.
    if (!IsEditing() && SelectedOption() == "Fullscreen") {
        editedOption = "Fullscreen";
        editedSetting = SettingForOption(editedOption);
        return;
    }
    ConfirmEdit();
}

void VideoSettingsMenu::OnValueChanged() {
    // The cursor follows the setting at each change, without waiting for the edit to end.
    if (editedOption == "Show Mouse Cursor" && editedSetting) engine::Cursor::SetVisible(editedSetting->GetBoolValue());
    ShowValues(editedOption);
}

void VideoSettingsMenu::EndValueEdit() {
    if (editedOption == "Graphics API") {
        ShowDialog("graphicsRestartNeeded", [this] { QuitForGraphicsApi(); });
    } else if (editedOption == "Display") {
        // The position is passed by value, so the routine keeps its target across its waits even
        // if the selection changes meanwhile.
        StartRoutine(MoveWindowRoutine(selectedDisplay));
    } else if (editedOption == "Resolution") {
        if (selectedResolution >= 0 && selectedResolution < static_cast<int>(resolutions.size())) {
            const engine::Resolution& r = resolutions[static_cast<size_t>(selectedResolution)];
            // Only the size changes here and the present screen mode is kept; the full-screen
            // branch does the reverse.
            engine::Screen::SetResolution(r.width, r.height, engine::Screen::fullScreenMode());
        }
    } else if (editedOption == "MSAA Level" && G::msaa) {
        engine::QualitySettings::SetAntiAliasing(G::msaa->CurrentValue());
    } else if (editedOption == "Fullscreen") {
        engine::Screen::SetResolution(engine::Screen::width(), engine::Screen::height(), GlobalVariables::GetFullScreenMode());
    } else if (editedOption == "Framerate" && GlobalVariables::instance) {
        GlobalVariables::instance->ApplyFrameRate(true);
    }
}

void VideoSettingsMenu::QuitForGraphicsApi() {
    // The settings screen leaves (and saves) first, so the next start reads the chosen interface.
    if (parentMenu) parentMenu->Cancel();
    GameUtils::Quit("");
}

engine::Routine VideoSettingsMenu::MoveWindowRoutine(int display) {
    // Turns the list position into the provider's own display index; a position outside the list
    // becomes -1, which skips the move.
    const int index = display >= 0 && display < static_cast<int>(displays.size()) ? displays[static_cast<size_t>(display)].index : -1;
    if (index >= 0 && engine::DisplayProvider::Current().MoveWindowToDisplay(index)) {
        // The window manager places the window during the next frames.
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
    }
    // Runs even when the move was skipped or refused, so the selection returns to the display the
    // window is really on.
    RefreshDisplays();
}

}  // namespace zanvel
