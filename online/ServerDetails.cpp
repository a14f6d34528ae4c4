/*
 * Runs one dialog in several modes, where the state decides which controls are interactable, and
 * that flag then drives validation, row layout and focus alike. Opening stores the state first and
 * activates the object, which fills the fields, lays out the rows, places the focus and validates.
 * Edits validate again through the callbacks added in Awake. Keyboard, clicks and local
 * controllers all meet in the same focus index and the same confirm path. Confirming copies the
 * input into a HostStartInfo, closes the dialog, and only then hands the request to the online
 * menu.
 */
#include "online/ServerDetails.h"

#include <algorithm>

#include "StrikeCore/Log.h"
#include "StrikeCore/Settings.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "input/InputActions.h"
#include "input/InputPlayer.h"
#include "menus/MenuServices.h"
#include "menus/MenuSkin.h"
#include "online/OnlineMenu.h"
#include "online/ServerDetailsValidation.h"
#include "shell/GameSettings.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"
#include "ui/UIInput.h"

namespace zanvel {

namespace A = engine::InputAction;
using engine::ui::InputField;

namespace {

// Null controls are accepted here and in the helpers below, so a layout may leave parts out.
void SetContentType(InputField* field, bool clear) {
    if (field) field->contentType = clear ? InputField::ContentType::Standard : InputField::ContentType::Password;
}

// Doubles as the test for whether the current state uses a control: a disabled field raises no
// warning and takes no focus.
bool Interactive(const engine::ui::Selectable* control) { return control && control->interactable; }

// Returns a reference, so a missing field needs a string that outlives the call; the static one
// makes it read as empty.
const std::string& TextOf(const InputField* field) {
    static const std::string none;
    return field ? field->text() : none;
}

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }

// Where a control stands in the dialog: rows carry their controls, buttons stand on the dialog itself.
glm::vec2 PositionInDialog(const engine::ui::Selectable* control, const engine::Transform* dialog) {
    // Sums the anchored positions from the control up to the dialog, leaving the dialog's own out.
    // A field at (40, 0) in a row at (0, -60) stands at (40, -60); a button directly on the dialog
    // gives just its own position.
    glm::vec2 position{0};
    for (const engine::Transform* t = control->transform(); t && t != dialog; t = t->parent()) {
        if (const auto* rect = t->gameObject()->GetComponent<engine::ui::RectTransform>()) position += rect->anchoredPosition;
    }
    return position;
}

}  // namespace

void ServerDetails::Awake() {
    for (InputField* field : {servername, serveraddress, serverpassword, serverport}) {
        if (!field) continue;
        // Runs on edits only. Text set with SetTextWithoutNotify skips it, which is why OnEnable
        // validates by itself.
        field->onValueChanged.Add([this](const std::string&) { ValidateInputFields(); });
        field->onSubmit.Add([this](const std::string&) { OnConfirm(); });
    }
    if (servername) servername->characterLimit = MaxServerNameLength;
    if (serverport) {
        // Five digits hold the highest port, 65535, but also 99999, so the text still has to pass
        // ParsePort.
        serverport->characterLimit = 5;
        serverport->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t { return c >= U'0' && c <= U'9' ? c : 0; };
    }
    if (addressToggle) addressToggle->onValueChanged.Add([this](bool value) { ToggleAddress(value); });
    if (passwordToggle) passwordToggle->onValueChanged.Add([this](bool value) { TogglePassword(value); });
    if (confirmButton) confirmButton->onClick.Add([this] { OnConfirm(); });
    if (cancelButton) cancelButton->onClick.Add([this] { Close(); });
}

// The state must be stored before the object is activated, because activation runs OnEnable, which
// sets up the fields from it.
void ServerDetails::Open(State newState) {
    state = newState;
    if (gameObject()->activeSelf()) {
        OnEnable();  // already open: set up again for the new state
    } else {
        gameObject()->SetActive(true);
    }
}

