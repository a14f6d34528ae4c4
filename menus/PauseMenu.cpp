/*
 * Chooses the pause menu's options by mode, turns the selected option's text into an action, and
 * lets a practising player move the loop points. OnMenuEnabled prepares the list and labels, and
 * OnFrame holds input back until the menu may take it. Moving a loop point writes the ticks in
 * gameManager and sets loopChanged, which makes Resume restart the section instead of merely
 * unpausing. Restarting, skipping and quitting go through OnlineGame when connected; offline they
 * prepare the shared state first and change the scene last.
 */
#include "menus/PauseMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Song/SongLibrary.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/PracticeUI.h"
#include "highway/SongDetails.h"
#include "menus/CanvasFader.h"
#include "menus/ConfirmationMenu.h"
#include "menus/FadeBehaviour.h"
#include "menus/OfflineServices.h"
#include "menus/MenuServices.h"
#include "menus/PracticeSectionMenu.h"
#include "shell/GameSettings.h"
#include "shell/GlobalVariables.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace zanvel {

namespace {
std::string Translate(const std::string& key) { return MenuServices::Current().Translate(key); }
GlobalVariables* State() { return GlobalVariables::instance; }
// Without a current session this is false, so a true result also tells the caller that the session
// is not null.
bool Practising() {
    const GameplaySession* session = GameplaySession::Current();
    return session && session->isPractice;
}
void SetLabel(engine::ui::Text* label, const std::string& text) {
    if (label) label->text = text;
}
void ShowLabel(engine::ui::Text* label, bool shown) {
    if (label) label->gameObject()->SetActive(shown);
}
void StopAudio() {
    if (auto* audio = BassAudioManager::Instance()) audio->Unload();
}
// SkipSong sets the speed of each set list song, so leaving has to put the player's own choice
// back. A chosen speed of 0 or less leaves the setting alone.
void RestoreSongSpeed() {
    if (State() && GameSettings::songSpeed && State()->chosenSongSpeed > 0) {
        GameSettings::songSpeed->SetCurrentValue(State()->chosenSongSpeed);
    }
}
}  // namespace

void PauseMenu::OnFirstFrame() {
    enableSelectionWithoutProfiles = true;
    BaseMenu::OnFirstFrame();
}

void PauseMenu::SetUpForMode() {
    const GameplaySession* session = GameplaySession::Current();
    if (Practising()) {
        menuStrings = practiceMenuStrings;
        // Confirm treats "Versus" and "Quickplay" alike. The practice list must keep at least
        // seven entries for this index to be valid.
        if (session->gameMode == StrikeCore::GameMode::Versus) menuStrings[6] = "Versus";
        SetLabel(APosText, "A: 00:00:00");
        SetLabel(BPosText, "B: 00:00:00");
        ShowLabel(currentSectionTitle, false);
        ShowLabel(currentSectionName, false);
    } else {
        SetLabel(currentSectionTitle, Translate("Current Section:"));
        const bool setlist = State() && State()->isSetlist;
        // A set list takes precedence over the number of players; without a session the
        // single-player list is used.
        menuStrings = setlist ? setlistStrings : session && session->PlayerCount() > 1 ? quickplayMultiplayer : quickplayStrings;
        ShowLabel(APosText, false);
        ShowLabel(BPosText, false);
    }
    // Background objects beyond the list are switched off: 5 options with 8 objects leave the last
    // 3 hidden.
    for (size_t i = menuStrings.size(); i < backgroundObjects.size(); ++i) {
        if (backgroundObjects[i]) backgroundObjects[i]->gameObject()->SetActive(false);
    }
}

