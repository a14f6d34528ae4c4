/*
 * Shows the servers a discovery object finds and lets the player sort, refresh and join them. Each
 * opening makes a fresh discovery and starts a timed search; each frame polls it and lays the rows
 * out again when the number of servers has changed. There is no second list: sorting reorders the
 * discovery's own vector, and the window top plus the cursor row index into it. The shown count is
 * the last one laid out, so it can differ from the vector's size for a moment.
 */
#include "online/ServerListMenu.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "Song/LibraryCulture.h"
#include "StrikeCore/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "menus/Marquees.h"
#include "menus/MenuServices.h"
#include "menus/MenuSkin.h"
#include "online/OnlineMenu.h"
#include "online/ServerDetails.h"
#include "shell/GameSettings.h"
#include "shell/GlobalVariables.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

using ZVNet::DiscoveredServer;

namespace {

glm::quat AboutScreenAxis(float radians) { return glm::angleAxis(radians, glm::vec3(0, 0, 1)); }

}  // namespace

void ServerListMenu::OnFirstFrame() {
    MenuServices& services = MenuServices::Current();
    versusText = services.Translate("Versus");
    quickplayText = services.Translate("Quickplay");
    BaseMenu::OnFirstFrame();
}

void ServerListMenu::Open() { gameObject()->SetActive(true); }

// Without a discovery the empty member stands in, so callers can always bind a reference. It must
// not be kept across OnMenuEnabled, which replaces the discovery.
std::vector<DiscoveredServer>& ServerListMenu::Servers() { return discovery ? discovery->DiscoveredServers() : none_; }

void ServerListMenu::OnMenuEnabled() {
    discovery = makeDiscovery ? makeDiscovery() : std::make_unique<ZVNet::ServerDiscovery>();
    discovery->searchLocalNetwork = !GameSettings::lanDiscovery || GameSettings::lanDiscovery->GetBoolValue();
    std::vector<std::string> manual = onlineServers ? onlineServers()
                                      : GlobalVariables::instance ? GlobalVariables::instance->onlineServerList
                                                                  : std::vector<std::string>{};
    const std::vector<std::string> saved = savedServers ? savedServers()
                                           : GameSettings::servers ? GameSettings::servers->CurrentValue()
                                                                   : std::vector<std::string>{};
    manual.insert(manual.end(), saved.begin(), saved.end());
    discovery->AddManualServers(manual);
    // The servers check the built-in version file's text, so the browser asks with the same.
    discovery->Start(versionString                ? versionString()
                     : GlobalVariables::instance ? GlobalVariables::instance->versionText
                                                 : std::string());
    if (thisSelection) thisSelection->gameObject()->SetActive(false);
    BaseMenu::OnMenuEnabled();
    Reset();
}

void ServerListMenu::OnMenuDisabled() {
    BaseMenu::OnMenuDisabled();
    if (discovery) discovery->Stop();
    menuShown = false;
    // A stopped routine never reaches its closing lines, so the handle and the flag it would clear
    // are cleared here.
    if (refreshRoutine) StopRoutine(refreshRoutine);
    refreshRoutine = {};
    refreshing = false;
}

// Starts the browser over: no sort key, cursor on the first row and a new search. With shownCount
// at 0 the RefreshRows call hides the rows at once, even while the discovery still holds the old
// servers.
void ServerListMenu::Reset() {
    shownCount = 0;
    reversed = false;
    windowTop = cursorRow = maxWindowTop = visibleRowCount = 0;
    // None is -1 and must not be used as an index into the icons.
    if (sortKey != ServerSortKey::None) {
        if (engine::ui::Image* icon = sortOrderIcons[static_cast<size_t>(sortKey)]) icon->gameObject()->SetActive(false);
        sortKey = ServerSortKey::None;
    }
    RefreshRows();
    if (refreshRoutine) StopRoutine(refreshRoutine);
    refreshRoutine = StartRoutine(RefreshRoutine());
}

// With the defaults, requests go out at about 0, 2 and 4 seconds and the search ends at 6. The
// wait also follows the last request, which gives late answers time before the list is called
// empty. The waits run in real time, so the game's time scale does not stretch them.
engine::Routine ServerListMenu::RefreshRoutine() {
    refreshing = true;
    int tries = 0;
    if (discovery) discovery->ClearDiscovered();
    if (loadIcon) loadIcon->SetActive(true);
    if (statusText) statusText->text.clear();
    while (tries < maxBroadcastTries) {
        ++tries;
        if (discovery) discovery->SendBroadcasts();
        co_await engine::WaitForSecondsRealtime{broadcastRetryTime};
    }
    if (loadIcon) loadIcon->SetActive(false);
    refreshing = false;
    refreshRoutine = {};
    if (Servers().empty() && statusText) statusText->text = MenuServices::Current().Translate("noserversfound");
}

