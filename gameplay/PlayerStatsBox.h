#pragma once
// One seat's panel on the results screen: a header (name, instrument, difficulty, score, accuracy,
// stars) over five pages of statistics that the seat pages through with up and down (the fourth page
// scrolls through the song sections), and the seat's ready state. Confirm readies the seat up (before
// the next set-list song it first asks whether the players change); while a set list runs, cancel asks
// whether to quit. The scene leaves once every seated player's box is ready.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "StrikeCore/PlayerStats.h"
#include "gameplay/PlayerStatsRows.h"
#include "menus/BaseMenu.h"
#include "render/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace zanvel {

class ModifierFlowElement;
class PlayerSlot;

enum class StatsBoxState { Ready = 0, Quitting = 1, Readying = 2, ChangingPlayer = 3, NotReady = 4 };

class PlayerStatsBox : public BaseMenu {
public:
    static constexpr int LastStatsPage = 3;
    static constexpr int FinishPage = 4;

    // Scene values.
    int seatIndex = 0;
    int sectionRowCount = 6;
    float scrollPageAmount = 420.0f;
    float scrollTime = 0.2f;
    engine::ui::RectTransform* scrollTransform = nullptr;
    std::array<engine::ui::Text*, 5> headerTexts{};
    std::array<engine::ui::Text*, PlayerStatsRows::RowCount> statsNameTexts{};
    std::array<engine::ui::Text*, PlayerStatsRows::RowCount> statsValueTexts{};
    engine::ui::Text* nameText = nullptr;
    engine::ui::Text* noPartText = nullptr;
    engine::ui::Text* difficultyText = nullptr;
    engine::ui::Text* scoreText = nullptr;
    engine::ui::Text* accuracyText = nullptr;
    engine::GameObject* fullComboBadge = nullptr;
    // The instrument's picture, indexed by instrument.
    engine::ui::Image* instrumentImage = nullptr;
    std::vector<engine::Sprite> instrumentPictures;
    // Seven star places: a gold star for each star earned, an empty one for the rest.
    std::array<engine::ui::Image*, 7> starImages{};
    engine::Sprite filledStar, emptyStar;
    // The labels of the modifiers the player had on, in a row within the group.
    std::vector<ModifierFlowElement*> modifierElements;
    engine::ui::RectTransform* modifierGroupTransform = nullptr;
    std::vector<engine::ui::Image*> sectionBackgrounds;
    std::vector<engine::ui::Text*> sectionNames, sectionPercents, sectionMissed;
    engine::ui::Text* finishText = nullptr;
    engine::GameObject* menuObject = nullptr;
    engine::ui::Text* menuText = nullptr;
    std::array<engine::ui::Text*, 2> menuOptions{};
    engine::ui::Text* notSupportedText = nullptr;
    engine::ui::Image* scrollArrowUp = nullptr;
    engine::ui::Image* scrollArrowDown = nullptr;
    // The player change before the next set-list song: the box's own pages (`statsMenu`) give way to
    // the seat's player selection panel, which hands back through OpenStatsMenu when the seat is ready.
    engine::GameObject* statsMenu = nullptr;
    engine::GameObject* playerSelectionMenu = nullptr;

    // What the box asks of the scene: whether another set-list song follows and whether it has this
    // seat's part, and the quit answer.
    std::function<bool()> setlistRunning = [] { return false; };
    std::function<bool()> nextSetlistSongFollows = [] { return false; };
    std::function<bool()> nextSongHasPart = [] { return true; };
    std::function<void()> quitToMainMenu = [] {};
    // Input is ignored while the drum options menu is open.
    std::function<bool()> drumsMenuOpen = [] { return false; };

    // The seat's set-up from the session and the song results (also run by the scene's start).
    void Setup();
    void SetFinishText(const std::string& key);
    void ReadyUp();
    void OpenStatsMenu();
    bool IsReady() const { return state == StatsBoxState::Ready; }

    void MoveDown() override;
    void MoveUp() override;
    void Confirm() override;
    void Cancel() override;
    void OnFrame() override;
    void OnFirstFrame() override {}

    StatsBoxState state = StatsBoxState::Ready;
    const PlayerSlot* slot = nullptr;
    StrikeCore::PlayerStats stats;
    bool isDrums = false;
    bool isLocal = true;
    // Online, the box of this game's own player: its moves and its ready state go to the server.
    bool isOnlineLocal = false;
    // Online, seconds since the results appeared; the boxes take no input for the first two, so a
    // press meant for the song does not ready a player up.
    float onlineSettleTimer = 0.0f;
    bool questionOpen = false;
    int option = 0;
    int lastOption = 1;
    int page = 0;
    int sectionTop = -1;
    int sectionTopMax = 0;
    int sectionRows = 1;
    bool scrolling = false;
    bool inputReady = true;
    bool arrowBright = true;
    float arrowTimer = 0.35f;
    float scrollPosition = 0.0f;

    // Arrow visibility as the frame's first step decides it.
    bool DownArrowShown() const;
    bool UpArrowShown() const;
    std::vector<SectionRow> VisibleSectionRows() const;

protected:
    void Start() override;

private:
    static constexpr float OnlineSettleSeconds = 2.0f;

    void SendMenuMovement(int action) const;
    // The confirm press's answer; false when it left the online game.
    bool AnswerConfirm();
    void FillHeader();
    void FillStatsPages();
    void RefreshSections();
    void ScrollToPage(int target);
    void StepScroll();
    void StepArrows();
    void OpenQuestion(const std::string& key, StatsBoxState questionState);
    void CloseQuestion();
    void ShowOptionHighlight();
    void SetText(engine::ui::Text* label, const std::string& text) const;

    float scrollStart_ = 0.0f;
    float scrollTarget_ = 0.0f;
    double scrollStartTime_ = 0.0;
    int lastTargetPage_ = 0;
    std::vector<std::string> sectionNames_;
};

}  // namespace zanvel
