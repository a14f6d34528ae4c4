#pragma once
// What the online client asks of the rest of the game: the seats and their profiles, the song
// library, the song options, the chat log and the screens that the server's scene changes drive.
// The game's own answers live in SceneOnlineBridge; tests give each client a bridge of its own, so
// several clients can play one online game inside one process.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "StrikeCore/GameMode.h"
#include "StrikeCore/PlayerStats.h"
#include "StrikeCore/SongHash.h"
#include "gameplay/GameplayUpdateMessage.h"
#include "highway/SoloProgress.h"

namespace zanvel {

class ChatLog;
class PlayerProfile;
class PlayerSlot;
struct INISyncMessage;

// The gameplay scene as the online client sees it: the players by seat, the song clock and the
// song's end. Seats without a player answer false.
class OnlineGameplayView {
public:
    virtual ~OnlineGameplayView() = default;
    virtual int PlayerCount() const = 0;
    virtual bool HasPlayer(int seat) const = 0;
    virtual double SongTime() const = 0;
    virtual bool SongEnded() const = 0;
    virtual void StartPlayback() = 0;
    virtual void FillStateSnapshot(int seat, GameplayUpdateMessage& message) const = 0;
    virtual void ApplyStateSnapshot(int seat, const GameplayUpdateMessage& message) = 0;
    virtual void LoseFullCombo(int seat) = 0;
    virtual void ApplyRemoteSolo(int seat, const SoloProgress& progress) = 0;
    // The seat's player leaves the highway and the score display.
    virtual void RemovePlayer(int seat, bool versus) = 0;
};

// The screen changes the server asks for, each carried out in the game's own scenes and menus.
enum class OnlineScreenAction {
    EnterSongSelect,      // lobby -> song select
    OpenOnlineMenu,       // song select -> lobby
    ConfirmSelection,     // song select -> player selection
    BackToSongSelect,     // player selection -> song select
    StartGameplay,        // player selection -> gameplay
    GameplayToSongSelect, // flags for song select, set list cleared, audio unloaded, "Main Menu"
    ShowResults,          // gameplay -> results
    ReplaySong,           // "Gameplay" again with the same song
    NextSetlistSong,      // set-list position + 1, "Gameplay"
    ResultsContinue,      // results -> the next set-list song
    ResultsToSongSelect,  // results -> main menu, set list cleared
    ResultsToLobby,       // results -> main menu, which reopens the online menu
};

class OnlineGameBridge {
public:
    virtual ~OnlineGameBridge() = default;

    // Seats, profiles and the session state of the game.
    virtual std::vector<std::shared_ptr<PlayerSlot>>& Seats() = 0;
    virtual std::shared_ptr<PlayerSlot>& SavedLocalSlot() = 0;
    virtual int& JoinedPlayerCount() = 0;
    virtual StrikeCore::GameMode& GameMode() = 0;
    virtual std::shared_ptr<PlayerProfile> CreateRemoteProfile() = 0;
    virtual void RemoveProfile(PlayerSlot& slot) = 0;
    virtual bool ForceRemoteRighty() const = 0;
    virtual std::string VersionString() const = 0;
    virtual std::string Translate(std::string_view key) const = 0;
    virtual int SongSpeed() const = 0;
    virtual void CopySongOptions(const INISyncMessage& message) = 0;
    virtual void ClearSongOptionsFromHost() = 0;

    // The library in the order the online song agreement uses.
    virtual int SongCount() const = 0;
    virtual std::vector<StrikeCore::SongHash> GetSongHashes(int start, int count) const = 0;
    virtual void SetAvailableOnline(bool available) = 0;
    virtual void SetAvailableOnline(int index, bool available) = 0;
    virtual int AvailableOnlineCount() const = 0;
    // The index of the song with that hash; -1 when the library has none.
    virtual int FindSong(const StrikeCore::SongHash& hash) const = 0;

    virtual ChatLog& Chat() = 0;

    // The profile panels of the seats.
    virtual void SetSlotText(int slot, std::string_view text, bool joinedColour) = 0;
    virtual void ResetOtherSlots(int slot) = 0;
    virtual void SwapProfilePanels(int oldSlot, int newSlot) = 0;

    // Screens.
    virtual bool SceneChanging() const = 0;
    virtual void RunScreenAction(OnlineScreenAction action) = 0;
    virtual void ShowHostOptions() = 0;
    virtual void RefreshLobby() = 0;
    virtual void PressVirtualButton(int slot, int button) = 0;
    virtual void MarkReady(int slot) = 0;
    virtual bool HasStatsBoxes() const = 0;
    virtual void SetFinishText(int slot, std::string_view key) = 0;
    virtual void AddSetlistSong(int songIndex, int speed, const std::string& requester) = 0;
    virtual void RemoveSetlistSong(bool clearAll) = 0;
    virtual void ApplyRemoteStats(int seat, const StrikeCore::PlayerStats& stats) = 0;
    virtual const StrikeCore::PlayerStats* LocalStats(int seat) const = 0;
    // Null outside a gameplay scene whose driver exists.
    virtual OnlineGameplayView* Gameplay() = 0;

    // The end of an online game: flags, set list, song audio, filters, frame rate, "Main Menu".
    virtual void LeaveOnlineGame() = 0;
    // The server accepted this client (presence text of the online lobby).
    virtual void OnConnected() = 0;
};

}  // namespace zanvel
