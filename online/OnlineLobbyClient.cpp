/*
 * Joins the lobby menu to the online client through two sets of callbacks that Link fills in.
 * Calls from the menu go through its links, which look up the manager or client at the moment of
 * the call and otherwise give an offline answer or do nothing. Calls from the client arrive
 * through SceneOnlineBridge::lobby at a component in the scene, which redraws the panels, the mode
 * row and the players' line. That component empties the hooks when it is destroyed, since they
 * hold a raw pointer to it.
 */
#include "online/OnlineLobbyClient.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "gameplay/PlayerSlot.h"
#include "menus/MenuServices.h"
#include "menus/settings/PlayerProfileMenu.h"
#include "online/ChatLog.h"
#include "online/NetGameClient.h"
#include "online/OnlineMenu.h"
#include "online/SceneOnlineBridge.h"
#include "online/ZVNetManager.h"
#include "services/DiscordController.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

// Looked up for each call instead of being kept, because the client can be destroyed while the
// lobby stays. Null without a manager, so callers test the result.
NetGameClient* Client() { return ZVNetManager::Instance ? ZVNetManager::Instance->Client() : nullptr; }

}  // namespace

void OnlineLobbyClient::Link(OnlineMenu& menu, engine::GameObject& owner) {
    OnlineLobbyLinks& links = menu.links;
    links.connection = [] {
        const ZVNetManager* manager = ZVNetManager::Instance;
        if (!manager || manager->IsOffline()) return LobbyConnection::Offline;
        return manager->IsConnected() ? LobbyConnection::Connected : LobbyConnection::Connecting;
    };
    links.isHost = [] { return ZVNetManager::Instance && ZVNetManager::Instance->IsHost(); };
    // Without a client this reads as seat 0, which is also a real seat; the connection link tells
    // the two cases apart.
    links.hostSlot = [] { return Client() ? Client()->HostSlot : 0; };
    links.host = [](const ZVNet::HostStartInfo& info) { return ZVNetManager::Instance && ZVNetManager::Instance->Host(info); };
    links.join = [](const ZVNet::HostStartInfo& info) { return ZVNetManager::Instance && ZVNetManager::Instance->Join(info); };
    links.sendSceneChange = [](ZVNet::NetScene scene) {
        if (NetGameClient* client = Client()) client->SendSceneChange(scene);
    };
    links.sendGameMode = [](StrikeCore::GameMode mode) {
        if (NetGameClient* client = Client()) client->SendGameMode(mode);
    };
    links.leaveSession = [] {
        if (NetGameClient* client = Client()) client->LeaveSession();
        // Dropped here rather than at the next update, so the lobby shows the offline choices at once.
        if (ZVNetManager::Instance) ZVNetManager::Instance->Shutdown();
    };
    links.addChatLine = [](const std::string& text, const std::string& colour) {
        SceneOnlineBridge::SharedChat().AddSystemMessage(text, colour, false);
    };
    links.showLobbyPresence = [] {
        const ZVNetManager* manager = ZVNetManager::Instance;
        if (DiscordController::instance) DiscordController::instance->ShowOnlineLobby(manager && manager->IsConnected());
    };

    auto* self = owner.AddComponent<OnlineLobbyClient>();
    // Set before the hooks are assigned, because the song select and host options hooks follow
    // this pointer without testing it.
    self->menu = &menu;
    SceneOnlineBridge::lobby = {
        .enterSongSelect = [self] { self->menu->EnterSongSelect(); },
        .showHostOptions = [self] { self->menu->ShowHostOptions(); },
        .refresh = [self] { self->Refresh(); },
        // The panels show the seats' own profiles, so every change of seats is one refresh.
        .setSlotText = [self](int, std::string_view, bool) { self->FollowSeats(); },
        .resetOtherSlots = [self](int) { self->FollowSeats(); },
        .swapProfilePanels = [self](int, int) { self->FollowSeats(); },
    };
}

void OnlineLobbyClient::OnDestroy() { SceneOnlineBridge::lobby = {}; }

void OnlineLobbyClient::FollowSeats() {
    for (PlayerProfileMenu* panel : engine::Object::FindObjectsOfType<PlayerProfileMenu>()) panel->FollowSeat();
    Refresh();
}

std::string OnlineLobbyClient::PlayersLine() const {
    const NetGameClient* client = Client();
    const auto& seats = MenuServices::Current().Seats();
    std::string line;
    // Bounded by the four latency entries as well as by the seats, because i indexes both.
    for (std::size_t i = 0; i < std::min<std::size_t>(4, seats.size()); ++i) {
        if (!seats[i] || !seats[i]->IsJoined() || !seats[i]->profile) continue;
        if (!line.empty()) line += "    ";
        line += seats[i]->profile->playerName.CurrentValueNoTags();
        if (!client || static_cast<int>(i) == client->LocalSlot) continue;
        // A latency of 0 or less adds no number. With the local player in seat 0 and a peer in
        // seat 1 at 42, the line is the first name, four spaces, the second name and " (42 ms)".
        if (const int latency = client->GetPeerLatencies()[i]; latency > 0) line += " (" + std::to_string(latency) + " ms)";
    }
    return line;
}

void OnlineLobbyClient::Refresh() {
    if (!menu) return;
    menu->RefreshGameModeRow();
    if (menu->latencyText) menu->latencyText->text = PlayersLine();
}

}  // namespace zanvel
