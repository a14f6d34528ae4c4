#pragma once
// The online client's view of the running game: the seats, profiles and flags of the game state,
// the song library, the shared chat log, and the scenes and menus that the server's screens drive.
// Screens whose menus belong to the online lobby are reached through the hooks, which the lobby
// fills when it exists; an unset hook does nothing.
#include <functional>
#include <memory>

#include "online/OnlineGameBridge.h"

namespace zanvel {

class SceneOnlineBridge final : public OnlineGameBridge {
public:
    // The chat log every chat panel of the run shows.
    static ChatLog& SharedChat();
    // Tells the menus and highway parts that ask (connection, host, set-list requests).
    static void InstallServices();
    static void RemoveServices();

    struct LobbyHooks {
        std::function<void()> enterSongSelect;  // the lobby menu's way into song select
        std::function<void()> showHostOptions;
        std::function<void()> refresh;  // game mode and latencies changed
        std::function<void(int slot, std::string_view text, bool joinedColour)> setSlotText;
        std::function<void(int slot)> resetOtherSlots;
        std::function<void(int oldSlot, int newSlot)> swapProfilePanels;
    };
    static inline LobbyHooks lobby;

    std::vector<std::shared_ptr<PlayerSlot>>& Seats() override;
    std::shared_ptr<PlayerSlot>& SavedLocalSlot() override { return savedLocalSlot_; }
    int& JoinedPlayerCount() override;
    StrikeCore::GameMode& GameMode() override;
    std::shared_ptr<PlayerProfile> CreateRemoteProfile() override;
    void RemoveProfile(PlayerSlot& slot) override;
    bool ForceRemoteRighty() const override;
    std::string VersionString() const override;
    std::string Translate(std::string_view key) const override;
    int SongSpeed() const override;
    void CopySongOptions(const INISyncMessage& message) override;
    void ClearSongOptionsFromHost() override;

    int SongCount() const override;
    std::vector<StrikeCore::SongHash> GetSongHashes(int start, int count) const override;
    void SetAvailableOnline(bool available) override;
    void SetAvailableOnline(int index, bool available) override;
    int AvailableOnlineCount() const override;
    int FindSong(const StrikeCore::SongHash& hash) const override;

    ChatLog& Chat() override { return SharedChat(); }

    void SetSlotText(int slot, std::string_view text, bool joinedColour) override;
    void ResetOtherSlots(int slot) override;
    void SwapProfilePanels(int oldSlot, int newSlot) override;

    bool SceneChanging() const override;
    void RunScreenAction(OnlineScreenAction action) override;
    void ShowHostOptions() override;
    void RefreshLobby() override;
    void PressVirtualButton(int slot, int button) override;
    void MarkReady(int slot) override;
    bool HasStatsBoxes() const override;
    void SetFinishText(int slot, std::string_view key) override;
    void AddSetlistSong(int songIndex, int speed, const std::string& requester) override;
    void RemoveSetlistSong(bool clearAll) override;
    void ApplyRemoteStats(int seat, const StrikeCore::PlayerStats& stats) override;
    const StrikeCore::PlayerStats* LocalStats(int seat) const override;
    OnlineGameplayView* Gameplay() override;

    void LeaveOnlineGame() override;
    void OnConnected() override;

private:
    static void BackToSongSelect();

    std::shared_ptr<PlayerSlot> savedLocalSlot_;
    std::vector<std::shared_ptr<PlayerSlot>> noSeats_;
    int noCount_ = 0;
    StrikeCore::GameMode noMode_ = StrikeCore::GameMode::Quickplay;
    std::unique_ptr<OnlineGameplayView> gameplay_;
};

}  // namespace zanvel
