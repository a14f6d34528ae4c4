/*
 * Lists the game's actions and binds the chosen one to a new button on the controller of the
 * player in inputSlot. A binding passes through three states: Confirm stores the action and the
 * player, OnFrame waits until that player has released every button, and the rebind then runs
 * until its callback reports the result. The normal menu handling is suspended from the choice
 * until that report.
 */
#include "menus/ControlMappingMenu.h"

#include "engine/GameObject.h"
#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "input/InputActions.h"
#include "menus/MenuServices.h"
#include "ui/Text.h"

namespace zanvel {

namespace A = engine::InputAction;

// The position in this table is also the row number, which Confirm uses to look up the action.
// Action values must not be negative, since -1 stands for no choice.
const std::vector<ControlMappingMenu::Entry> ControlMappingMenu::Actions{
    {"Green Fret", A::Green}, {"Red Fret", A::Red},   {"Yellow Fret", A::Yellow}, {"Blue Fret", A::Blue},
    {"Orange Fret", A::Orange}, {"Strum Up", A::StrumUp}, {"Strum Down", A::StrumDown}, {"Star Power", A::StarPower},
    {"Start", A::Start},     {"Open Note", A::Open},  {"Menu Left", A::Left},     {"Menu Right", A::Right},
};

namespace {

// Shared by all windows of this class; OnEnable and OnDisable must stay paired, or IsOpen would
// give a wrong answer for good.
int openCount = 0;

}  // namespace

bool ControlMappingMenu::IsOpen() { return openCount > 0; }

void ControlMappingMenu::OnEnable() {
    ++openCount;
    BaseMenu::OnEnable();
    SetStatus(MenuServices::Current().Translate("Choose an action to bind"));
}

void ControlMappingMenu::OnDisable() {
    --openCount;
    // The rebind callback holds `this`, so a capture still running is cancelled when the window
    // goes away.
    if (waiting_) engine::Input::CancelRebind();
    waiting_ = false;
    pendingAction_ = -1;
    BaseMenu::OnDisable();
}

void ControlMappingMenu::OnFirstFrame() {
    menuStrings.clear();
    // Filled before the base class handles its first frame, so the rows exist by then.
    for (const Entry& entry : Actions) menuStrings.emplace_back(entry.name);
    allowMultiLanguage = true;
    BaseMenu::OnFirstFrame();
}

void ControlMappingMenu::SetStatus(std::string text) {
    status_ = std::move(text);
    if (titleText) titleText->text = status_;
}

void ControlMappingMenu::Close() {
    gameObject()->SetActive(false);
    if (onClose) onClose();
}

void ControlMappingMenu::OnFrame() {
    if (pendingAction_ >= 0) {
        // The button that chose the action must not become its binding.
        if (!pendingPlayer_->GetAnyButton()) {
            const int action = pendingAction_;
            pendingAction_ = -1;
            // Set before the rebind starts, so a callback that came at once would not have its
            // reset overwritten.
            waiting_ = true;
            engine::Input::StartRebind(*pendingPlayer_, action, false, [this](const engine::RebindResult& result) {
                waiting_ = false;
                SetStatus(MenuServices::Current().Translate(result.saved ? "The binding was saved" : "The binding could not be saved"));
                BlockInputUntilRelease();
            });
        }
        return;
    }
    // Until the player moves something, every input goes to the binding.
    if (waiting_) return;
    BaseMenu::OnFrame();
}

void ControlMappingMenu::Confirm() {
    const int index = SelectedIndex();
    // No state changes without a player and a valid row, so pendingPlayer_ is set whenever
    // pendingAction_ is 0 or more.
    if (!inputSlot || !inputSlot->inputPlayer || index < 0 || index >= static_cast<int>(Actions.size())) return;
    BaseMenu::Confirm();
    pendingAction_ = Actions[static_cast<size_t>(index)].action;
    pendingPlayer_ = inputSlot->inputPlayer;
    SetStatus(MenuServices::Current().Translate("Press the new button for") + " " +
              MenuServices::Current().Translate(Actions[static_cast<size_t>(index)].name));
}

void ControlMappingMenu::Cancel() {
    BaseMenu::Cancel();
    Close();
}

}  // namespace zanvel