void PauseMenu::OnMenuEnabled() {
    enableSelectionWithoutProfiles = true;
    // The mode is known once the scene runs; the list is ready before the first choice can be made.
    if (menuStrings.empty()) SetUpForMode();
    // Unlike the mode's list, this one is chosen anew at each enabling, so it follows the present
    // host role. The window is recomputed because the new list may have another length.
    if (const OnlineGame& online = OnlineGame::Current(); online.IsConnected()) {
        menuStrings = online.IsHost() ? hostStrings : clientStrings;
        ComputeWindow();
    }
    BaseMenu::OnMenuEnabled();
    SetLabel(pausedText, Translate("PAUSED"));
    framesSinceEnabled = 0;
    std::string warning;
    const GameplaySession* session = GameplaySession::Current();
    if (!Practising() && session) {
        switch (session->scoreNotSavedReason) {
            case OverlayIconKind::None:
                // This notice appears at a count of exactly 3, and only while nothing yet keeps
                // the score from being saved.
                if (gameManager && gameManager->pauseCount == 3) warning = Translate("ScorePauseWarning");
                break;
            case OverlayIconKind::Modifier: warning = Translate("ScoreDisabledModifier"); break;
            case OverlayIconKind::Bot: warning = Translate("botnosave"); break;
            case OverlayIconKind::Pause: warning = Translate("ScoreDisabledPause"); break;
        }
    }
    // Set even when empty, which clears the warning of an earlier pause.
    SetLabel(scoreWarning, warning);
    RefreshLoopLabels();
}

void PauseMenu::ShowHostOptions() {
    menuStrings = hostStrings;
    ComputeWindow();
    // The old index may lie past the end of the new list, so the selection returns to the first
    // entry.
    SetSelection(0, true);
}

void PauseMenu::OnFrame() {
    // This comes before the early returns, so the section name keeps up even while the menu takes
    // no input. An index of -1 leaves the last name standing.
    if (gameManager && gameManager->currentSection != lastSectionIndex && gameManager->currentSection != -1 && gameManager->chart) {
        lastSectionIndex = gameManager->currentSection;
        const auto& sections = gameManager->chart->sections;
        if (lastSectionIndex < static_cast<int>(sections.size())) {
            SetLabel(currentSectionName, sections[static_cast<size_t>(lastSectionIndex)].title);
        }
    }
    // An open question has the input to itself; otherwise one press could also act on the menu
    // beneath it.
    if (confirmMenu && confirmMenu->gameObject()->activeSelf()) return;
    // A menu fading out has been left: it takes no more input.
    if (fader && !fader->visible()) return;
    // The press that opened the menu, and the frame after it, are not choices.
    if (++framesSinceEnabled < 3) return;
    // Reached from the third counted frame on. Frames spent under a question or while fading out
    // do not count, as those returns come before the counter.
    BaseMenu::OnFrame();
}

namespace {
// A fader takes precedence, and the object is then not touched here; without one the object is
// switched at once.
void Fade(engine::GameObject* object, CanvasFader* fader, bool in) {
    if (fader) {
        in ? fader->FadeIn(0.0f) : fader->FadeOut(0.0f);
    } else if (object) {
        object->SetActive(in);
    }
}
}  // namespace

// While paused the song's name and artist stand over the blurred scene; in play they are out of the way.
void PauseMenu::ShowPauseMenu() {
    Fade(additionalMenuAssets, additionalAssetsFader, true);
    if (songDetails) songDetails->ShowNow();
    Fade(gameObject(), fader, true);
    // The seek icons start hidden; scrolling on to a loop-point option brings them up.
    if (seekNavIcons) seekNavIcons->SetActive(false);
}

void PauseMenu::HidePauseMenu() {
    Fade(additionalMenuAssets, additionalAssetsFader, false);
    if (songDetails) songDetails->HideNow();
    Fade(gameObject(), fader, false);
}