void ServerDetails::StartCreateServer() { Open(State::CreatingServer); }
void ServerDetails::StartJoin() { Open(State::JoinNewServer); }
void ServerDetails::StartJoin(const ZVNet::DiscoveredServer& server) {
    // Stored before opening, since the setup copies the name and port from it. It stays set
    // afterwards, but only the JoinFromBrowser state reads it.
    serverToJoin = server;
    Open(State::JoinFromBrowser);
}

// May run again without an OnDisable in between, when Open is called on an open dialog, so each
// step here has to be repeatable. Validation comes last because it judges the texts and enabled
// fields that the setup leaves.
void ServerDetails::OnEnable() {
    PlayerSlot::SetKeyboardEnabled(false, MenuServices::Current().Seats());
    isActive = true;
    openedFrame_ = engine::Time::frameCount();
    SetUpInputFields();
    ValidateInputFields();
}

void ServerDetails::OnDisable() {
    // Typing focus is dropped only if one of this dialog's fields holds it; a field elsewhere
    // keeps its focus.
    if (InputField* focused = engine::ui::UIInput::focusedField();
        focused && (focused == servername || focused == serveraddress || focused == serverpassword || focused == serverport)) {
        engine::ui::UIInput::Focus(nullptr);
    }
    PlayerSlot::SetKeyboardEnabled(true, MenuServices::Current().Seats());
    isActive = false;
}

void ServerDetails::SetUpInputFields() {
    // Everything is disabled and reset first, so nothing from an earlier state carries over; the
    // switch below then enables what the new state needs.
    for (engine::ui::Selectable* control : std::initializer_list<engine::ui::Selectable*>{
             servername, serveraddress, serverpassword, serverport, addressToggle, passwordToggle}) {
        if (control) control->interactable = false;
    }
    if (addressToggle) addressToggle->SetIsOnWithoutNotify(false);
    if (passwordToggle) passwordToggle->SetIsOnWithoutNotify(false);
    if (serverpassword) serverpassword->SetTextWithoutNotify("");
    if (servername) servername->SetTextWithoutNotify("");
    if (serverport) serverport->SetTextWithoutNotify(DefaultPort);
    if (serveraddress) serveraddress->SetTextWithoutNotify(AddressPlaceholder);
    // The toggles were reset without notifying, so their handlers did not run. Without these two
    // calls, text last shown in clear would still be in clear on the next opening.
    SetContentType(serverpassword, false);
    SetContentType(serveraddress, false);
    Show(addressWarning, false);
    Show(portWarning, false);
    Show(nameWarning, false);

    auto enable = [](std::initializer_list<engine::ui::Selectable*> controls) {
        for (engine::ui::Selectable* control : controls) {
            if (control) control->interactable = true;
        }
    };
    const char* title = "";
    switch (state) {
        case State::JoinNewServer:
            // Clears the placeholder, which would otherwise be read as the typed address.
            if (serveraddress) serveraddress->SetTextWithoutNotify("");
            enable({serverport, serveraddress, serverpassword, addressToggle, passwordToggle});
            Show(addressWarning, true);
            title = "Join Server";
            break;
        case State::JoinFromBrowser:
            // Name and port are filled in for reading only. They stay disabled, so validation
            // raises no warning for them.
            enable({serverpassword, passwordToggle});
            if (serverToJoin && servername) servername->SetTextWithoutNotify(serverToJoin->serverName);
            if (serverToJoin && serverport) serverport->SetTextWithoutNotify(std::to_string(serverToJoin->endPoint.port));
            title = "Enter Password";
            break;
        case State::CreatingServer:
            // The last server's name and port are offered again; its password never is.
            if (servername && GameSettings::hostedServerName)
                servername->SetTextWithoutNotify(GameSettings::hostedServerName->CurrentValue());
            if (serverport && GameSettings::hostedServerPort)
                serverport->SetTextWithoutNotify(std::to_string(GameSettings::hostedServerPort->CurrentValue()));
            enable({servername, serverport, serverpassword, passwordToggle});
            Show(nameWarning, true);
            title = "Create Server";
            break;
        // Enables no field and leaves the title text empty.
        case State::EditingServer: break;
    }
    if (titleText) titleText->text = MenuServices::Current().Translate(title);
    // Must follow the enabling above, which decides the rows shown, and come before the focus,
    // since FocusOrder skips controls in inactive rows.
    LayOutRows();
    focusIndex_ = 0;
    FocusOn(Focused());
}

