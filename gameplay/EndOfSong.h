#pragma once
// The driver of the results scene "EndOfSong": the song header, the band score and stars (or the
// versus winner), saving the score, the action buttons (replay, practice, random song, screenshot),
// the score screenshot with its hidden result record, and leaving: the next set-list song, or the main
// menu, which opens song select again.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "gameplay/PlayerStatsBox.h"
#include "gameplay/ScoreSaving.h"
#include "highway/SongResultRecord.h"
#include "render/Image.h"

namespace engine::ui {
class Image;
class RawImage;
class Text;
}  // namespace engine::ui

namespace zanvel {

class ConfirmationMenu;
class EOSScreenshotNotification;
class DrumEndOfSongOptionsMenu;
class PlayerSlot;

class EndOfSong : public engine::Component {
public:
    static constexpr const char* ObjectName = "End Of Song";
    static constexpr int StarCount = 7;
    // Canvas units between the centres of two players' panels.
    static constexpr float StatsBoxPitch = 480.0f;

    // Scene values.
    engine::ui::Text* botSaveWarning = nullptr;
    engine::ui::Text* savingText = nullptr;
    engine::ui::Text* artistName = nullptr;
    engine::ui::Text* songName = nullptr;
    engine::ui::Text* charterName = nullptr;
    engine::ui::Text* score = nullptr;
    engine::ui::Text* versionNumber = nullptr;
    engine::ui::Text* nextSong = nullptr;
    EOSScreenshotNotification* screenshotNotification = nullptr;
    engine::ui::Image* icon = nullptr;
    engine::GameObject* versusTrophy = nullptr;
    engine::ui::Text* winnerName = nullptr;
    engine::GameObject* starsBackground = nullptr;
    std::array<engine::GameObject*, StarCount> starObjects{};
    ConfirmationMenu* confirmMenu = nullptr;
    // The button tips along the bottom edge, each its button's glyph and its words: continue (green),
    // replay (yellow), practice (blue), random song (orange), the screenshot (select), and for a kit the
    // drum options (orange), which stand for the others. The shown ones stand side by side, centred.
    struct HintTips {
        engine::GameObject *continueTip = nullptr, *yellowTip = nullptr, *blueTip = nullptr, *orangeTip = nullptr,
                           *selectTip = nullptr, *drumOrangeTip = nullptr;
        float pitch = 300;
    };
    HintTips hints;
    engine::ui::Image* screenshotFlash = nullptr;
    std::array<PlayerStatsBox*, 4> statsBoxes{};
    DrumEndOfSongOptionsMenu* drumsOptionsMenu = nullptr;

    void Replay();
    void PracticeSong();
    void PlayRandomSong();
    void SaveScreenshot();
    void Continue();
    void QuitToMainMenu();

    // The song name with the speed appended when it is not 100 %.
    static std::string SongTitle(const std::string& name, int songSpeed);
    // Which of the seven star objects remain for a star count (the first `stars` of them).
    static int StarsShown(int stars);
    // A seat on a standard kit with pad scrolling uses the drum options menu for the actions.
    static bool DrumHintsFor(const PlayerSlot& seat);

    std::unique_ptr<SongResultRecord> resultRecord;
    ScoreSavingDecision saving;
    bool canPractice = false;
    bool lastSetlistSong = false;
    bool screenshotTaken = false;
    bool newBest = false;
    // The hints show the drum options menu instead of the guitar buttons (the seat last used plays a kit).
    bool drumHints = false;
    PlayerSlot* currentSlot = nullptr;
    // Called with the saved picture (tests look at it).
    std::function<void(const engine::Image&)> screenshotSaved;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowHeader();
    void ShowStars(int stars);
    void ShowVersusWinner();
    void SaveScore();
    void ShowNextSongLine();
    void ShowHints();
    void ChangeSceneTo(const std::string& scene);
    bool AllBoxesReady() const;
    void CentreStatsBoxes();
    engine::Routine ScreenshotRoutine();
    engine::Routine FlashRoutine(engine::ui::Image* image, float duration);
    void SetNotice(engine::ui::Text* label, const ScoreSavingDecision& decision);
    int SongSpeed() const;
    int SavedSongSpeed() const;

    bool leaving_ = false;
};

}  // namespace zanvel
