/*
 * Drives a list menu: it picks the seats whose input counts, turns button states into handler
 * calls and scrolls a window of rows over a longer list of options. The selection is held as
 * windowTop plus cursorRow, whose sum is the option's index. Moves change these and set
 * needsRedraw, and OnFrame repaints once all seats are handled. ComputeWindow must run after the
 * number of rows or options changes, because scrolling relies on its limits. A seat's
 * waitForRelease flag holds back its input, so the press that opened a menu doesn't also act
 * inside it.
 */
#include "menus/BaseMenu.h"

#include <algorithm>
#include <exception>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "StrikeCore/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gameplay/PlayerSlot.h"
#include "input/InputActions.h"
#include "input/InputPlayer.h"
#include "menus/MenuServices.h"
#include "menus/MenuText.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace zanvel {

namespace A = engine::InputAction;

namespace {

engine::Color Opaque(engine::Color c) {
    c.a = 1.0f;
    return c;
}

bool IsDrumInstrument(StrikeCore::Instrument instrument) {
    return instrument == StrikeCore::Instrument::Drums || instrument == StrikeCore::Instrument::ProDrums;
}

// Drum kits scroll with the yellow and blue pads: a seat without a profile, or a drums profile with
// pad scrolling on.
bool UsesDrumNavigation(const PlayerSlot& slot) { return !slot.profile || slot.profile->IsDrumsOptionOn(); }

}  // namespace

std::optional<std::string> BaseMenu::SelectedOption() const {
    const int index = SelectedIndex();
    // An empty list has no valid index, so callers must expect no value.
    if (index < 0 || index >= static_cast<int>(menuStrings.size())) return std::nullopt;
    return menuStrings[static_cast<size_t>(index)];
}

void BaseMenu::SetMenuActive(bool resetSelection, bool active) {
    if (tipText) tipText->SetEnabled(false);
    if (resetSelection) SetSelection(0, true);
    gameObject()->SetActive(active);
    // Blocks on closing as well as opening: the flag sits on the seat, so a button still held is
    // also ignored by whichever menu reads that seat next.
    BlockInputUntilRelease();
}

// Paints the visible rows as unselected but leaves windowTop and cursorRow alone, so the next
// Redraw brings the highlight back.
void BaseMenu::ShowNoSelection() {
    for (int i = 0; i < visibleRowCount && i < static_cast<int>(textObjects.size()); ++i) {
        if (i < static_cast<int>(backgroundObjects.size()) && backgroundObjects[i]) backgroundObjects[i]->color = highlightColor;
        if (textObjects[i]) textObjects[i]->color = Opaque(defaultColor);
    }
    ClearUnusedRows();
}

void BaseMenu::SetSelection(int index, bool redraw) {
    // An index outside the options would leave the highlight on no option: it is kept on the list.
    const int count = OptionCount();
    index = std::clamp(index, 0, std::max(0, count - 1));
    // The cursor rests on row startScrollingTop while the window moves. With startScrollingTop 3
    // and maxWindowTop 5, index 2 gives window 0, row 2; index 6 gives window 3, row 3; index 12,
    // without extended scrolling, gives window 5, row 7.
    const int t = index - startScrollingTop;
    if (t < 0) {
        windowTop = 0;
        cursorRow = index;
    } else if (t <= maxWindowTop) {
        windowTop = t;
        cursorRow = startScrollingTop;
    } else if (extendedScrolling) {
        // Extended scrolling lets the window pass maxWindowTop and rests the cursor two rows
        // lower: with the same limits, index 12 gives window 7, row 5.
        const int u = index - (startScrollingTop + 2);
        if (u < 0) {
            windowTop = 0;
            cursorRow = index;
        } else {
            windowTop = u;
            cursorRow = startScrollingTop + 2;
        }
    } else {
        windowTop = maxWindowTop;
        cursorRow = index - maxWindowTop;
    }
    if (redraw) Redraw();
}