// The warning objects hold the result: each is set from its field, then all three are read back
// for the return value.
bool ServerDetails::ValidateInputFields() {
    const auto joinAddress = ParseJoinAddress(TextOf(serveraddress));
    Show(addressWarning, Interactive(serveraddress) && !joinAddress);
    // An empty port, one that is no number and port 0 alike: nothing could be hosted or joined there.
    // An address that carries its own port needs none here.
    const bool addressHasPort = Interactive(serveraddress) && joinAddress && joinAddress->port;
    Show(portWarning, Interactive(serverport) && !addressHasPort && !ParsePort(TextOf(serverport)));
    Show(nameWarning, Interactive(servername) && TextOf(servername).empty());
    return !Shown(addressWarning) && !Shown(portWarning) && !Shown(nameWarning);
}

void ServerDetails::ToggleAddress(bool value) { SetContentType(serveraddress, value); }
void ServerDetails::TogglePassword(bool value) { SetContentType(serverpassword, value); }

void ServerDetails::OnConfirm() {
    // Closing clears isActive through OnDisable, so a further submit after that does nothing.
    if (!isActive) return;
    if (!ValidateInputFields()) {
        FocusOn(Focused());  // submitting took the typing away from the field
        return;
    }
    // Parsed only when joining by address. In the other states the field holds the placeholder,
    // which must not supply a host or port.
    const auto joinAddress = state == State::JoinNewServer ? ParseJoinAddress(TextOf(serveraddress)) : std::nullopt;
    // A port within the address wins over the port field: with 5000 in the address and 14242 in
    // the field, 5000 is used.
    const auto port = joinAddress && joinAddress->port ? joinAddress->port : ParsePort(TextOf(serverport));
    // Still needed after validation, which looks at the port field only while it is interactive.
    // The dialog stays open in this case.
    if (!port) {
        StrikeCore::Log::LogFormatError("Unable to read the port \"{0}\"", TextOf(serverport));
        return;
    }
    ZVNet::HostStartInfo info;
    info.serverName = TextOf(servername);
    info.password = TextOf(serverpassword);
    info.port = *port;
    // The switch below works on copies taken before Close, so it does not depend on the dialog's
    // members once the dialog has shut.
    const State confirmed = state;
    const std::optional<ZVNet::DiscoveredServer> picked = serverToJoin;
    const std::string address = joinAddress ? joinAddress->host : TextOf(serveraddress);
    Close();
    if (!onlineMenu) return;
    switch (confirmed) {
        case State::JoinNewServer:
            // Saved for the browser, which asks every saved server; an entry already saved is kept once.
            if (GameSettings::servers) {
                // Saved together with the port actually used, and before the join starts, so
                // saving does not wait on its outcome.
                GameSettings::servers->AddValue(ZVNet::JoinHostAndPort(address, *port));
                commitSettings ? commitSettings() : StrikeCore::Settings::Commit(false);
            }
            info.address = address;
            onlineMenu->JoinServer(info);
            break;
        case State::JoinFromBrowser:
            // A picked server is passed on by its discovered endpoint; the address is left unset.
            if (picked) info.endPoint = picked->endPoint;
            onlineMenu->JoinServer(info);
            break;
        case State::CreatingServer:
            // Name and port are remembered as a pair: if either setting is absent, neither is
            // written.
            if (GameSettings::hostedServerName && GameSettings::hostedServerPort) {
                GameSettings::hostedServerName->SetCurrentValue(info.serverName);
                GameSettings::hostedServerPort->SetCurrentValue(info.port);
                commitSettings ? commitSettings() : StrikeCore::Settings::Commit(false);
            }
            // The IPv4 wildcard address, which stands for all local interfaces rather than a
            // single one.
            info.address = "0.0.0.0";
            onlineMenu->StartServer(info);
            break;
        case State::EditingServer: break;
    }
}

