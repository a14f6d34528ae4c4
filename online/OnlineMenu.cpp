/*
 * Runs the lobby menu by swapping its option list to follow the connection and by passing choices
 * on through the links callbacks. Hosting or joining puts up the connecting list, and the
 * per-frame check then moves on to the host, client or offline list once the connection settles. A
 * confirmed row is recognised by its untranslated option text, so the strings in the lists and the
 * ones compared on confirm have to stay the same. An open dialog, the server browser or chat
 * typing holds back the base menu's frame.
 */
#include "online/OnlineMenu.h"

#include <utility>

#include "Song/SongLibrary.h"
#include "StrikeCore/Log.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "menus/ConfirmationMenu.h"
#include "menus/MenuServices.h"
#include "online/ServerDetails.h"
#include "online/ServerListMenu.h"
#include "shell/GameSettings.h"
#include "shell/GlobalVariables.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace zanvel {

using StrikeCore::GameMode;

namespace {

constexpr const char* Red = "FF0000";
constexpr const char* Green = "00FF00";

// With no session the mode reads as Quickplay, so the row shows that and a host's first press on
// it asks for Versus.
GameMode CurrentGameMode() {
    const GameplaySession* session = GameplaySession::Current();
    return session ? session->gameMode : GameMode::Quickplay;
}

}  // namespace

// The selection returns to row 0 because an index from a longer list may not exist in the new one:
// row 2 of the three offline choices has no match in the single connecting row.
void OnlineMenu::SetOptions(const std::vector<std::string>& list) {
    menuStrings = list;
    ComputeWindow();
    SetSelection(0, true);
}

void OnlineMenu::ChatLine(const std::string& key, const std::string& colour) {
    links.addChatLine(MenuServices::Current().Translate(key), colour);
}

void OnlineMenu::StartServer(ZVNet::HostStartInfo info) {
    PickRandomColour();
    // A start that fails leaves the present list up, so the player can choose again; only a start
    // under way shows the connecting row.
    if (!links.host(info)) {
        ChatLine("serverclientnostart", Red);
        return;
    }
    SetOptions(connectingOptions);
}

void OnlineMenu::JoinServer(ZVNet::HostStartInfo info) {
    // The choice made when the browser was opened overrides whatever the caller put in info, and a
    // spectator skips the colour draw.
    info.joinAsSpectator = joinAsSpectator;
    if (!info.joinAsSpectator) PickRandomColour();
    if (!links.join(info)) {
        ChatLine("clientnostart", Red);
        return;
    }
    SetOptions(connectingOptions);
}

void OnlineMenu::PickRandomColour() {
    for (const auto& slot : MenuServices::Current().Seats()) {
        if (!slot || !slot->IsJoined() || !slot->profile) continue;
        if (slot->profile->colorProfileName.CurrentValue() != "Random") continue;
        slot->profile->PickRandomColorProfile();
        return;
    }
}

void OnlineMenu::EnterSongSelect() {
    SongLibrary::ClearRunningSetlist();
    if (GlobalVariables* state = GlobalVariables::instance) {
        state->quickplayChosen = true;
        state->isPractice = false;
        state->isSetlist = true;
    }
    stopMenuMusic();
    gameObject()->SetActive(false);
    if (songSelect) songSelect->SetActive(true);
}

void OnlineMenu::RefreshGameModeRow() {
    MenuServices& services = MenuServices::Current();
    const std::string text = services.Translate("Game Mode") + ": " +
                             services.Translate(CurrentGameMode() != GameMode::Quickplay ? "Versus" : "Quickplay");
    // Rows are matched through the scroll window, since text object i shows option windowTop + i.
    // With the host list unscrolled, "Game Mode" is option 1 and so the second text object is
    // rewritten.
    for (int i = 0; i < visibleRowCount && i < static_cast<int>(textObjects.size()); ++i) {
        const int option = windowTop + i;
        if (option < static_cast<int>(menuStrings.size()) && menuStrings[static_cast<size_t>(option)] == "Game Mode" &&
            textObjects[static_cast<size_t>(i)]) {
            textObjects[static_cast<size_t>(i)]->text = text;
        }
    }
}

void OnlineMenu::RefreshRows() {
    // The base pass has to come first, because the mode label replaces the plain text of its row.
    BaseMenu::RefreshRows();
    RefreshGameModeRow();
}

void OnlineMenu::ShowHostOptions() { SetOptions(serverOptions); }

void OnlineMenu::EnablePlayerInput() { PlayerSlot::SetKeyboardEnabled(true, MenuServices::Current().Seats()); }
void OnlineMenu::DisablePlayerInput() { PlayerSlot::SetKeyboardEnabled(false, MenuServices::Current().Seats()); }

void OnlineMenu::DisconnectConfirmed() { links.leaveSession(); }

void OnlineMenu::OnMenuEnabled() {
    switch (links.connection()) {
        case LobbyConnection::Connected: SetOptions(links.isHost() ? serverOptions : clientOptions); break;
        // Reopened while a start is under way: the choices that start another stay away.
        case LobbyConnection::Connecting: SetOptions(connectingOptions); break;
        case LobbyConnection::Offline: SetOptions(unconnectedOptions); break;
    }
    engine::Cursor::SetVisible(true);
    links.showLobbyPresence();
    BaseMenu::OnMenuEnabled();
    // Said once the menu takes presses, so that a scripted run can wait for it.
    StrikeCore::Log::LogInfo("Online menu open");
}