void ServerListMenu::OnFrame() {
    // Answers keep arriving while the browser is open, also after the last request went out.
    if (discovery) discovery->PollEvents();
    // Polling comes first, so that an answer can show in the frame it is read. Only a changed
    // count triggers this, not changed details of a server already listed.
    if (static_cast<int>(Servers().size()) != shownCount) LayOutRows();
    if (loadIcon && loadIcon->activeSelf()) {
        engine::Transform* t = loadIcon->transform();
        // Five radians a second, about 1.26 seconds a turn, in unscaled time so that the icon
        // turns even when game time stands still.
        t->SetLocalRotation(t->localRotation() * AboutScreenAxis(-engine::Time::unscaledDeltaTime() * 5.0f));
    }
    BaseMenu::OnFrame();
}

void ServerListMenu::LayOutRows() {
    shownCount = static_cast<int>(Servers().size());
    // Said whenever the list grows or shrinks, so that a scripted run can wait for a server to show.
    StrikeCore::Log::LogInfo("Servers listed in the browser: " + std::to_string(shownCount));
    // With 10 row objects, 13 servers give 10 visible rows and a largest window top of 3; 4
    // servers give 4 rows and 0.
    visibleRowCount = std::max(0, std::min(static_cast<int>(itemObjects.size()), shownCount));
    maxWindowTop = std::max(0, shownCount - visibleRowCount);
    if (thisSelection) thisSelection->gameObject()->SetActive(shownCount > 0);
    if (shownCount > 0 && statusText) statusText->text.clear();
    RefreshRows();
}

void ServerListMenu::RefreshRows() {
    if (shownCount == 0) windowTop = cursorRow = 0;
    // The marker moves down one spacing a row: with the default 250 and 50, cursor row 2 puts it
    // at 150.
    if (thisSelection) thisSelection->anchoredPosition.y = selectionTop - rowSpacing * static_cast<float>(cursorRow);
    const auto& servers = Servers();
    for (size_t i = 0; i < itemObjects.size(); ++i) {
        const ItemRow& row = itemObjects[i];
        const size_t index = static_cast<size_t>(windowTop) + i;
        // Both bounds are needed: shownCount is 0 right after a reset though old servers may
        // remain, and the vector's size guards the access if it shrank since the last layout.
        const bool shown = index < static_cast<size_t>(shownCount) && index < servers.size();
        if (row.object) row.object->SetActive(shown);
        if (!shown) continue;
        const DiscoveredServer& server = servers[index];
        const bool selected = static_cast<int>(i) == cursorRow;
        const engine::Color colour = selected ? MenuSkin::SelectedText : MenuSkin::Text;
        if (row.name) {
            row.name->SetTextWithColor(server.serverName, colour, selected);
        }
        if (row.gameMode) row.gameMode->text = server.gameMode == StrikeCore::GameMode::Quickplay ? quickplayText : versusText;
        if (row.players) row.players->text = std::to_string(server.playerCount) + "/" + std::to_string(server.maxPlayers);
        if (row.spectators) row.spectators->text = std::to_string(server.spectatorCount) + "/" + std::to_string(server.maxSpectators);
        if (row.passwordMark) row.passwordMark->gameObject()->SetActive(server.hasPassword);
        if (row.joinableMark) row.joinableMark->gameObject()->SetActive(server.accepting);
        for (engine::ui::Text* text : {row.players, row.spectators, row.gameMode}) {
            if (text) text->color = colour;
        }
        for (engine::ui::Image* mark : {row.passwordMark, row.joinableMark}) {
            if (mark) mark->color = colour;
        }
    }
}

// Sorts by a new key, or turns the list round when the key is the current one. The cursor keeps
// its row, so another server may be selected afterwards.
void ServerListMenu::ApplySort(ServerSortKey key,
                               const std::function<bool(const DiscoveredServer&, const DiscoveredServer&)>& less) {
    auto& servers = Servers();
    if (key == sortKey) {
        reversed = true;
        // Reversing what is there instead of sorting again also turns round the order of servers
        // alike in the key.
        std::reverse(servers.begin(), servers.end());
    } else {
        reversed = false;
        if (sortKey != ServerSortKey::None) {
            if (engine::ui::Image* old = sortOrderIcons[static_cast<size_t>(sortKey)]) old->gameObject()->SetActive(false);
        }
        sortKey = key;
        // Stable, so that servers alike in the key keep the order they were found in.
        std::stable_sort(servers.begin(), servers.end(), less);
    }
    if (engine::ui::Image* icon = sortOrderIcons[static_cast<size_t>(sortKey)]) {
        icon->gameObject()->SetActive(true);
        engine::Transform* t = icon->transform();
        // A new key sets the arrow to half a turn outright; a repeat adds half a turn to where it
        // stands, so the arrow flips together with the list: pi, 2 pi, 3 pi.
        t->SetLocalRotation(reversed ? t->localRotation() * AboutScreenAxis(iconRotationRadians)
                                     : AboutScreenAxis(iconRotationRadians));
    }
    RefreshRows();
}