void BaseMenu::OnFrame() {
    MenuServices& services = MenuServices::Current();
    if (services.SceneChanging()) return;
    if (!enableSelectionWithoutProfiles) SetControlsDisabled(services.ProfilesInUse() < 1);

    // A menu owned by a seat reads that seat alone, and an online game reads the local one.
    // Otherwise all readable seats move the same selection in turn.
    if (ownerSlot) {
        HandleSeat(*ownerSlot);
    } else if (PlayerSlot* local = services.OnlineLocalSlot()) {
        HandleSeat(*local);
    } else {
        for (const auto& slot : services.Seats()) {
            if (slot && ReadsSeat(*slot) && !disableControls) HandleSeat(*slot);
        }
    }

    if (needsRedraw) {
        needsRedraw = false;
        Redraw();
    }
    if (chaosMode) SpinRows();
    // Unscaled time keeps button repeat working while the game's time scale is 0.
    const float dt = engine::Time::unscaledDeltaTime();
    repeatTimer -= dt;
    initialDelayTimer -= dt;
}

void BaseMenu::HandleSeat(PlayerSlot& slot) {
    if (!CanAcceptInput(slot)) return;
    // Lets handlers, which take no seat argument, find out whose input they are serving.
    inputSlot = &slot;
    // A handler that fails must not leave the seat marked as the one being handled.
    struct ClearOnExit {
        PlayerSlot*& slot;
        ~ClearOnExit() { slot = nullptr; }
    } clear{inputSlot};
    // A failing handler is logged here, so the remaining seats and the repaint still get their
    // turn this frame.
    try {
        HandleInput(slot);
    } catch (const std::exception& e) {
        StrikeCore::Log::LogError(std::string("Menu input handler failed: ") + e.what());
    }
}

bool BaseMenu::ReadsSeat(const PlayerSlot& slot) const {
    return slot.IsJoined() && (!slot.usingProfilePanel || isProfileMenu) && !slot.IsRemotePlayer();
}

bool BaseMenu::CanAcceptInput(PlayerSlot& slot) {
    if (!slot.waitForRelease) return true;
    const engine::InputPlayer* input = slot.inputPlayer;
    if (input) {
        for (int action : releaseActions) {
            // The release frame counts as still pressed; otherwise letting go of the blocked
            // button would trigger a release handler such as OnGreenReleased.
            if (input->GetButton(action) || input->GetButtonDown(action) || input->GetButtonUp(action)) return false;
        }
    }
    slot.waitForRelease = false;
    return true;
}

