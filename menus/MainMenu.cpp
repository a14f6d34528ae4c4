/*
 * Turns the selected list entry into a screen change, a question or a wait. Confirm records the
 * choice in pendingChoice_ and sends play choices through checks for a running scan, an empty
 * library and the remote icons. A check that has to wait sets a flag; OnFrame watches the flags
 * and calls Rerun, which sends the recorded choice through Confirm again. Other screens are opened
 * through the callbacks in links, and the chosen mode is also written to the current
 * GameplaySession.
 */
#include "menus/MainMenu.h"

#include <chrono>
#include <cstdint>
#include <ctime>

#include "StrikeCore/Log.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "gameplay/GameplaySession.h"
#include "input/Input.h"
#include "menus/ConfirmationMenu.h"
#include "menus/LocalDate.h"
#include "menus/MenuServices.h"
#include "services/DiscordController.h"
#include "services/NewsFeed.h"

namespace zanvel {

using StrikeCore::GameMode;

namespace {

// The shared random source starts somewhere else each run: from the local date and time of day.
void SeedRandom() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millisecond =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::chrono::year_month_day today = LocalDate::Today();
    // Range draws from the generator before it is reseeded below. The sum can be negative; the
    // cast then wraps modulo 2^32, so -5 becomes 4294967291.
    const long long seed = static_cast<long long>(static_cast<unsigned>(today.month())) + static_cast<unsigned>(today.day()) +
                           engine::Random::Range(-99999, 100000) - local.tm_min - local.tm_sec - millisecond + 1120;
    engine::Random::InitState(static_cast<std::uint32_t>(seed));
}

}  // namespace

void MainMenu::OnFirstFrame() {
    if (menuStrings.empty()) menuStrings = Options;
    allowMultiLanguage = true;
    BaseMenu::OnFirstFrame();
    SeedRandom();
    if (links.askAnalyticsConsent) links.askAnalyticsConsent();
    // The remote icons and sources are fetched once per run, without holding the menu.
    if (!links.iconsReady() && !remoteUpdateStarted) {
        remoteUpdateStarted = true;
        if (links.startRemoteUpdate) links.startRemoteUpdate();
    }
    // Back from an online game the lobby opens again; back from a song, song select, on the song that
    // was played; while still connected, the lobby.
    if (links.takeReturnToOnlineMenu() && links.openOnline) {
        links.openOnline();
        gameObject()->SetActive(false);
    } else if (links.takeReturnToSongSelect() && links.OpenSongSelect) {
        links.OpenSongSelect();
        gameObject()->SetActive(false);
    } else if (links.onlineConnected() && links.openOnline) {
        links.openOnline();
        gameObject()->SetActive(false);
    } else {
        // Said once the menu takes presses, so that a scripted run can wait for it.
        StrikeCore::Log::LogInfo("Main menu open");
    }
    ShowStartNotices();
}

// OnFirstFrame calls this last, even when it has just opened another screen. A sound failure comes
// first and leaves the song failure unasked, so that one is not cleared. Both callbacks given to
// the sound notice quit the game.
void MainMenu::ShowStartNotices() {
    if (!confirmMenu) return;
    if (links.audioFailed()) {
        confirmMenu->Show("bassinitfail", "Quit", std::nullopt, links.quitGame, links.quitGame);
    } else if (auto failure = links.takeSongLoadFailure()) {
        ShowSongLoadFailure(*failure);
    }
}

void MainMenu::ShowSongLoadFailure(const SongLoadFailure& failure) {
    StrikeCore::Log::LogInfo("Song load failure shown: " + failure.reason);
    const std::string reason = MenuServices::Current().Translate(failure.reason);
    if (failure.needsRescan) {
        confirmMenu->Show("This song requires a rescan!", "Scan Songs", "Don't Scan Songs", links.rescanSongs, {}, reason);
    } else {
        confirmMenu->Show("Couldn't load that song", "Continue", std::nullopt, {}, {}, reason);
    }
}

// OnFrame calls this every frame; popupShownThisRun stops a second showing in this menu even if
// firstRunPopupDue still answers true.
void MainMenu::ShowFirstRunPopup() {
    if (!v1popup || popupShownThisRun || v1popup->gameObject()->activeSelf() || !links.anySeatHasProfile() ||
        !links.firstRunPopupDue()) {
        return;
    }
    popupShownThisRun = true;
    v1popup->Show("v1popupHeader", "v1popupReadGuide", "Continue", {}, {}, MenuServices::Current().Translate("v1popupMessage"));
    links.markFirstRunPopupShown();
}

