#pragma once
// The list menu of the "Main Menu" scene: quickplay, versus and practice (through song select), online
// play, the news, the settings and quitting. A play choice waits while the song scan runs or the remote
// icons are still updating and then goes through by itself. The icon wait shows its progress panel and
// holds the menu's input, so no press made meanwhile acts behind the panel; when the update has not
// ended after IconWaitLimit seconds, a notice says so and the choice goes on without it.
// On the first of April the first play choice of a run opens the hidden game instead.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "StrikeCore/GameMode.h"
#include "menus/BaseMenu.h"

namespace zanvel {

class ConfirmationMenu;
class NewsFeed;
class SongEntry;

// Why the last song did not load, and whether loading it found that the library needs a rescan.
struct SongLoadFailure {
    std::string reason;
    bool needsRescan = false;
};

// What the main menu opens and asks about; the scene fills these in, tests their own.
struct MainMenuLinks {
    // Shows song select for the mode set in the game state. The one place song select is opened from
    // the main menu.
    std::function<void()> OpenSongSelect;
    std::function<void()> openSettings;
    // The controls window (Space).
    std::function<void()> openControls;
    std::function<void()> openOnline;
    std::function<void()> openCalibration;
    std::function<void()> openCredits;
    // None: the first of April is a day like any other.
    std::function<void()> openHiddenGame;
    std::function<void()> quitGame;
    // Shows the scan's progress and starts a full scan.
    std::function<void()> rescanSongs;
    std::function<bool()> scanRunning = [] { return false; };
    // Shows the running scan's progress while a choice waits for it.
    std::function<void()> showScanProgress = [] {};
    // No choice is taken while the settings are being saved or the scan's progress is shown.
    std::function<bool()> choicesHeld = [] { return false; };
    // The analytics consent question is up over the menu: the menu reads no input.
    std::function<bool()> consentQuestionShown = [] { return false; };
    std::function<int()> librarySize = [] { return 0; };
    std::function<bool()> iconsReady = [] { return true; };
    // Starts the update for a choice that waits for it (with its progress panel).
    std::function<void()> startIconUpdate = [] {};
    // Hides that progress panel when the choice stops waiting for the update (it runs on).
    std::function<void()> hideIconUpdate = [] {};
    // Seconds of real time (on fixed frame steps, of the steps), as the engine's real-time waits count.
    std::function<double()> realTime;
    // Starts the update in the background at the menu's first frame; none in tests that do not need it.
    std::function<void()> startRemoteUpdate;
    std::function<int()> joinedSeats = [] { return 0; };
    // True once when a song asked to come back to song select (the flag is cleared by asking).
    std::function<bool()> takeReturnToSongSelect = [] { return false; };
    // True once when an online game asked to come back to the online lobby (cleared by asking).
    std::function<bool()> takeReturnToOnlineMenu = [] { return false; };
    std::function<bool()> onlineConnected = [] { return false; };
    // Why the last song did not load, once (asking clears it); none when it loaded.
    std::function<std::optional<SongLoadFailure>()> takeSongLoadFailure = [] { return std::nullopt; };
    // Remembers whether the last play choice was normal play (not practice), for leaving a song.
    std::function<void(bool normalPlay)> rememberNormalPlay = [](bool) {};
    // Asks for analytics consent when the player's region requires it; none in tests that do not need it.
    std::function<void()> askAnalyticsConsent;
    // The sound device could not be started: only quitting is left.
    std::function<bool()> audioFailed = [] { return false; };
    // The song the menu music plays, none while nothing plays.
    std::function<std::shared_ptr<SongEntry>()> menuMusicSong = [] { return std::shared_ptr<SongEntry>(); };
    // Song select opened on that song and told to go on with it, to player selection.
    std::function<void(const std::shared_ptr<SongEntry>&)> playSong = [](const std::shared_ptr<SongEntry>&) {};
    // Today's local date.
    std::function<std::chrono::year_month_day()> today;
    // A seat has chosen a profile (a guest's included).
    std::function<bool()> anySeatHasProfile = [] { return false; };
    // The first-run popup has not been shown on this installation yet; marking it shown keeps it so.
    std::function<bool()> firstRunPopupDue = [] { return false; };
    std::function<void()> markFirstRunPopupShown = [] {};
    // Restarts the rotating splash lines under the title.
    std::function<void()> startSplashLines = [] {};
};

class MainMenu : public BaseMenu {
public:
    static inline const std::vector<std::string> Options{"Quickplay", "Versus",      "Practice", "Online", "News",
                                                         "Settings",  "Calibration", "Credits",  "Quit"};

    MainMenuLinks links;
    ConfirmationMenu* confirmMenu = nullptr;
    // The first-run popup, shown once per installation as soon as a seat has a profile.
    ConfirmationMenu* v1popup = nullptr;
    NewsFeed* news = nullptr;

    // What a choice set in the game state.
    StrikeCore::GameMode gameMode = StrikeCore::GameMode::Quickplay;
    bool normalPlay = true;
    bool practice = false;

    // How long a choice waits for the remote icons before it goes on without them (seconds).
    static constexpr double IconWaitLimit = 15.0;

    bool waitingForScan = false;
    bool waitingForUpdate = false;
    // A choice is pending until the scan or the icon update ends.
    bool waitingToRerun = false;
    bool newsMode = false;
    bool popupShownThisRun = false;
    // The hidden game was opened this run.
    static inline bool pongDone = false;

    void Confirm() override;
    void Cancel() override;
    void MoveUp() override;
    void MoveDown() override;
    void OnFrame() override;
    void OnFirstFrame() override;
    void OnMenuEnabled() override;
    // Star power plays the song the menu music plays: straight on to player selection in quickplay.
    void OnStarPowerPressed() override;

private:
    bool RequireSongs();
    // False when the icon update still runs: the choice is taken up again when it ends, and the menu
    // takes no input meanwhile.
    bool RequireIcons();
    // The icon update outlasted IconWaitLimit: the notice, then the choice goes on without it.
    void GiveUpIconWait();
    bool IsAprilFirst() const;
    bool AprilFoolsRedirect();
    void ChoosePlay(StrikeCore::GameMode mode, bool practiceMode);
    void ChooseOnline();
    void LeaveFor(const std::function<void()>& open);
    void ShowNoSongs();
    void WaitForScan();
    // The sound device's failure, or a song that failed to load on the way here.
    void ShowStartNotices();
    void ShowSongLoadFailure(const SongLoadFailure& failure);
    void ShowFirstRunPopup();
    void Rerun();

    std::string pendingChoice_;
    bool remoteUpdateStarted = false;
    bool rerunning_ = false;
    double iconWaitStart_ = 0;
    // This run's choices no longer wait for the icon update.
    bool iconWaitGivenUp_ = false;
};

}  // namespace zanvel
