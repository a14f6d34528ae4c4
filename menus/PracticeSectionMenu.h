#pragma once
// Picks the stretch of the song that practice loops, as a range of chart sections: the first confirm
// chooses a section (pinned at the top row while the list scrolls), moving previews the section under
// the cursor, and the second confirm loops from the start of the lower of the two to the start of the
// higher one. Cancel drops the first choice, else goes back to the pause menu, or to song select when
// no range was ever chosen for this song.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "menus/BaseMenu.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class GameManager;
class PauseMenu;

class PracticeSectionMenu : public BaseMenu {
public:
    // Held weakly: the menu's closing step runs while the scene comes down too.
    engine::Ref<GameManager> gameManager;
    int firstSection = -1;
    PauseMenu* pauseMenu = nullptr;
    engine::ui::Text* pausedText = nullptr;
    engine::Ref<engine::GameObject> practiceHUD;
    std::vector<std::string> sections;
    engine::Color selected{1.0f, 0.70f, 0.28f, 1.0f};

    // The loop a second confirm on `second` sets: the lower section and the count of sections up to
    // the higher one.
    static std::pair<int, int> RangeOf(int first, int second) { return {std::min(first, second), std::abs(first - second)}; }
    // Row i of the window lies inside the chosen range (the cursor row itself is not).
    bool InRange(int option) const;

    void OnFirstFrame() override;
    void OnMenuEnabled() override;
    void OnMenuDisabled() override;
    void OnFrame() override;
    void MoveUp() override;
    void MoveDown() override;
    void RefreshRows() override;
    void Confirm() override;
    void Cancel() override;
    int OptionCount() const override { return static_cast<int>(sections.size()); }

private:
    void Preview();
    void LoadSections();
};

}  // namespace zanvel