void MainMenu::OnMenuEnabled() {
    BaseMenu::OnMenuEnabled();
    // On the first of April the score box's digits run wild for the rest of the run.
    if (GameplaySession* session = GameplaySession::Current(); session && IsAprilFirst()) session->aprilFools = true;
    links.startSplashLines();
    if (DiscordController::instance) DiscordController::instance->ShowMainMenu();
}

void MainMenu::OnFrame() {
    if (waitingForScan && !links.scanRunning()) {
        // Cleared before Rerun, because Confirm may find a reason to wait and set a flag again;
        // clearing afterwards would lose that wait.
        waitingForScan = false;
        Rerun();
    }
    if (waitingToRerun && links.iconsReady()) {
        waitingToRerun = false;
        waitingForUpdate = false;
        Rerun();
    } else if (waitingToRerun && links.realTime && links.realTime() - iconWaitStart_ >= IconWaitLimit) {
        // The limit needs a clock: without realTime the wait lasts until the icons are ready. With
        // one, a wait begun at 100.0 seconds is given up on the first frame at 115.0 or later.
        GiveUpIconWait();
    }
    ShowFirstRunPopup();
    const bool dialogOpen = (confirmMenu && confirmMenu->gameObject()->activeSelf()) ||
                            (v1popup && v1popup->gameObject()->activeSelf()) || links.consentQuestionShown();
    // The waits are handled above this return, so a pending choice still goes through while a
    // dialog is open or input is held.
    if (dialogOpen || waitingForUpdate) return;
    if (links.openControls && !disableControls && !newsMode && !waitingForScan &&
        engine::Input::GetKeyUp(engine::Key::Space)) {
        LeaveFor(links.openControls);
        return;
    }
    BaseMenu::OnFrame();
}

void MainMenu::WaitForScan() {
    links.showScanProgress();
    waitingForScan = true;
}

void MainMenu::ShowNoSongs() {
    if (confirmMenu) confirmMenu->Show("No songs were found!", "Scan Songs", "Don't Scan Songs", links.rescanSongs);
}

// The scan is asked about first, or an empty library during a scan would bring up the no-songs
// question. An empty library ends the choice, while a running scan keeps it for Rerun.
bool MainMenu::RequireSongs() {
    if (links.scanRunning()) {
        WaitForScan();
        return false;
    }
    if (links.librarySize() == 0) {
        ShowNoSongs();
        return false;
    }
    return true;
}

bool MainMenu::RequireIcons() {
    if (iconWaitGivenUp_ || links.iconsReady()) return true;
    // Only the first call of a wait starts the update and the clock, so a repeated call cannot
    // push the limit back.
    if (!waitingToRerun) {
        links.startIconUpdate();
        if (links.realTime) iconWaitStart_ = links.realTime();
    }
    waitingToRerun = true;
    waitingForUpdate = true;
    return false;
}

void MainMenu::GiveUpIconWait() {
    StrikeCore::Log::LogWarning("The remote icons did not arrive in time; going on without them");
    waitingToRerun = false;
    waitingForUpdate = false;
    // Set before goOn can run, or RequireIcons would find the icons still not ready and start the
    // wait over. It is not cleared afterwards, so later choices in this menu skip the wait too.
    iconWaitGivenUp_ = true;
    links.hideIconUpdate();
    const auto goOn = [this] { Rerun(); };
    if (!confirmMenu) {
        goOn();
        return;
    }
    confirmMenu->Show("The online content could not be updated", "Continue", std::nullopt, goOn, goOn,
                      MenuServices::Current().Translate("updateTimedOutMessage"));
}

bool MainMenu::IsAprilFirst() const { return links.today && LocalDate::IsAprilFirst(links.today()); }

// Returns true when the hidden game took the place of the choice. The callers then return without
// recording a mode, so the player has to choose again. pongDone is static, so a newly built menu
// does not open the game a second time.
bool MainMenu::AprilFoolsRedirect() {
    if (pongDone || !links.openHiddenGame || !IsAprilFirst()) return false;
    pongDone = true;
    links.openHiddenGame();
    return true;
}

void MainMenu::LeaveFor(const std::function<void()>& open) {
    // The press that made the choice must not also act on the screen it opens when it is let go.
    BlockInputUntilRelease();
    if (open) open();
    gameObject()->SetActive(false);
    // Named with its class, this runs the base version; a plain Confirm() would dispatch to
    // MainMenu::Confirm and take the choice again.
    BaseMenu::Confirm();
}

