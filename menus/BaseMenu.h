#pragma once
// The base of every list menu: option texts shown in a fixed set of row labels, a selection made of a
// window position and a cursor row, scrolling when the list is longer than the rows, and the input of
// the players allowed to drive the menu, read once per frame. Every press ends in a virtual hook; the
// base does navigation, sounds and drawing and leaves the other hooks empty.
//
// Input actions are the game's ids: 0 to 4 the frets green to orange (0 also confirm, 1 back), 5 up,
// 14 down, 6 star power, 16 start, 31 right and 32 left (these two repeat in the input layer); with
// drum kits 2 and 3 are the yellow and blue pads.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "render/Image.h"

namespace engine {
class InputPlayer;
}
namespace engine::ui {
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
}  // namespace engine::ui

namespace zanvel {

class PlayerSlot;

class BaseMenu : public engine::Component {
public:
    // Scene values.
    std::vector<std::string> menuStrings;
    std::vector<std::string> tipStrings;
    engine::ui::Text* tipText = nullptr;
    engine::ui::Image* tipBackground = nullptr;  // shown only while the tip has text
    std::vector<engine::ui::Text*> textObjects;
    std::vector<engine::ui::Image*> backgroundObjects;
    engine::ui::RectTransform* selectionTransform = nullptr;
    glm::vec3 textPositionDifference{0.0f};  // y: the distance between two rows
    glm::vec3 beginningTextPosition{0.0f};
    int menuTopStart = 0;
    int startScrollingTop = 0;     // 0: moving up never scrolls the window
    int startScrollingBottom = 0;  // 0: moving down never scrolls the window
    bool useUppercase = false;
    bool allowWrapping = false;
    bool wrapToTopOnEnable = false;
    bool scrollWholeMenu = false;
    bool disableControls = false;
    bool isProfileMenu = false;
    // Reads input while the song folder editor is open: the editor's own list, and the dialog that
    // asks over it.
    bool readsOverFolderEditor = false;
    bool allowMultiLanguage = false;
    engine::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color highlightColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool enableSelectionWithoutProfiles = false;
    float longPressTime = 0.5f;

    // Per-player menus drive from this seat only.
    PlayerSlot* ownerSlot = nullptr;
    glm::vec2 highlightOrigin{0.0f};
    bool clearUnusedRows = true;
    bool extendedScrolling = false;
    engine::ui::Slider* scrollbar = nullptr;
    engine::ui::ScrollRect* scrollRect = nullptr;
    std::string editedOption;
    float repeatInterval = 0.026f;
    float initialDelay = 0.3f;

    // The frets that must all be up before a blocked player is heard again.
    static constexpr std::array<int, 5> releaseActions{0, 1, 2, 3, 4};
    // Switched by the hidden modes: row labels spin and flash.
    static inline bool chaosMode = false;

    // Hooks, in the order of the menus' shared table.
    virtual void OnStarPowerPressed() {}
    virtual void SetMenuActive(bool resetSelection, bool active);
    virtual void ShowNoSelection();
    virtual void SetSelection(int index, bool redraw);
    virtual void OnFrame();
    virtual void OnBlueReleased() {}
    virtual void OnOrangeLongPress() {}
    virtual void OnOrangePressed() {}
    virtual void OnBluePressed() {}
    virtual void RefreshRows();
    virtual void OnMenuDisabled();
    virtual void OnYellowLongPress() {}
    virtual void NavigateLeft() {}
    virtual void MoveDown();
    // 0 confirm, 1 cancel, 2 up, 3 down; other values nothing.
    virtual void PressVirtualButton(int button);
    virtual void OnMenuEnabled();
    virtual void OnGreenLongPress() {}
    virtual void OnGreenReleased() {}
    virtual void OnYellowReleased() {}
    virtual void Redraw();
    virtual void MoveUp();
    virtual void ScrollDown(bool playSound);
    virtual void Confirm();
    virtual void OnUpReleased() { upHeld = false; }
    virtual void OnDownReleased() { downHeld = false; }
    virtual void OnBlueLongPress() {}
    virtual void Cancel();
    virtual void ScrollUp(bool playSound);
    virtual void OnYellowPressed() {}
    virtual void HandleInput(PlayerSlot& slot);
    virtual void OnFirstFrame();
    virtual void ComputeWindow();
    virtual void NavigateRight() {}
    virtual void ShowHostOptions() {}
    virtual void OnOrangeReleased() {}
    virtual void PositionHighlight();
    virtual void OnRedLongPress() {}
    virtual void OnStartPressed() {}
    virtual bool CanAcceptInput(PlayerSlot& slot);
    // The number of options the selection moves over; a menu whose rows are not its option texts
    // gives its own.
    virtual int OptionCount() const { return static_cast<int>(menuStrings.size()); }

    int SelectedIndex() const { return windowTop + cursorRow; }
    // The selected option's text; none when the selection is on no option.
    std::optional<std::string> SelectedOption() const;
    void ResetSelection();
    void SetControlsDisabled(bool disabled);
    // Selects the option with that text; the first option when none has it.
    void SelectOptionByText(const std::string& text);
    void SetTextObjects(std::vector<engine::ui::Text*> rows);
    // Rows and options correspond one to one: row i shows option i translated.
    void TranslateRows();
    // The seats this menu reads ignore it until they have let go of every fret.
    void BlockInputUntilRelease();
    void ClearUnusedRows();
    void UpdateTip();
    void SyncScrollbar();
    // Where a scroll view of `optionCount` options stands (1 top, 0 bottom) when `scrolled` rows down; a
    // list that fits the seven rows shown never scrolls.
    static float ScrollViewPosition(int scrolled, int optionCount);

    int windowTop = 0;
    int cursorRow = 0;
    int maxWindowTop = 0;
    int visibleRowCount = 0;
    int scrollPosition = 0;
    bool upPressed = false;
    bool downPressed = false;
    bool upHeld = false;
    bool downHeld = false;
    bool needsRedraw = false;
    bool menuShown = false;
    // The seat whose input is being handled; set only during that call.
    PlayerSlot* inputSlot = nullptr;
    float repeatTimer = 0.0f;
    float initialDelayTimer = 0.0f;

protected:
    void OnEnable() override { OnMenuEnabled(); }
    void OnDisable() override { OnMenuDisabled(); }
    void Start() override { OnFirstFrame(); }
    void Update() override { OnFrame(); }

    // The auto-repeat of a direction: true when it moves this frame.
    bool RepeatCheck(const engine::InputPlayer& input, int action);
    // The seat may drive this menu at all (joined, local, not in its profile menu unless this is one).
    bool ReadsSeat(const PlayerSlot& slot) const;
    std::string OptionText(const std::string& option) const;

private:
    void HandleSeat(PlayerSlot& slot);
    void SpinRows();
    bool ShouldScrollWindowDown() const;
    // Keeps the selection on an option after a move that the window arithmetic could take past the end.
    void ClampSelection();
};

}  // namespace zanvel
