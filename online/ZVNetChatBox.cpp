/*
 * Joins an input field and a text box to the shared chat log. A submitted line is stripped of tags
 * and handed to the client when connected; it is not added to the log here. Each frame the panel
 * compares the log's version with the one it last drew and redraws only on a difference, so a
 * change to the log must change its version to be seen.
 */
#include "online/ZVNetChatBox.h"

#include <string>
#include <utility>

#include "StrikeCore/StringUtils.h"
#include "engine/GameObject.h"
#include "gameplay/PlayerSlot.h"
#include "online/ChatLog.h"
#include "online/NetGameClient.h"
#include "online/SceneOnlineBridge.h"
#include "online/ZVNetManager.h"
#include "shell/GlobalVariables.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

bool Connected() { return ZVNetManager::Instance && ZVNetManager::Instance->IsConnected(); }
bool Spectating() { return NetGameClient::Instance && NetGameClient::Instance->IsSpectator(); }

}  // namespace

ChatLog& ZVNetChatBox::Log() { return SceneOnlineBridge::SharedChat(); }

bool ZVNetChatBox::SubmitLine(std::string_view line, bool connected,
                              const std::function<void(std::string_view)>& send) {
    if (!connected || line.empty()) return false;
    // Stripped before the second empty check, so a line of nothing but tags is not sent.
    const std::string plain = StrikeCore::StringUtils::StripTags(line);
    if (plain.empty()) return false;
    send(plain);
    return true;
}

void ZVNetChatBox::Awake() {
    if (chatInput) submitToken_ = chatInput->onSubmit.Add([this](const std::string& line) { SubmitChat(line); });
}

void ZVNetChatBox::OnDestroy() {
    // The handler captures this component, so it must leave the field's event before the component
    // is gone.
    if (chatInput) {
        chatInput->onSubmit.Remove(submitToken_);
        chatInput->DeactivateInputField();
    }
}

void ZVNetChatBox::SubmitChat(const std::string& line) {
    // The field hands over its own text: it is kept before the field is emptied.
    const std::string typed = line;
    if (chatInput) chatInput->SetTextWithoutNotify("");
    const bool sent = SubmitLine(typed, Connected(), [](std::string_view plain) {
        if (NetGameClient::Instance) NetGameClient::Instance->SendChat(plain);
    });
    if (sent && chatInput) chatInput->ActivateInputField();
}

void ZVNetChatBox::OnEnable() {
    // The log is shared, so the welcome is added only by a panel that finds it empty.
    if (Log().Lines().empty()) Log().AddSystemMessage("netwelcome", ChatLog::infoColour, true);
    ShowInput(Connected() && !Spectating());
    // The largest value stands for "nothing drawn yet", so the next Update redraws even if the log
    // has not changed.
    drawnVersion_ = ~std::uint64_t{0};
}

void ZVNetChatBox::ShowInput(bool shown) {
    if (!chatInput) return;
    chatInput->interactable = shown;
    chatInput->gameObject()->SetActive(shown);
}

void ZVNetChatBox::Update() {
    // The connection may come after the panel was enabled. This only turns the input on, and
    // interactable doubles as the sign that it is on.
    if (chatInput && !chatInput->interactable && Connected() && !Spectating()) ShowInput(true);
    if (drawnVersion_ == Log().Version()) return;
    drawnVersion_ = Log().Version();
    if (text) {
        // Without the last line's newline, so the newest line sits on the bottom edge of the box.
        std::string shown = Log().Text();
        if (!shown.empty() && shown.back() == '\n') shown.pop_back();
        text->text = std::move(shown);
    }
    // Zero is the bottom. This runs only when the log has changed, so the player can scroll back
    // between messages.
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(0.0f);
}

void ZVNetChatBox::OnDisable() {
    // The lobby turns the keyboard off as a controller while its text fields have the focus.
    if (GlobalVariables::instance) PlayerSlot::SetKeyboardEnabled(true, GlobalVariables::instance->playerSlots);
}

}  // namespace zanvel