void BaseMenu::HandleInput(PlayerSlot& slot) {
    MenuServices& services = MenuServices::Current();
    // These checks repeat those of ReadsSeat because the owner and online paths of OnFrame call
    // HandleSeat without it.
    if (!slot.IsJoined() || (slot.usingProfilePanel && !isProfileMenu) || disableControls || slot.IsRemotePlayer() ||
        services.IsColorEditorOpen() || (services.IsSongFolderEditorOpen() && !readsOverFolderEditor)) {
        return;
    }
    const engine::InputPlayer* input = slot.inputPlayer;
    if (!input) return;
    upPressed = false;
    downPressed = false;

    // Kept apart from the button chain below, so a sideways move and a button event can happen in
    // the same frame.
    if (input->GetButtonRepeating(A::Left)) {
        NavigateLeft();
    } else if (input->GetButtonRepeating(A::Right)) {
        NavigateRight();
    }

    const bool greenHeld = input->GetButton(A::Green);
    // For a drum seat, Yellow and Blue mean up and down in the chain below, and their long presses
    // are skipped.
    const bool drums = UsesDrumNavigation(slot);
    auto down = [&](int a) { return input->GetButtonDown(a); };
    auto up = [&](int a) { return input->GetButtonUp(a); };
    auto longPress = [&](int a) { return input->GetButtonLongPressDown(a, longPressTime); };

    // One event per frame, the first that applies.
    if (down(A::Green)) Confirm();
    else if (longPress(A::Green)) OnGreenLongPress();
    else if (longPress(A::Red)) OnRedLongPress();
    else if (up(A::Green)) OnGreenReleased();
    else if (down(A::Red)) Cancel();
    else if (down(A::Yellow)) drums ? MoveUp() : OnYellowPressed();
    else if (up(A::Yellow)) drums ? OnUpReleased() : OnYellowReleased();
    else if (!drums && longPress(A::Yellow)) OnYellowLongPress();
    else if (down(A::Blue)) drums ? MoveDown() : OnBluePressed();
    else if (up(A::Blue)) drums ? OnDownReleased() : OnBlueReleased();
    else if (!drums && longPress(A::Blue)) OnBlueLongPress();
    else if (down(A::Orange)) OnOrangePressed();
    else if (up(A::Orange)) OnOrangeReleased();
    else if (longPress(A::Orange)) OnOrangeLongPress();
    else if (down(A::StarPower)) OnStarPowerPressed();
    else if (down(A::Start)) OnStartPressed();

    // No up or down movement while Green is held. The joined state is tested again because a
    // handler above may have made the seat leave.
    if (greenHeld || !slot.IsJoined()) return;

    // Left-handed play reverses both the moves and the release handlers, so each release still
    // belongs to the direction that was moved. Drum profiles are exempt.
    const bool lefty = slot.profile && slot.profile->leftyFlip.GetBoolValue() && !IsDrumInstrument(slot.profile->instrument);
    if (lefty) {
        if (RepeatCheck(*input, A::MenuUp)) MoveDown();
        if (RepeatCheck(*input, A::MenuDown)) MoveUp();
        if (up(A::MenuUp)) OnDownReleased();
        if (up(A::MenuDown)) OnUpReleased();
    } else {
        if (RepeatCheck(*input, A::MenuUp)) MoveUp();
        if (RepeatCheck(*input, A::MenuDown)) MoveDown();
        if (up(A::MenuUp)) OnUpReleased();
        if (up(A::MenuDown)) OnDownReleased();
    }
}

// Turns a held button into steps. With an initial delay of 0.4 s and an interval of 0.1 s, it
// returns true at the press, after about 0.4 s, and then about every 0.1 s. Releasing clears both
// timers, so quick taps aren't slowed down. The timers are shared by both directions and by the
// seats.
bool BaseMenu::RepeatCheck(const engine::InputPlayer& input, int action) {
    if (input.GetButtonUp(action)) {
        repeatTimer = 0.0f;
        initialDelayTimer = 0.0f;
        return false;
    }
    if (repeatTimer > 0.0f || initialDelayTimer > 0.0f) return false;
    if (input.GetButtonDown(action)) {
        initialDelayTimer = initialDelay;
        return true;
    }
    if (input.GetButton(action)) {
        repeatTimer = repeatInterval;
        return true;
    }
    return false;
}

void BaseMenu::RefreshRows() {
    // With no rows or no options only the backgrounds are painted, as unselected; texts and the
    // tip stay as they were.
    if (textObjects.empty() || menuStrings.empty()) {
        for (engine::ui::Image* background : backgroundObjects) {
            if (background) background->color = highlightColor;
        }
        return;
    }
    UpdateTip();
    for (int i = 0; i < visibleRowCount && i < static_cast<int>(textObjects.size()); ++i) {
        engine::ui::Text* row = textObjects[static_cast<size_t>(i)];
        const int option = windowTop + i;
        // Disabled controls hide the highlight without losing cursorRow, so it returns to the same
        // row when they are enabled.
        const bool selected = !disableControls && i == cursorRow;
        if (row) {
            // Extended scrolling can move the window past the last full page, leaving rows without
            // an option; those are blanked.
            row->text = option < static_cast<int>(menuStrings.size()) ? OptionText(menuStrings[static_cast<size_t>(option)])
                                                                       : std::string();
            row->color = Opaque(selected ? highlightColor : defaultColor);
        }
        // Text and background swap the two colours on the selected row, which is why an unselected
        // background takes highlightColor.
        if (i < static_cast<int>(backgroundObjects.size()) && backgroundObjects[static_cast<size_t>(i)]) {
            backgroundObjects[static_cast<size_t>(i)]->color = selected ? defaultColor : highlightColor;
        }
    }
    for (size_t i = static_cast<size_t>(std::max(0, visibleRowCount)); i < backgroundObjects.size(); ++i) {
        if (backgroundObjects[i]) backgroundObjects[i]->color = highlightColor;
    }
    ClearUnusedRows();
}