std::string PauseMenu::LoopPointLabel(const char* prefix, std::uint32_t tick) const {
    // Times before the song's start count as 0, and fractions of a second are cut off: 3725.9
    // seconds reads 01:02:05. Without a chart the label shows zeros.
    const double seconds = gameManager && gameManager->chart ? std::max(0.0f, gameManager->chart->TickToTime(tick)) : 0.0;
    const auto whole = static_cast<long long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", prefix, whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

void PauseMenu::RefreshLoopLabels() {
    if (!Practising() || !gameManager) return;
    SetLabel(APosText, LoopPointLabel("A: ", gameManager->practiceStartTickOverride));
    SetLabel(BPosText, LoopPointLabel("B: ", gameManager->practiceEndTickOverride));
}

bool PauseMenu::OnLoopPointOption() const {
    const auto option = SelectedOption();
    return option && (*option == "Set A Position" || *option == "Set B Position");
}

// The loop-point options show their seek icons; any other stops the song again after a preview,
// offline: online the song plays on for the others and so here too.
void PauseMenu::ShowSeekIconsOrHoldTheSong() {
    if (seekNavIcons) seekNavIcons->SetActive(OnLoopPointOption());
    if (!OnLoopPointOption() && !OnlineGame::Current().IsConnected()) engine::Time::SetTimeScale(0.0f);
}

void PauseMenu::ScrollUp(bool playSound) {
    // The base class moves the selection first, since the icons and the time scale depend on the
    // option now selected.
    BaseMenu::ScrollUp(playSound);
    ShowSeekIconsOrHoldTheSong();
}

void PauseMenu::ScrollDown(bool playSound) {
    BaseMenu::ScrollDown(playSound);
    ShowSeekIconsOrHoldTheSong();
}

void PauseMenu::NavigateLeft() {
    const auto option = SelectedOption();
    // OnLoopPointOption admits just two texts, so anything but "Set A Position" means point B.
    if (option && OnLoopPointOption()) MoveLoopPoint(*option == "Set A Position", -1);
}

void PauseMenu::NavigateRight() {
    const auto option = SelectedOption();
    if (option && OnLoopPointOption()) MoveLoopPoint(*option == "Set A Position", 1);
}

void PauseMenu::MoveLoopPoint(bool pointA, int steps) {
    if (!gameManager || !gameManager->chart) return;
    const Chart& chart = *gameManager->chart;
    // The sign of steps gives the direction. A lower speed factor makes the step longer in song
    // time: at 0.5 it is twice LoopPointStep. The floor of 0.01 rules out a division by zero.
    const double step = LoopPointStep / std::max(gameManager->SpeedFactor(), 0.01f) * steps;
    std::uint32_t& a = gameManager->practiceStartTickOverride;
    std::uint32_t& b = gameManager->practiceEndTickOverride;
    // An unset B (0) is no bound: A may move on to the song's end.
    const double songEnd = std::max(0.0, gameManager->songLength - 1.0);
    if (pointA) {
        const double time = std::max(0.0, static_cast<double>(chart.TickToTime(a)) + step);
        const std::uint32_t tick = chart.TimeToTick(static_cast<float>(std::min(time, songEnd)));
        // A must stay before a set B. A move that would reach or pass B is dropped whole, with no
        // seek and no loopChanged.
        if (b != 0 && tick >= b) return;
        a = tick;
        // Tells Confirm that A was placed by hand, so that choosing the option does not overwrite
        // it with the current tick.
        aMoved = true;
        SeekToLoopPoint(a);
    } else {
        // An unset B starts out from A: with A at 10 seconds and a step of 2, the first move right
        // puts B at 12. A move left is refused below, since B must lie after A.
        const double from = b != 0 ? chart.TickToTime(b) : chart.TickToTime(a);
        const double time = std::clamp(from + step, 0.0, songEnd);
        const std::uint32_t tick = chart.TimeToTick(static_cast<float>(time));
        if (tick <= a) return;
        b = tick;
        bMoved = true;
        SeekToLoopPoint(b);
    }
    RefreshLoopLabels();
    ResetPracticeDisplay();
    loopChanged = true;
}

void PauseMenu::SeekToLoopPoint(std::uint32_t tick) {
    // The preview shows the highway: the song details step aside for a moment.
    if (songDetails) songDetails->Peek();
    if (gameManager && gameManager->chart) gameManager->SetPlayPosition(gameManager->chart->TickToTime(tick));
}

void PauseMenu::ResetPracticeDisplay() {
    if (gameManager && gameManager->practiceUI) gameManager->practiceUI->ResetStats();
}

void PauseMenu::Ask(const std::string& question, std::function<void()> onYes) {
    // Without a confirmation menu the action is dropped along with the question, so nothing
    // irreversible happens unasked.
    if (confirmMenu) confirmMenu->Show(question, "Yes", "No", std::move(onYes));
}

void PauseMenu::AskRestartForSettings(bool quitToSongSelect) {
    if (!confirmMenu) return;
    // Both answers end the current run, so play cannot go on under changed settings. The callbacks
    // capture this, so the menu has to outlive the question.
    confirmMenu->Show("You must restart, settings were changed", "Restart", "Quit", [this] { RestartSong(); },
                      [this, quitToSongSelect] { quitToSongSelect ? BackToSongSelect() : QuitToMainMenu(); });
}

void PauseMenu::Cancel() {
    BaseMenu::Cancel();
    // Backing out equals choosing Resume and so passes the same checks for changed settings and
    // loop points.
    Resume();
}

void PauseMenu::Confirm() {
    BaseMenu::Confirm();
    const auto chosen = SelectedOption();
    // A text that matches no branch below does nothing. The branches compare whole strings, so
    // renaming an option in a list means renaming it here too.
    if (!chosen || !gameManager) return;
    const std::string& option = *chosen;
    if (option == "Resume") {
        Resume();
    } else if (option == "Restart") {
        Ask("Are you sure you want to restart?", [this] { RestartSong(); });
    } else if (option == "Options") {
        if (openOptions) openOptions();
    } else if (option == "Song Settings") {
        if (openSongSettings) openSongSettings();
    } else if (option == "Restart Section") {
        settingsChanged ? AskRestartForSettings(true) : RestartSection();
    } else if (option == "New Section") {
        if (settingsChanged) {
            AskRestartForSettings(true);
        } else if (practiceSectionMenu) {
            HidePauseMenu();
            engine::Time::SetTimeScale(1.0f);
            practiceSectionMenu->gameObject()->SetActive(true);
        }
    } else if (option == "Set A Position") {
        if (seekNavIcons) seekNavIcons->SetActive(true);
        // A point already moved with left or right is kept; otherwise A takes the tick where the
        // song stands.
        if (!aMoved) gameManager->practiceStartTickOverride = gameManager->currentTick;
        RefreshLoopLabels();
        ResetPracticeDisplay();
        loopChanged = true;
    } else if (option == "Set B Position") {
        // B takes the current tick only if that lies after A and B was not moved by hand.
        // Otherwise it keeps its value, yet loopChanged is set either way.
        if (gameManager->currentTick > gameManager->practiceStartTickOverride && !bMoved) {
            gameManager->practiceEndTickOverride = gameManager->currentTick;
        }
        RefreshLoopLabels();
        ResetPracticeDisplay();
        loopChanged = true;
    } else if (option == "Clear A/B") {
        // Two zeros mean that no loop is set, and nothing restarts. Otherwise the points are
        // zeroed before RestartSection, so the loop does not begin again with the old ones.
        if (gameManager->practiceStartTickOverride != 0 || gameManager->practiceEndTickOverride != 0) {
            gameManager->practiceStartTickOverride = 0;
            gameManager->practiceEndTickOverride = 0;
            RefreshLoopLabels();
            ResetPracticeDisplay();
            aMoved = bMoved = false;
            RestartSection();
        }
    } else if (option == "Quickplay" || option == "Versus") {
        Ask("Are you sure you want to stop practicing?", [this] { SetPractice(false); });
    } else if (option == "Practice") {
        Ask("Are you sure you want to practice?", [this] { SetPractice(true); });
    } else if (option == "New Song") {
        Ask("Are you sure you want to quit?", [this] { BackToSongSelect(); });
    } else if (option == "Skip Song") {
        Ask("Are you sure you want to skip this song?", [this] { SkipSong(); });
    } else if (option == "End Setlist") {
        // Offline the default OnlineGame takes this call and does nothing.
        Ask("Are you sure you want to end the current setlist?", [] { OnlineGame::Current().SendEndSetlist(); });
    } else if (option == "Quit") {
        Ask("Are you sure you want to quit?", [this] { QuitToMainMenu(); });
    }
}

void PauseMenu::Resume() {
    // This check comes before any state is changed, so the menu stays as it was while the question
    // is open.
    if (settingsChanged) {
        AskRestartForSettings(true);
        return;
    }
    // Clearing these lets the next pause set A and B from the current tick again.
    aMoved = bMoved = false;
    engine::Time::SetTimeScale(1.0f);
    // The selection goes back to Resume now, so that this pause's last choice is not carried into
    // the next.
    ResetSelection();
    SelectOptionByText("Resume");
    if (!gameManager) return;
    // The request is read before it is cleared. Only practice restarts, which is how moved loop
    // points take effect; in other modes the menu just closes and the pause is toggled.
    const bool restart = gameManager->sectionRestartRequested || loopChanged;
    gameManager->sectionRestartRequested = false;
    if (restart && Practising()) {
        RestartSection();
        return;
    }
    HidePauseMenu();
    gameManager->TogglePause(nullptr);
}

void PauseMenu::RestartSection() {
    if (!gameManager) return;
    gameManager->LeavePause();
    gameManager->RestartPracticeLoop();
    if (gameManager->practiceUI) gameManager->practiceUI->RestartRun();
    HidePauseMenu();
    engine::Time::SetTimeScale(1.0f);
    // With loopChanged cleared, the next Resume carries on instead of restarting once more.
    loopChanged = aMoved = bMoved = false;
}

void PauseMenu::RestartSong() {
    // The argument is true where the song or the Gameplay scene starts again, and false where the
    // player leaves for the main menu scene.
    if (gameManager) gameManager->ReportSongQuit(true);
    // Online the host has the server restart the song for everyone.
    if (OnlineGame& online = OnlineGame::Current(); online.IsConnected()) {
        // A client that is not the host sends nothing, and neither side changes the scene here.
        if (online.IsHost()) online.SendReplaySong();
        return;
    }
    FadeBehaviour::ChangeScene("Gameplay");
}

void PauseMenu::SetPractice(bool practice) {
    // The flag is set first, so it is in place when the Gameplay scene loads again.
    if (GameplaySession* session = GameplaySession::Current()) session->isPractice = practice;
    if (gameManager) gameManager->ReportSongQuit(true);
    FadeBehaviour::ChangeScene("Gameplay");
}

void PauseMenu::SkipSong() {
    // Online the host asks the server for the next song, which moves every game on.
    if (OnlineGame& online = OnlineGame::Current(); online.IsConnected()) {
        if (online.IsHost()) online.SendNextSong();
        return;
    }
    GlobalVariables* state = State();
    if (!state) return;
    // The index moves on before the range check: in a set list of 3 at index 2 it becomes 3, which
    // is past the end, and the skip leads to song select.
    ++state->setlistIndex;
    if (state->setlistIndex < 0 || static_cast<size_t>(state->setlistIndex) >= SongLibrary::SetlistSongs.size()) {
        BackToSongSelect();
        return;
    }
    const auto index = static_cast<size_t>(state->setlistIndex);
    state->currentSong = SongLibrary::SetlistSongs[index];
    // There may be fewer speeds than songs; a song without an entry keeps the speed now set.
    if (GameSettings::songSpeed && index < SongLibrary::SetlistSpeeds.size()) {
        GameSettings::songSpeed->SetCurrentValue(SongLibrary::SetlistSpeeds[index]);
    }
    // The current song is already replaced, so reloading the scene starts the next one. The
    // connected case has returned above, which leaves RestartSong its offline path.
    RestartSong();
}

void PauseMenu::BackToSongSelect() {
    if (gameManager) gameManager->ReportSongQuit(false);
    RestoreSongSpeed();
    if (GlobalVariables* state = State()) {
        // Both exits load the same scene, and this flag tells them apart: true here, false in
        // QuitToMainMenu.
        state->returnToSongSelect = true;
        state->ApplyFrameRate(true);
        state->isSetlist = false;
        // Practice follows from how the player first chose to play; the session's own flag, which
        // SetPractice changes, has no part in it.
        state->isPractice = !state->quickplayChosen;
    }
    SongLibrary::ClearRunningSetlist();
    StopAudio();
    FadeBehaviour::ChangeScene("Main Menu");
}

void PauseMenu::QuitToMainMenu() {
    GameplaySession* session = GameplaySession::Current();
    // The song file callback and the quit report come before the online branch, because that
    // branch returns early and both ways out need them.
    if (session && session->writeCurrentSongFile) session->writeCurrentSongFile(true);
    if (gameManager) gameManager->ReportSongQuit(false);
    // Online the client leaves the online game, which takes it to the main menu.
    if (OnlineGame& online = OnlineGame::Current(); online.IsConnected()) {
        online.LeaveSession();
        return;
    }
    // From here on only the offline exit runs. The speed, the flags and the running set list are
    // shared state that outlasts this menu, so they are reset before the scene changes.
    RestoreSongSpeed();
    if (GlobalVariables* state = State()) {
        state->returnToSongSelect = false;
        state->returnToOnlineMenu = false;
        state->isSetlist = false;
        state->ApplyFrameRate(true);
    }
    SongLibrary::ClearRunningSetlist();
    StopAudio();
    FadeBehaviour::ChangeScene("Main Menu");
}

}  // namespace zanvel
