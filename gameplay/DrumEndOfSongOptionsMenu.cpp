/*
 * Fills the menu with the rows for the running mode and turns the chosen row's text into a call on
 * the results screen.
 */
#include "gameplay/DrumEndOfSongOptionsMenu.h"

#include "engine/GameObject.h"
#include "gameplay/EndOfSong.h"

namespace zanvel {

void DrumEndOfSongOptionsMenu::Open(bool canPractice, bool setlistRunning) {
    enableSelectionWithoutProfiles = true;
    // A running setlist wins over canPractice, leaving only the screenshot row.
    menuStrings = setlistRunning ? setlistStrings : canPractice ? practiceStrings : quickplayStrings;
    gameObject()->SetActive(true);
    ResetSelection();
    ComputeWindow();
    TranslateRows();
    Redraw();
    BlockInputUntilRelease();
}

void DrumEndOfSongOptionsMenu::Confirm() {
    BaseMenu::Confirm();
    const std::optional<std::string> chosen = SelectedOption();
    if (!chosen || !endOfSong) return;
    // These texts must match the header's row strings exactly.
    if (*chosen == "Replay") endOfSong->Replay();
    else if (*chosen == "Practice") endOfSong->PracticeSong();
    else if (*chosen == "Random Song") endOfSong->PlayRandomSong();
    else if (*chosen == "Save Screenshot") endOfSong->SaveScreenshot();
}

void DrumEndOfSongOptionsMenu::Cancel() {
    BaseMenu::Cancel();
    gameObject()->SetActive(false);
}

}  // namespace zanvel