std::string BaseMenu::OptionText(const std::string& option) const {
    // Translated before the case is changed, so the lookup gets the option exactly as it is
    // stored.
    std::string text = allowMultiLanguage ? MenuServices::Current().Translate(option) : option;
    return useUppercase ? ToUpperInvariant(text) : text;
}

void BaseMenu::OnMenuDisabled() {
    // Resetting on close means the next opening starts at the top again.
    if (wrapToTopOnEnable) {
        needsRedraw = true;
        windowTop = menuTopStart;
        cursorRow = menuTopStart;
    }
    menuShown = false;
}

void BaseMenu::MoveDown() {
    downPressed = true;
    ScrollDown(true);
    // Set after the scroll, which wraps only while this flag is clear, so repeated steps of a held
    // button stop at the end of the list. MoveUp does the same with upHeld.
    downHeld = true;
}

void BaseMenu::MoveUp() {
    upPressed = true;
    ScrollUp(true);
    upHeld = true;
}

// Calls the handlers directly, so the seat checks and waitForRelease of the normal input path
// don't apply, and inputSlot isn't set.
void BaseMenu::PressVirtualButton(int button) {
    switch (button) {
        case 0: Confirm(); break;
        case 1: Cancel(); break;
        case 2: MoveUp(); break;
        case 3: MoveDown(); break;
        default: break;
    }
}

void BaseMenu::OnMenuEnabled() {
    if (tipText) {
        tipText->SetEnabled(true);
        UpdateTip();
    }
    menuShown = true;
    needsRedraw = true;
}

void BaseMenu::Redraw() {
    RefreshRows();
    PositionHighlight();
}

// True when the window should move instead of the cursor, which happens once the cursor is at
// startScrollingBottom; a value below 1 turns this off. With startScrollingBottom 7 and
// maxWindowTop 5, the window stops at 5, or at 7 + 5 - 3 = 9 with extended scrolling.
bool BaseMenu::ShouldScrollWindowDown() const {
    if (startScrollingBottom < 1) return false;
    if (windowTop < maxWindowTop && cursorRow >= startScrollingBottom) return true;
    return extendedScrolling && windowTop >= maxWindowTop && cursorRow >= startScrollingBottom &&
           windowTop < startScrollingBottom + maxWindowTop - 3;
}

void BaseMenu::ScrollDown(bool playSound) {
    const int oldTop = windowTop, oldRow = cursorRow;
    if (scrollWholeMenu) {
        if (windowTop < maxWindowTop) ++windowTop;
    } else if (windowTop + cursorRow == maxWindowTop + visibleRowCount - 1) {
        // Reached on the last option: 15 options on 10 rows give 5 + 10 - 1 = 14. A held button
        // stays there.
        if (!downHeld && allowWrapping) {
            windowTop = menuTopStart;
            cursorRow = menuTopStart;
        }
    } else if (ShouldScrollWindowDown() || cursorRow + 1 >= visibleRowCount) {
        // Past the last row the window moves, so the cursor never leaves the rows.
        ++windowTop;
    } else {
        ++cursorRow;
    }
    ClampSelection();
    needsRedraw = true;
    if (cursorRow == 0) {
        scrollPosition = 0;
    } else if (cursorRow >= 7 && cursorRow != oldRow) {
        // Counts cursor steps beyond the seven rows that ScrollViewPosition assumes are shown:
        // moving from row 6 to row 7 makes it 1.
        ++scrollPosition;
    }
    // Silent when nothing moved, such as at the end of a list that doesn't wrap.
    if (playSound && (windowTop != oldTop || cursorRow != oldRow)) MenuServices::Current().PlaySound(SoundEffectId::UIScrollDown);
}