void ServerDetails::Close() {
    // Deactivating runs OnDisable, which gives the keyboard back to the player slots.
    gameObject()->SetActive(false);
    // The press that closed the dialog must not act on the lobby too.
    if (onlineMenu) onlineMenu->BlockInputUntilRelease();
}

// Built anew on each call, because the usable controls change with the state. focusIndex_ is a
// position in this list, so it has meaning only against the current one.
std::vector<engine::ui::Selectable*> ServerDetails::FocusOrder() const {
    std::vector<engine::ui::Selectable*> order;
    for (engine::ui::Selectable* control : std::initializer_list<engine::ui::Selectable*>{
             servername, serveraddress, addressToggle, serverport, serverpassword, passwordToggle, confirmButton, cancelButton}) {
        if (Interactive(control) && control->gameObject()->activeInHierarchy()) order.push_back(control);
    }
    return order;
}

engine::ui::Selectable* ServerDetails::Focused() const {
    const auto order = FocusOrder();
    if (order.empty()) return nullptr;
    // The clamp covers an index left from a longer list: 6 in a list of five gives the last
    // control, 4.
    return order[static_cast<size_t>(std::clamp(focusIndex_, 0, static_cast<int>(order.size()) - 1))];
}

void ServerDetails::MoveFocus(int step) {
    const auto order = FocusOrder();
    if (order.empty()) return;
    const int count = static_cast<int>(order.size());
    // Adding count before the second remainder is needed because C++ keeps the sign. With five
    // controls, stepping up from 0 gives -1 % 5 = -1, then 4, so the focus wraps to the last.
    focusIndex_ = ((std::clamp(focusIndex_, 0, count - 1) + step) % count + count) % count;
    FocusOn(order[static_cast<size_t>(focusIndex_)]);
    MenuServices::Current().PlaySound(step < 0 ? SoundEffectId::UIScrollUp : SoundEffectId::UIScrollDown);
}

// Moves the typing, the marker and the button colours, but not focusIndex_, which callers set
// beforehand. For a toggle, a button or null the cast gives null, which takes the typing away from
// the previous field.
void ServerDetails::FocusOn(engine::ui::Selectable* control) {
    auto* field = dynamic_cast<InputField*>(control);
    engine::ui::UIInput::Focus(field);
    if (field) field->SetCaretPosition(static_cast<int>(field->text().size()));
    if (focusMarker) {
        focusMarker->gameObject()->SetActive(control != nullptr);
        if (control) {
            const glm::vec2 at = PositionInDialog(control, transform());
            const float halfWidth = control->rectTransform() ? control->rectTransform()->sizeDelta.x / 2 : 0;
            // Places the marker 16 units left of the control's left edge, taking its position as
            // its centre: at x 100 with width 200, the marker goes to -16.
            focusMarker->anchoredPosition = {at.x - halfWidth - 16, at.y};
        }
    }
    if (confirmButton && cancelButton) {
        // Both buttons are coloured every time, so the one that loses the focus returns to its
        // plain look.
        for (engine::ui::Button* button : {confirmButton, cancelButton}) {
            const bool focused = button == control;
            if (auto* image = button->gameObject()->GetComponent<engine::ui::Image>()) {
                image->color = focused ? MenuSkin::SelectedBar : engine::Color{0.22f, 0.24f, 0.30f, 1.0f};
            }
            for (engine::ui::Text* label : button->gameObject()->GetComponentsInChildren<engine::ui::Text>()) {
                label->color = focused ? MenuSkin::SelectedText : MenuSkin::Text;
            }
        }
    }
}

