#pragma once
// The server browser of the online lobby: servers found by the LAN discovery (a broadcast plus
// direct requests to the online server list and the saved servers), one row each with name,
// joinable and password marks, player and spectator counts and game mode. Blue cycles the sort key
// (a long press reverses the list instead), yellow searches again, orange types an address, green
// joins the selected server or asks its password first.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Networking/Server/ServerDiscovery.h"
#include "engine/Component.h"
#include "menus/BaseMenu.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace zanvel {

class OnlineMenu;
class ScrollingText;
class ServerDetails;

enum class ServerSortKey : int { None = -1, Name = 0, Joinable = 1, Password = 2, Players = 3, Spectators = 4, GameMode = 5, SORT_MAX = 6 };

class ServerListMenu : public BaseMenu {
public:
    // One row: its object and six parts, in column order.
    struct ItemRow {
        engine::GameObject* object = nullptr;
        ScrollingText* name = nullptr;
        engine::ui::Image* joinableMark = nullptr;
        engine::ui::Image* passwordMark = nullptr;
        engine::ui::Text* players = nullptr;
        engine::ui::Text* spectators = nullptr;
        engine::ui::Text* gameMode = nullptr;
    };

    std::unique_ptr<ZVNet::ServerDiscovery> discovery;
    engine::RoutineHandle refreshRoutine;
    bool refreshing = false;
    int maxBroadcastTries = 3;
    float broadcastRetryTime = 2.0f;
    std::vector<ItemRow> itemObjects;
    std::string versusText;
    std::string quickplayText;
    int shownCount = 0;
    engine::ui::RectTransform* thisSelection = nullptr;
    engine::GameObject* loadIcon = nullptr;
    std::array<engine::ui::Image*, static_cast<size_t>(ServerSortKey::SORT_MAX)> sortOrderIcons{};
    OnlineMenu* onlineMenu = nullptr;
    ServerDetails* serverDetails = nullptr;
    engine::ui::Text* statusText = nullptr;
    ServerSortKey sortKey = ServerSortKey::None;
    bool reversed = false;
    bool skipNextCycle = false;
    // An ascending sort's arrow: half a turn about the screen axis.
    static constexpr float iconRotationRadians = 3.14159265f;
    // The marker's height above the first row and the distance between rows.
    float selectionTop = 250.0f;
    float rowSpacing = 50.0f;

    // The discovery each opening creates, and where it asks: the online server list and the saved
    // servers. The game's own answers unless a test sets them.
    std::function<std::unique_ptr<ZVNet::ServerDiscovery>()> makeDiscovery;
    std::function<std::vector<std::string>()> onlineServers;
    std::function<std::vector<std::string>()> savedServers;
    std::function<std::string()> versionString;

    void Open();
    void Reset();
    // The servers found so far, in the order shown.
    std::vector<ZVNet::DiscoveredServer>& Servers();

    void SortName();
    void SortJoinable();
    void SortPassword();
    void SortPlayers();
    void SortSpectators();
    void SortGameMode();
    void SortBy(ServerSortKey key);
    // The sort that follows the current one: Name after GameMode and after none.
    void CycleSort();

    void Confirm() override;
    void Cancel() override;
    void OnOrangePressed() override;
    void OnBlueReleased() override;
    void OnBlueLongPress() override;
    void OnYellowPressed() override;
    void RefreshRows() override;
    void OnFrame() override;
    void OnMenuEnabled() override;
    void OnMenuDisabled() override;
    void OnFirstFrame() override;
    int OptionCount() const override { return shownCount; }

private:
    engine::Routine RefreshRoutine();
    void LayOutRows();
    void ApplySort(ServerSortKey key, const std::function<bool(const ZVNet::DiscoveredServer&, const ZVNet::DiscoveredServer&)>& less);
    void Close();
    std::vector<ZVNet::DiscoveredServer> none_;
};

}  // namespace zanvel
