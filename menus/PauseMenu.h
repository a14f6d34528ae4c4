#pragma once
// The pause menu of the gameplay scene: resume (with the rewind), restart, the in-game options, and in
// practice the loop points A and B (set at the play position, moved with left and right by a quarter
// second of song time, cleared), a new section range and leaving practice; new song, skip and quit.
// Every choice is matched by its untranslated option text. The press that paused is not a choice:
// input is read from the third frame after the menu opens.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "menus/BaseMenu.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class CanvasFader;
class ConfirmationMenu;
class GameManager;
class PracticeSectionMenu;
class SongDetails;

class PauseMenu : public BaseMenu {
public:
    static inline const std::vector<std::string> practiceMenuStrings{
        "Resume", "Restart Section", "New Section", "Set A Position", "Set B Position", "Clear A/B",
        "Quickplay", "Options", "Song Settings", "New Song", "Quit"};
    static inline const std::vector<std::string> setlistStrings{"Resume", "Restart", "Options", "Song Settings", "Skip Song", "New Song", "Quit"};
    static inline const std::vector<std::string> quickplayMultiplayer{"Resume", "Restart", "Options", "Song Settings", "New Song", "Quit"};
    static inline const std::vector<std::string> quickplayStrings{"Resume", "Restart", "Practice", "Options", "Song Settings", "New Song", "Quit"};
    // Online only the host moves the game on; anyone may leave it.
    static inline const std::vector<std::string> hostStrings{"Resume", "Restart", "Options", "Skip Song", "End Setlist", "Quit"};
    static inline const std::vector<std::string> clientStrings{"Resume", "Options", "Quit"};
    // Seconds of song time a loop point moves per press, at 100 % speed.
    static constexpr double LoopPointStep = 0.25;

    GameManager* gameManager = nullptr;
    ConfirmationMenu* confirmMenu = nullptr;
    PracticeSectionMenu* practiceSectionMenu = nullptr;
    engine::ui::Text* APosText = nullptr;
    engine::ui::Text* BPosText = nullptr;
    engine::ui::Text* pausedText = nullptr;
    engine::ui::Text* scoreWarning = nullptr;
    engine::ui::Text* currentSectionName = nullptr;
    engine::ui::Text* currentSectionTitle = nullptr;
    engine::GameObject* seekNavIcons = nullptr;
    // Shown with the pause screen (the blurred scene behind it), also while an options page stands in
    // the menu's place.
    engine::GameObject* additionalMenuAssets = nullptr;
    // Fade the pause panel and the assets with it in and out; without them they are shown and hidden
    // at once.
    CanvasFader* fader = nullptr;
    CanvasFader* additionalAssetsFader = nullptr;

    // Set by the option pages when a change needs the song to restart.
    bool settingsChanged = false;
    int framesSinceEnabled = 0;
    int lastSectionIndex = -1;
    bool loopChanged = false;
    bool aMoved = false;
    bool bMoved = false;
    // The in-game options list and the Song Settings page; each hides this menu and shows it again
    // when left.
    std::function<void()> openOptions;
    std::function<void()> openSongSettings;
    SongDetails* songDetails = nullptr;

    void ShowPauseMenu();
    void HidePauseMenu();
    // The option list and labels for the mode the scene runs in (practice, set list, players).
    void SetUpForMode();

    void OnFrame() override;
    void OnMenuEnabled() override;
    void NavigateLeft() override;
    void NavigateRight() override;
    void ScrollUp(bool playSound) override;
    void ScrollDown(bool playSound) override;
    void Cancel() override;
    void Confirm() override;
    void OnStartPressed() override { Resume(); }
    void ShowHostOptions() override;
    void OnFirstFrame() override;

    void Resume();
    void RestartSection();
    void RestartSong();
    void BackToSongSelect();
    void QuitToMainMenu();
    // Moves loop point A (or B) by `steps` steps; the points never cross.
    void MoveLoopPoint(bool pointA, int steps);
    // "A: hh:mm:ss" of a loop point's tick.
    std::string LoopPointLabel(const char* prefix, std::uint32_t tick) const;
    void RefreshLoopLabels();

private:
    void Ask(const std::string& question, std::function<void()> onYes);
    void AskRestartForSettings(bool quitToSongSelect);
    void ResetPracticeDisplay();
    void SeekToLoopPoint(std::uint32_t tick);
    void SkipSong();
    void SetPractice(bool practice);
    bool OnLoopPointOption() const;
    void ShowSeekIconsOrHoldTheSong();
};

}  // namespace zanvel