void ServerDetails::ActivateFocused() {
    engine::ui::Selectable* control = Focused();
    if (auto* toggle = dynamic_cast<engine::ui::Toggle*>(control)) {
        // Unlike the reset in SetUpInputFields, this notifies, so the handler switches the field
        // between masked and clear.
        toggle->SetIsOn(!toggle->isOn());
    } else if (auto* button = dynamic_cast<engine::ui::Button*>(control)) {
        button->OnClick();
    } else {
        // Reached for a field, and also when nothing can take the focus.
        OnConfirm();
    }
}

void ServerDetails::LayOutRows() {
    // Only rows with something to type or to read stand in the dialog, from the top down.
    const bool browsing = state == State::JoinFromBrowser;
    const std::pair<engine::GameObject*, bool> rows[] = {
        {nameRow, Interactive(servername) || browsing},
        {addressRow, Interactive(serveraddress)},
        {portRow, Interactive(serverport) || browsing},
        {passwordRow, Interactive(serverpassword)},
    };
    // A hidden row takes no space. With rowTop 100 and rowPitch 50, creating a server puts the
    // name at 100, the port at 50 and the password at 0, with no gap for the address.
    float y = rowTop;
    for (const auto& [row, shown] : rows) {
        if (!row) continue;
        row->SetActive(shown);
        if (!shown) continue;
        if (auto* rect = row->GetComponent<engine::ui::RectTransform>()) rect->anchoredPosition.y = y;
        y -= rowPitch;
    }
    for (InputField* field : {servername, serveraddress, serverpassword, serverport}) {
        // Fields that are shown but cannot be edited, such as a picked server's name, get the tip
        // colour.
        if (field && field->textComponent) field->textComponent->color = Interactive(field) ? MenuSkin::Text : MenuSkin::Tip;
    }
}

void ServerDetails::ReadControllers() {
    for (const auto& slot : MenuServices::Current().Seats()) {
        // Only joined local players with an input device steer the dialog; a remote player's slot
        // is passed over.
        if (!slot || !slot->IsJoined() || slot->IsRemotePlayer() || !slot->inputPlayer) continue;
        const engine::InputPlayer& input = *slot->inputPlayer;
        // Tested before green, so a player pressing both in one frame closes the dialog instead of
        // confirming.
        if (input.GetButtonDown(A::Red)) {
            MenuServices::Current().PlaySound(SoundEffectId::UICancel);
            Close();
            return;
        }
        if (input.GetButtonDown(A::Green)) {
            ActivateFocused();
            // Stops at the first press: the dialog may have closed by now, and a second player's
            // green in the same frame would flip a toggle straight back.
            return;
        }
        if (input.GetButtonDown(A::MenuUp)) MoveFocus(-1);
        if (input.GetButtonDown(A::MenuDown)) MoveFocus(1);
    }
}

void ServerDetails::Update() {
    if (engine::Time::frameCount() == openedFrame_) return;
    // A click on a field moves the focus there.
    if (InputField* clicked = engine::ui::UIInput::focusedField(); clicked && clicked != Focused()) {
        const auto order = FocusOrder();
        // A focused field outside the current order is ignored and the index stays as it was.
        if (const auto it = std::find(order.begin(), order.end(), clicked); it != order.end()) {
            focusIndex_ = static_cast<int>(it - order.begin());
            FocusOn(clicked);
        }
    }
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::Escape)) {
        MenuServices::Current().PlaySound(SoundEffectId::UICancel);
        Close();
        return;
    }
    const bool shift = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    if (Input::GetKeyDown(Key::Tab)) MoveFocus(shift ? -1 : 1);
    if (Input::GetKeyDown(Key::Up)) MoveFocus(-1);
    if (Input::GetKeyDown(Key::Down)) MoveFocus(1);
    // Return in a field submits it; on a toggle or a button it presses that.
    if ((Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter)) && !dynamic_cast<InputField*>(Focused())) {
        ActivateFocused();
        // The button may have closed the dialog, and controller presses of this frame must then
        // not reach it.
        if (!isActive) return;
    }
    ReadControllers();
}

}  // namespace zanvel