void BaseMenu::ScrollUp(bool playSound) {
    const int oldTop = windowTop, oldRow = cursorRow;
    if (scrollWholeMenu) {
        if (windowTop >= 1) --windowTop;
    } else if (windowTop > menuTopStart) {
        // On the first row the window moves, so the cursor never leaves the rows.
        if ((startScrollingTop >= 1 && cursorRow >= 1 && cursorRow <= startScrollingTop) || cursorRow == 0) {
            --windowTop;
        } else {
            // Below startScrollingTop the cursor climbs first; once there it stays while the
            // window moves up, and it covers the last rows when the window has reached its top.
            --cursorRow;
        }
    } else if (cursorRow != menuTopStart) {
        --cursorRow;
    } else if (!upHeld && allowWrapping) {
        if (extendedScrolling && maxWindowTop >= 3) {
            // This can point past the list, and ClampSelection pulls it back. With maxWindowTop 5,
            // startScrollingBottom 7 and 15 options, window 9 and row 9 become window 9 and row 5,
            // the last option.
            windowTop = maxWindowTop + 4;
            cursorRow = startScrollingBottom + 2;
        } else {
            windowTop = maxWindowTop;
            cursorRow = visibleRowCount - 1;
        }
    }
    ClampSelection();
    needsRedraw = true;
    if (scrollPosition >= 1 && cursorRow != oldRow) --scrollPosition;
    if (playSound && (windowTop != oldTop || cursorRow != oldRow)) MenuServices::Current().PlaySound(SoundEffectId::UIScrollUp);
}

// Keeps windowTop + cursorRow on an existing option. The window is kept where possible and the
// cursor pulled up; an empty list gives 0 and 0.
void BaseMenu::ClampSelection() {
    const int last = OptionCount() - 1;
    if (last < 0) {
        windowTop = 0;
        cursorRow = 0;
        return;
    }
    if (windowTop > last) {
        windowTop = last;
        cursorRow = 0;
    } else if (windowTop + cursorRow > last) {
        cursorRow = last - windowTop;
    }
    cursorRow = std::max(0, cursorRow);
    windowTop = std::max(0, windowTop);
}

void BaseMenu::Confirm() { MenuServices::Current().PlaySound(SoundEffectId::UIConfirm); }
void BaseMenu::Cancel() { MenuServices::Current().PlaySound(SoundEffectId::UICancel); }

void BaseMenu::OnFirstFrame() {
    needsRedraw = true;
    // Must precede RefreshRows, which loops over the visibleRowCount set here. The highlight is
    // placed later, by the Redraw that needsRedraw requests.
    ComputeWindow();
    RefreshRows();
}

// With 10 rows, 15 options give maxWindowTop 5 and 10 visible rows, while 6 options give 0 and 6.
// Unless the list is empty the selection isn't adjusted, so code that shortens the list has to set
// it again.
void BaseMenu::ComputeWindow() {
    const int rows = static_cast<int>(textObjects.size());
    const int options = static_cast<int>(menuStrings.size());
    visibleRowCount = rows;
    if (options == 0) {
        maxWindowTop = visibleRowCount = windowTop = cursorRow = 0;
    } else if (options > rows) {
        maxWindowTop = options - rows;
    } else {
        maxWindowTop = 0;
        visibleRowCount = options;
    }
}

void BaseMenu::PositionHighlight() {
    if (selectionTransform) {
        // The offset is subtracted because y grows upwards: with a row spacing of 40, row 3 lies
        // 120 below the origin.
        selectionTransform->anchoredPosition = {highlightOrigin.x, highlightOrigin.y - textPositionDifference.y * static_cast<float>(cursorRow)};
    }
    needsRedraw = false;
}

void BaseMenu::ResetSelection() {
    needsRedraw = true;
    windowTop = menuTopStart;
    cursorRow = menuTopStart;
}

void BaseMenu::SetControlsDisabled(bool disabled) {
    // OnFrame calls this every frame, so the rows are repainted only on a change.
    if (disabled == disableControls) return;
    disableControls = disabled;
    RefreshRows();
}