void ServerListMenu::SortName() {
    ApplySort(ServerSortKey::Name, [](const DiscoveredServer& a, const DiscoveredServer& b) {
        return LibraryCulture::Compare(a.serverName, b.serverName) < 0;
    });
}
void ServerListMenu::SortJoinable() {
    // False sorts before true, so joinable servers come last until the list is reversed.
    ApplySort(ServerSortKey::Joinable, [](const DiscoveredServer& a, const DiscoveredServer& b) { return !a.accepting && b.accepting; });
}
void ServerListMenu::SortPassword() {
    ApplySort(ServerSortKey::Password, [](const DiscoveredServer& a, const DiscoveredServer& b) { return !a.hasPassword && b.hasPassword; });
}
void ServerListMenu::SortPlayers() {
    ApplySort(ServerSortKey::Players, [](const DiscoveredServer& a, const DiscoveredServer& b) { return a.playerCount < b.playerCount; });
}
void ServerListMenu::SortSpectators() {
    ApplySort(ServerSortKey::Spectators,
              [](const DiscoveredServer& a, const DiscoveredServer& b) { return a.spectatorCount < b.spectatorCount; });
}
void ServerListMenu::SortGameMode() {
    ApplySort(ServerSortKey::GameMode, [](const DiscoveredServer& a, const DiscoveredServer& b) {
        return static_cast<int>(a.gameMode) < static_cast<int>(b.gameMode);
    });
}

void ServerListMenu::SortBy(ServerSortKey key) {
    switch (key) {
        case ServerSortKey::Name: SortName(); break;
        case ServerSortKey::Joinable: SortJoinable(); break;
        case ServerSortKey::Password: SortPassword(); break;
        case ServerSortKey::Players: SortPlayers(); break;
        case ServerSortKey::Spectators: SortSpectators(); break;
        case ServerSortKey::GameMode: SortGameMode(); break;
        // None and SORT_MAX name no column and change nothing.
        default: break;
    }
}

void ServerListMenu::CycleSort() {
    // None is -1, so adding one gives 0, which is Name; GameMode would step to SORT_MAX and goes
    // to Name instead.
    SortBy(sortKey == ServerSortKey::GameMode ? ServerSortKey::Name : static_cast<ServerSortKey>(static_cast<int>(sortKey) + 1));
}

void ServerListMenu::OnBlueReleased() {
    // Reads and clears the flag in one step, so a long press swallows one release and the next one
    // cycles again.
    if (std::exchange(skipNextCycle, false)) return;
    CycleSort();
}

void ServerListMenu::OnBlueLongPress() {
    // With no key there is nothing to reverse; the flag stays as it was, and the release can go on
    // to pick Name.
    if (sortKey == ServerSortKey::None) return;
    // The same key again reverses the list; the release of this press must not cycle the key too.
    SortBy(sortKey);
    skipNextCycle = true;
}

void ServerListMenu::OnYellowPressed() {
    if (!refreshing) Reset();
}

void ServerListMenu::OnOrangePressed() {
    BaseMenu::OnOrangePressed();
    if (serverDetails) serverDetails->StartJoin();
    Close();
}

void ServerListMenu::Close() {
    gameObject()->SetActive(false);
    // The press that closed the browser must not act on the lobby as well.
    if (onlineMenu) onlineMenu->BlockInputUntilRelease();
}

void ServerListMenu::Confirm() {
    const auto& servers = Servers();
    const int index = SelectedIndex();
    if (servers.empty() || index < 0 || index >= static_cast<int>(servers.size())) return;
    BaseMenu::Confirm();
    // A copy, because the reference leads into the discovery's list and Close switches the menu
    // off before the server is used.
    const DiscoveredServer server = servers[static_cast<size_t>(index)];
    Close();
    if (server.hasPassword) {
        if (serverDetails) serverDetails->StartJoin(server);
        return;
    }
    ZVNet::HostStartInfo info;
    info.endPoint = server.endPoint;
    if (onlineMenu) onlineMenu->JoinServer(info);
}

void ServerListMenu::Cancel() {
    BaseMenu::Cancel();
    Close();
}

}  // namespace zanvel