void OnlineMenu::OnMenuDisabled() {
    // Without the cursor setting the cursor stays visible; it is hidden only when the setting
    // exists and is off.
    engine::Cursor::SetVisible(!GameSettings::enableCursor || GameSettings::enableCursor->GetBoolValue());
    // The menu can close while the chat has the focus, so the keyboard is switched back on here as
    // well.
    EnablePlayerInput();
    BaseMenu::OnMenuDisabled();
}

void OnlineMenu::OnFrame() {
    const LobbyConnection state = links.connection();
    // A host slot of 4 or more belongs to a spectator; slots 0 to 3 do not light the notice.
    if (spectatorHosting) spectatorHosting->SetActive(state == LobbyConnection::Connected && links.hostSlot() > 3);

    const bool dialogShown = confirmMenu && confirmMenu->gameObject()->activeSelf();
    const bool detailsOpen = serverDetails && serverDetails->isActive;
    const bool browserShown = serverBrowser && serverBrowser->gameObject()->activeSelf();
    // TypingChat comes last so that it is skipped while something covers the lobby, and Tab cannot
    // focus the chat behind it. A connection change during that time is picked up on the first
    // frame after the cover closes.
    if (dialogShown || detailsOpen || browserShown || TypingChat()) return;

    if (Showing(connectingOptions)) {
        if (state == LobbyConnection::Connected) {
            SetOptions(links.isHost() ? serverOptions : clientOptions);
        } else if (state == LobbyConnection::Offline) {
            SetOptions(unconnectedOptions);
        }
    }
    // The game ended (left, lost or closed by the server): the choices of an offline lobby.
    if ((Showing(clientOptions) || Showing(serverOptions)) && state == LobbyConnection::Offline) SetOptions(unconnectedOptions);
    BaseMenu::OnFrame();
}

bool OnlineMenu::TypingChat() {
    const bool canType = chatInput && chatInput->gameObject()->activeInHierarchy() && chatInput->interactable;
    if (canType && !chatInput->isFocused() && engine::Input::GetKeyDown(engine::Key::Tab)) chatInput->ActivateInputField();
    // The focus is read after Tab may have given it and before Escape takes it away, so both of
    // those frames count as typing. The frame after Escape still returns true through wasTyping,
    // and the one after that reaches the menu again.
    const bool typing = canType && chatInput->isFocused();
    if (typing && engine::Input::GetKeyDown(engine::Key::Escape)) chatInput->DeactivateInputField();
    // The frame whose key ends the typing (Enter, Escape) is not also a choice in the lobby.
    const bool wasTyping = std::exchange(typing_, typing);
    if (typing && !wasTyping) DisablePlayerInput();
    if (!typing && wasTyping) EnablePlayerInput();
    return typing || wasTyping;
}

void OnlineMenu::AskToDisconnect() {
    if (confirmMenu) {
        confirmMenu->Show("Are you sure you want to disconnect?", "Yes", "No", [this] { DisconnectConfirmed(); });
    }
}

void OnlineMenu::Confirm() {
    // With no selected row the text is empty and matches no branch, so nothing happens.
    const std::string option = SelectedOption().value_or("");
    if (option == "Join Server" || option == "Join as Spectator") {
        joinAsSpectator = option == "Join as Spectator";
        if (serverBrowser) serverBrowser->Open();
    } else if (option == "Create Server") {
        if (serverDetails) serverDetails->StartCreateServer();
    } else if (option == "Start Game") {
        links.sendSceneChange(ZVNet::NetScene::SongList);
        // The press that started the game may still be held, and it must not count again as a new
        // choice.
        BlockInputUntilRelease();
    } else if (option == "Connecting...") {
        ChatLine("alreadyconnecting", Green);
    } else if (option == "Game Mode") {
        // Clients see this row too, but for them the press does nothing.
        if (links.isHost()) links.sendGameMode(CurrentGameMode() == GameMode::Quickplay ? GameMode::Versus : GameMode::Quickplay);
    } else if (option == "Leave") {
        // Leaving by this row asks to come back to the online menu, while Cancel clears the same
        // flag before putting the same question.
        if (GlobalVariables::instance) GlobalVariables::instance->returnToOnlineMenu = true;
        AskToDisconnect();
    }
}

void OnlineMenu::Cancel() {
    switch (links.connection()) {
        // The base cancel is not run while connected, so backing out waits for the answer to the
        // dialog.
        case LobbyConnection::Connected:
            if (GlobalVariables::instance) GlobalVariables::instance->returnToOnlineMenu = false;
            AskToDisconnect();
            break;
        case LobbyConnection::Connecting:
            ChatLine("Connecting", Green);
            BaseMenu::Cancel();
            break;
        case LobbyConnection::Offline:
            SetMenuActive(true, false);
            if (mainMenu) mainMenu->SetActive(true);
            BaseMenu::Cancel();
            break;
    }
}

}  // namespace zanvel