// Does not pass through Confirm or its checks: a song in the menu music is enough, and neither the
// scan nor the icons are waited for.
void MainMenu::OnStarPowerPressed() {
    const std::shared_ptr<SongEntry> song = links.menuMusicSong();
    if (!song) return;
    normalPlay = true;
    practice = false;
    gameMode = GameMode::Quickplay;
    links.rememberNormalPlay(true);
    if (GameplaySession* session = GameplaySession::Current()) {
        session->gameMode = gameMode;
        session->isPractice = false;
    }
    BlockInputUntilRelease();
    links.playSong(song);
    gameObject()->SetActive(false);
}

void MainMenu::ChoosePlay(GameMode mode, bool practiceMode) {
    // The order matters: evaluation stops at the first check that fails, so the hidden game opens
    // only once songs and icons are settled, and a choice that waits changes none of the state
    // below.
    if (!RequireSongs() || !RequireIcons() || AprilFoolsRedirect()) return;
    normalPlay = !practiceMode;
    practice = practiceMode;
    // Practice keeps the last mode: after Versus, choosing Practice leaves Versus in the session
    // with isPractice set.
    if (!practiceMode) gameMode = mode;
    links.rememberNormalPlay(normalPlay);
    if (GameplaySession* session = GameplaySession::Current()) {
        session->gameMode = gameMode;
        session->isPractice = practice;
    }
    LeaveFor(links.OpenSongSelect);
}

void MainMenu::ChooseOnline() {
    if (links.scanRunning()) {
        WaitForScan();
        return;
    }
    if (AprilFoolsRedirect()) return;
    if (links.librarySize() == 0) {
        ShowNoSongs();
        return;
    }
    // Asked before RequireIcons, so two joined seats get the refusal at once instead of after a
    // wait.
    if (links.joinedSeats() > 1) {
        if (confirmMenu) confirmMenu->Show("Too many players! Only one player is supported!", "Okay", std::nullopt);
        return;
    }
    if (!RequireIcons()) return;
    LeaveFor(links.openOnline);
}

void MainMenu::Confirm() {
    if (newsMode) {
        if (news) news->OpenItemUrl(news->selectedIndex());
        return;
    }
    // A rerun ignores choicesHeld: its wait flag is already cleared, so returning here would drop
    // the choice for good.
    if (!rerunning_ && links.choicesHeld()) return;
    const std::string choice = rerunning_ ? pendingChoice_ : SelectedOption().value_or("");
    pendingChoice_ = choice;
    if (choice == "Quickplay") {
        ChoosePlay(GameMode::Quickplay, false);
    } else if (choice == "Versus") {
        ChoosePlay(GameMode::Versus, false);
    } else if (choice == "Practice") {
        ChoosePlay(gameMode, true);
    } else if (choice == "Online") {
        ChooseOnline();
    } else if (choice == "Settings") {
        LeaveFor(links.openSettings);
    } else if (choice == "Calibration") {
        if (links.openCalibration) links.openCalibration();
    } else if (choice == "Credits") {
        if (links.openCredits) links.openCredits();
    } else if (choice == "Quit") {
        if (confirmMenu) confirmMenu->Show("Are you sure you want to quit?", "Yes", "No", links.quitGame);
    } else if (choice == "News") {
        // Without news there is nothing to browse.
        if (news && news->rows().empty()) return;
        newsMode = true;
        if (news) {
            news->MarkNewsRead(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
            news->SetItemHighlight(true);
        }
    }
}

void MainMenu::Rerun() {
    // The pending choice is taken up again as it was made, wherever the cursor is now.
    rerunning_ = true;
    Confirm();
    rerunning_ = false;
}

void MainMenu::Cancel() {
    if (!newsMode) return;
    newsMode = false;
    if (news) news->SetItemHighlight(false);
}

void MainMenu::MoveUp() {
    if (waitingForScan) return;
    // While the news is browsed the moves go to its items, so the list's own cursor stays where it
    // was until Cancel leaves news mode.
    if (newsMode) {
        if (news) news->SelectItem(news->selectedIndex() - 1);
        return;
    }
    BaseMenu::MoveUp();
}

void MainMenu::MoveDown() {
    if (waitingForScan) return;
    if (newsMode) {
        if (news) news->SelectItem(news->selectedIndex() + 1);
        return;
    }
    BaseMenu::MoveDown();
}

}  // namespace zanvel
