/*
 * Offers the chart's sections as rows and turns two picks into the range the game manager loops.
 * firstSection holds the state between calls: it is -1 until the first confirm, and RefreshRows,
 * Confirm and Cancel branch on it. Opening the menu resets it, rewinds the song and starts a
 * preview that follows the cursor; closing stops the audio and brings the practice display back.
 * The rows keep the chart's order, so a row's index also serves as the section number passed to
 * the game manager.
 */
#include "menus/PracticeSectionMenu.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplaySession.h"
#include "menus/FadeBehaviour.h"
#include "menus/MenuServices.h"
#include "menus/MenuSkin.h"
#include "menus/PauseMenu.h"
#include "shell/GlobalVariables.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace zanvel {

void PracticeSectionMenu::LoadSections() {
    sections.clear();
    if (gameManager && gameManager->chart) {
        for (const auto& section : gameManager->chart->sections) sections.push_back(section.title);
    }
    // A chart without sections still offers the whole song as one.
    if (sections.empty()) sections.push_back(MenuServices::Current().Translate("Full Song"));
    menuStrings = sections;
}

void PracticeSectionMenu::OnFirstFrame() {
    enableSelectionWithoutProfiles = true;
    allowMultiLanguage = false;
    LoadSections();
    if (pausedText) pausedText->text = MenuServices::Current().Translate("SECTION");
    BaseMenu::OnFirstFrame();
}

void PracticeSectionMenu::OnMenuEnabled() {
    enableSelectionWithoutProfiles = true;
    firstSection = -1;
    // Loading leaves at least one entry, so this loads only when the menu opens before
    // OnFirstFrame has filled the list.
    if (sections.empty()) LoadSections();
    if (gameManager) gameManager->SetPlayPosition(0.0);
    if (FadeBehaviour::Instance) FadeBehaviour::Instance->FadeFromBlack();
    if (gameManager) gameManager->RefreshPracticeNotes();
    Preview();
    if (practiceHUD) practiceHUD->SetActive(false);
    BaseMenu::OnMenuEnabled();
    BlockInputUntilRelease();
}

void PracticeSectionMenu::OnMenuDisabled() {
    // The scene may be coming down: the driver and the panel can be gone already.
    if (gameManager) gameManager->StopPracticeAudio();
    if (practiceHUD) practiceHUD->SetActive(true);
    BaseMenu::OnMenuDisabled();
}

void PracticeSectionMenu::OnFrame() {
    BaseMenu::OnFrame();
    if (gameManager) gameManager->FollowPreviewAudio();
}

void PracticeSectionMenu::Preview() {
    // The chart's sections only: the whole-song entry of a chart without any previews from the start.
    if (gameManager && gameManager->chart && !gameManager->chart->sections.empty()) gameManager->StartPracticeFrom(SelectedIndex());
}

void PracticeSectionMenu::MoveUp() {
    BaseMenu::MoveUp();
    // Comes after the base has moved the cursor, because Preview reads the selected index.
    Preview();
}

void PracticeSectionMenu::MoveDown() {
    BaseMenu::MoveDown();
    Preview();
}

// Tells which rows get the range colour. With firstSection 2 and the cursor on 5, options 2, 3 and
// 4 are inside; with firstSection 4 and the cursor on 1, again 2, 3 and 4. A cursor on the first
// choice leaves none. The cursor's own row stays out because RefreshRows colours it separately.
bool PracticeSectionMenu::InRange(int option) const {
    if (firstSection < 0) return false;
    const int cursor = SelectedIndex();
    if (cursor > firstSection) return option >= firstSection && option < cursor;
    return option > cursor && option <= firstSection;
}

void PracticeSectionMenu::RefreshRows() {
    BaseMenu::RefreshRows();
    const int cursor = SelectedIndex();
    for (int i = 0; i < visibleRowCount && i < static_cast<int>(textObjects.size()); ++i) {
        int option = windowTop + i;
        engine::ui::Text* row = textObjects[static_cast<size_t>(i)];
        engine::ui::Image* background = i < static_cast<int>(backgroundObjects.size()) ? backgroundObjects[static_cast<size_t>(i)] : nullptr;
        // Once the first choice has scrolled off above, row 0 shows it: with firstSection 2 and
        // windowTop 4, row 0 shows section 2 in place of 4, and row 1 still shows 5.
        const bool pinned = i == 0 && firstSection >= 0 && firstSection < windowTop;
        if (pinned) option = firstSection;
        if (option >= static_cast<int>(sections.size())) continue;
        if (row) row->text = sections[static_cast<size_t>(option)];
        const bool inside = pinned || InRange(option);
        const bool atCursor = option == cursor && !pinned;
        if (row) row->color = inside || atCursor ? MenuSkin::SelectedText : MenuSkin::Text;
        // Here defaultColor marks the cursor's bar and highlightColor the bars outside the range.
        if (background) background->color = atCursor ? defaultColor : inside ? selected : highlightColor;
    }
}

void PracticeSectionMenu::Confirm() {
    BaseMenu::Confirm();
    if (sections.empty() || !gameManager) return;
    if (firstSection < 0) {
        firstSection = SelectedIndex();
        needsRedraw = true;
        return;
    }
    // The order of the picks does not matter: 5 then 2 gives start 2 and count 3, so sections 2 to
    // 4. The same section twice gives count 0.
    const auto [start, count] = RangeOf(firstSection, SelectedIndex());
    gameManager->practiceStartTickOverride = 0;
    gameManager->practiceEndTickOverride = 0;
    gameManager->StopPracticeAudio();
    gameManager->LeavePause();
    // A chart without sections loops the whole song.
    const bool wholeSong = gameManager->chart && gameManager->chart->sections.empty();
    gameManager->SetPracticeRange(wholeSong ? -1 : start, wholeSong ? 0 : count, true);
    gameManager->sectionRestartRequested = false;
    gameObject()->SetActive(false);
}

void PracticeSectionMenu::Cancel() {
    BaseMenu::Cancel();
    if (firstSection >= 0) {
        firstSection = -1;
        needsRedraw = true;
        return;
    }
    // With no range chosen there is no practice loop to return to, so the audio is unloaded and
    // the main menu scene opens instead of the pause menu.
    if (!gameManager || !gameManager->PracticeRangeChosen()) {
        if (GlobalVariables* state = GlobalVariables::instance) {
            state->returnToSongSelect = true;
            state->isPractice = !state->quickplayChosen;
        }
        if (auto* audio = BassAudioManager::Instance()) audio->Unload();
        gameObject()->SetActive(false);
        FadeBehaviour::ChangeScene("Main Menu");
        return;
    }
    // Closed first, so that the preview has stopped and the practice display is back before the
    // pause menu opens.
    gameObject()->SetActive(false);
    if (pauseMenu) pauseMenu->ShowPauseMenu();
}

}  // namespace zanvel
