/*
 * Edits three values of the current song's options from the pause menu. Confirm on a row copies
 * its value into workingValue, the move and navigate methods step only that copy, and the next
 * Confirm writes it back to the shared options. Cancel drops a running edit; outside one it leaves
 * the page, first writing the song's metadata if a step was made. A non-empty editedOption is what
 * marks an edit as running.
 */
#include "menus/settings/SongSettingsMenu.h"

#include <algorithm>
#include <limits>

#include "Song/SongEntry.h"
#include "Song/SongEnvironment.h"
#include "Song/SongIniOptions.h"
#include "engine/GameObject.h"
#include "gameplay/GameplaySession.h"
#include "menus/ConfirmationMenu.h"
#include "menus/MenuServices.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

// The offsets have no bound of their own; a step past the 32-bit range stops at its end.
std::int32_t SaturatingAdd(std::int32_t value, std::int32_t amount) {
    // The sum is formed in 64 bits so it cannot overflow before the clamp: 2147483600 + 100 gives
    // 2147483700, which comes back as 2147483647.
    const std::int64_t sum = std::int64_t{value} + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::string SongSettingsMenu::ValueText(const std::string& option, std::int32_t value) {
    if (option == "End Events") return value == 1 ? "true" : "false";
    return std::to_string(value) + "ms";
}

std::shared_ptr<SongEntry> SongSettingsMenu::CurrentSong() const {
    // A callback that is set has the last word, even when it returns null; the running session is
    // asked only when there is none.
    if (currentSong) return currentSong();
    GameplaySession* session = GameplaySession::Current();
    return session ? session->currentSong : nullptr;
}

SongIniOptions* SongSettingsMenu::CurrentOptions() { return SongEnvironment::Current().currentOptions; }

std::int32_t SongSettingsMenu::ReadValue(const std::string& option) const {
    const SongIniOptions* options = CurrentOptions();
    if (!options) return 0;
    if (option == "Song Offset") return options->delay;
    if (option == "Video Start Time") return options->videoStartTime;
    // Any name other than the two offsets reads the end events flag, as 1 or 0.
    return options->endEvents ? 1 : 0;
}

void SongSettingsMenu::WriteValue(const std::string& option, std::int32_t value) const {
    SongIniOptions* options = CurrentOptions();
    if (!options) return;
    if (option == "Song Offset") {
        options->delay = value;
    } else if (option == "Video Start Time") {
        options->videoStartTime = value;
    } else {
        options->endEvents = value == 1;
    }
}

void SongSettingsMenu::OnMenuEnabled() {
    BaseMenu::OnMenuEnabled();
    if (pauseMenu.pausedText) pauseMenu.pausedText->text = MenuServices::Current().Translate("SONG SETTINGS");
}

void SongSettingsMenu::OnFrame() {
    if (confirmMenu && confirmMenu->gameObject()->activeSelf()) return;
    BaseMenu::OnFrame();
}

void SongSettingsMenu::ShowValue() {
    if (cursorRow < 0 || cursorRow >= static_cast<int>(valueLabels.size()) || !valueLabels[static_cast<size_t>(cursorRow)]) return;
    valueLabels[static_cast<size_t>(cursorRow)]->text = ValueText(editedOption, workingValue);
}

void SongSettingsMenu::ClearValue() {
    if (cursorRow < 0 || cursorRow >= static_cast<int>(valueLabels.size()) || !valueLabels[static_cast<size_t>(cursorRow)]) return;
    valueLabels[static_cast<size_t>(cursorRow)]->text.clear();
}

void SongSettingsMenu::Confirm() {
    const std::shared_ptr<SongEntry> song = CurrentSong();
    if (song && song->isEnc) return;
    if (!IsEditing()) {
        // With no selected row the name stays empty, so IsEditing remains false and no edit
        // begins.
        editedOption = SelectedOption().value_or("");
        workingValue = ReadValue(editedOption);
        ShowValue();
        return;
    }
    WriteValue(editedOption, workingValue);
    // The move methods step the value during an edit and leave cursorRow alone, so the label
    // cleared here is the one that showed the value.
    ClearValue();
    editedOption.clear();
    RefreshRows();
    // A restart another page asked for stays asked for.
    if (changed) pauseMenu.SetRestartRequired(true);
}

// Left and right pass false because their steps of 100 are meant for the millisecond values; the
// end events flag answers only to up and down.
void SongSettingsMenu::Step(std::int32_t amount, bool withEndEvents) {
    if (editedOption == "End Events") {
        if (!withEndEvents) return;
        workingValue = std::clamp(workingValue + amount, 0, 1);
    } else {
        workingValue = SaturatingAdd(workingValue, amount);
    }
    changed = true;
    ShowValue();
}

void SongSettingsMenu::MoveUp() {
    if (IsEditing()) {
        Step(1, true);
    } else {
        BaseMenu::MoveUp();
    }
}

void SongSettingsMenu::MoveDown() {
    if (IsEditing()) {
        Step(-1, true);
    } else {
        BaseMenu::MoveDown();
    }
}

void SongSettingsMenu::NavigateRight() {
    if (IsEditing()) Step(100, false);
}

void SongSettingsMenu::NavigateLeft() {
    if (IsEditing()) Step(-100, false);
}

void SongSettingsMenu::Close() {
    SetMenuActive(true, false);
    if (pauseMenu.pauseMenu) pauseMenu.pauseMenu->SetActive(true);
}

void SongSettingsMenu::Cancel() {
    if (IsEditing()) {
        ClearValue();
        editedOption.clear();
        RefreshRows();
        return;
    }
    if (!changed) {
        Close();
        return;
    }
    // Cleared before the write is tried, so after a failure the next Cancel closes the page
    // instead of failing again. A missing song takes the failure path too.
    changed = false;
    const std::shared_ptr<SongEntry> song = CurrentSong();
    if (song && song->WriteMetadata(true)) {
        Close();
        return;
    }
    // The edit stays in memory and still needs the song restarted: the flag is left as it is.
    if (confirmMenu) confirmMenu->Show("Error writing metadata", "Okay", std::nullopt);
}

}  // namespace zanvel