void BaseMenu::SelectOptionByText(const std::string& text) {
    // Matches the stored, untranslated text exactly. The first of several equal options wins, and
    // an unknown text selects option 0.
    const auto it = std::find(menuStrings.begin(), menuStrings.end(), text);
    SetSelection(it == menuStrings.end() ? 0 : static_cast<int>(it - menuStrings.begin()), true);
}

void BaseMenu::SetTextObjects(std::vector<engine::ui::Text*> rows) {
    textObjects = std::move(rows);
    // A different number of rows changes the scroll limits; repainting is left to the caller.
    ComputeWindow();
}

void BaseMenu::TranslateRows() {
    MenuServices& services = MenuServices::Current();
    // Pairs row i with option i without regard to windowTop, so the list has to be at its top.
    for (size_t i = 0; i < textObjects.size() && i < menuStrings.size(); ++i) {
        if (textObjects[i]) textObjects[i]->text = services.Translate(menuStrings[i]);
    }
}

void BaseMenu::BlockInputUntilRelease() {
    if (ownerSlot) {
        ownerSlot->waitForRelease = true;
        return;
    }
    // HandleInput ignores seats while controls are disabled, so there is nothing to hold back.
    if (disableControls) return;
    for (const auto& slot : MenuServices::Current().Seats()) {
        if (slot && ReadsSeat(*slot) && slot->inputPlayer) slot->waitForRelease = true;
    }
}

void BaseMenu::ClearUnusedRows() {
    for (size_t i = menuStrings.size(); i < textObjects.size(); ++i) {
        if (!textObjects[i]) continue;
        if (clearUnusedRows) textObjects[i]->text.clear();
        textObjects[i]->color = defaultColor;
    }
}

void BaseMenu::UpdateTip() {
    if (!tipText) return;
    // Emptied first, so an option without a tip, possible when tipStrings is shorter than the
    // options, leaves no old text behind.
    tipText->text.clear();
    const int index = SelectedIndex();
    if (gameObject()->activeInHierarchy() && !tipStrings.empty() && index < static_cast<int>(tipStrings.size())) {
        const std::string& tip = tipStrings[static_cast<size_t>(index)];
        tipText->text = allowMultiLanguage ? MenuServices::Current().Translate(tip) : tip;
        tipText->SetEnabled(true);
    }
    // The strip behind the tip shows only under a tip: an empty strip looks like a missing line.
    if (tipBackground) tipBackground->SetEnabled(!tipText->text.empty());
}

float BaseMenu::ScrollViewPosition(int scrolled, int optionCount) {
    constexpr int shownRows = 7;
    // Returns early at the top position, which also keeps the divisor below above zero. With 17
    // options and 5 steps scrolled, the result is 1 - 5 / 10 = 0.5, where 1 is the top and 0 the
    // bottom.
    if (optionCount <= shownRows) return 1.0f;
    return std::clamp(1.0f - static_cast<float>(scrolled) / static_cast<float>(optionCount - shownRows), 0.0f, 1.0f);
}

void BaseMenu::SyncScrollbar() {
    const float position = ScrollViewPosition(scrollPosition, OptionCount());
    // The layout is worked out when the canvas is drawn, so the new position shows this frame.
    if (scrollbar) scrollbar->SetValue(position);
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(position);
}

void BaseMenu::SpinRows() {
    static std::mt19937 random{std::random_device{}()};
    // One speed and one colour are drawn per call and shared by the rows, so they turn together,
    // at up to 199 x 30 = 5970 degrees a second.
    const float a = static_cast<float>(std::uniform_int_distribution<int>(0, 199)(random));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const engine::Color colour{unit(random), unit(random), unit(random), 1.0f};
    const float degrees = engine::Time::deltaTime() * 30.0f * a;
    for (engine::ui::Text* row : textObjects) {
        if (!row) continue;
        engine::Transform* t = row->transform();
        t->SetLocalRotation(t->localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)));
        row->color = colour;
    }
}

}  // namespace zanvel
