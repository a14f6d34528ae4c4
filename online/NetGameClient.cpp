/*
 * Runs the client's side of an online session, from the connection request to the return to the
 * local game. Start opens the transport, creates the song sync and sends the request; the server's
 * acceptance then assigns the seat, and later messages reach either a global handler here or the
 * handler of the current screen. Seats, chat and game mode belong to the game and are changed
 * through its bridge. LeaveSession is where a lost connection, an invalid seat and a refused
 * screen change all end, and it undoes what the session did to the seats.
 */
#include "online/NetGameClient.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Networking/Core/ConnectionRequestData.h"
#include "Song/INISyncMessage.h"
#include "Song/SongIniOptions.h"
#include "StrikeCore/Log.h"
#include "StrikeCore/StringUtils.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "online/ChatLog.h"
#include "online/ClientSceneHandlers.h"
#include "online/OnlineGameBridge.h"
#include "online/SongListSync.h"

namespace zanvel {

using ZVNet::DeliveryMethod;
using ZVNet::MessageKind;

namespace {

bool IsJoined(const std::shared_ptr<PlayerSlot>& slot) { return slot && slot->IsJoined(); }

// Gives the name as plain text, so it can be joined into a chat notice without bringing markup
// along. A seat without a profile gives an empty name.
std::string NameOf(const std::shared_ptr<PlayerSlot>& slot) {
    if (!slot || !slot->profile) return {};
    return StrikeCore::StringUtils::StripTags(slot->profile->playerName.CurrentValueNoTags());
}

}  // namespace

NetGameClient::NetGameClient(ZVNet::HostStartInfo info, OnlineGameBridge& game, bool serverInProcess,
                             ZVNet::UdpTransportOptions options)
    : ZVNetNode(std::move(options)), startInfo(std::move(info)), game_(game), serverInProcess_(serverInProcess) {
    Instance = this;
}

NetGameClient::~NetGameClient() {
    Stop();
    // Clears the pointer only if it still refers to this object, so destroying an old client does
    // not unregister a newer one.
    if (Instance == this) Instance = nullptr;
}

bool NetGameClient::Start() {
    // Port 0 lets the system choose any free local port; a client needs no fixed one.
    if (!Host().Start("0.0.0.0", 0)) return false;
    SpectatorCount = 0;
    // Must exist before connecting, because the song-list handlers use songSync without a null
    // test.
    songSync = std::make_unique<SongListSync>(*this, game_);
    game_.SetAvailableOnline(false);
    if (!Connect()) {
        Stop();
        return false;
    }
    EnterLobby();
    return true;
}

// Sends the request with the player's data inside it. True means only that the attempt has begun:
// acceptance comes later in OnConnectAccepted, and a refusal in OnPeerDisconnected.
bool NetGameClient::Connect() {
    auto& seats = game_.Seats();
    const auto firstJoined = std::find_if(seats.begin(), seats.end(), IsJoined);
    // With seat 0 vacant and seat 1 joined, LocalSlot becomes 1. If nobody has joined, it keeps
    // its earlier value.
    if (firstJoined != seats.end()) LocalSlot = static_cast<int>(firstJoined - seats.begin());

    ZVNet::ConnectionRequestData request;
    request.version = game_.VersionString();
    request.password = startInfo.password;
    request.joinAsSpectator = IsSpectator();
    game_.Chat().Clear();
    if (IsSpectator()) {
        // Held by reference so that the slot can be replaced in place. The real slot is saved and
        // its name read before an empty one takes over, and LeaveSession puts the saved one back.
        std::shared_ptr<PlayerSlot>& seat = seats.at(static_cast<std::size_t>(LocalSlot));
        game_.SavedLocalSlot() = seat;
        request.playerName = NameOf(seat);
        seat = std::make_shared<PlayerSlot>(LocalSlot);
        game_.Chat().AddSystemMessage("joinasspectator", ChatLog::infoColour, true);
    } else {
        const auto& seat = seats.at(static_cast<std::size_t>(LocalSlot));
        // A seat without a profile sends the request with its profile field left at the default.
        if (seat && seat->profile) {
            profileMessage.WriteProfile(*seat->profile);
            request.profile = profileMessage.profile;
        }
        game_.Chat().AddSystemMessage("joinasplayer", ChatLog::infoColour, true);
    }
    // The writer is shared, so leftovers of an earlier message must go before the request is
    // written; its bytes travel with the connection attempt.
    Writer().Clear();
    request.Write(Writer());

    if (startInfo.address == "0.0.0.0") startInfo.address = "127.0.0.1";
    // An endpoint that is already resolved takes precedence over the address and port.
    ZVNet::NetPeer* server = startInfo.endPoint ? Host().Connect(*startInfo.endPoint, Writer().Bytes())
                                                : Host().Connect(startInfo.address, startInfo.port, Writer().Bytes());
    game_.ClearSongOptionsFromHost();
    if (server == nullptr) {
        game_.Chat().AddSystemMessage("serverunreachable", ChatLog::errorColour, true);
        return false;
    }
    return true;
}

// The handlers capture this client and fetch the message themselves through ReceivedMessage, so
// each method they call must read its message before using any field of it.
void NetGameClient::RegisterGlobalHandlers() {
    auto& handlers = GlobalHandlers();
    handlers.RegisterHandler(MessageKind::Connect, [this] { OnConnectAccepted(); });
    handlers.RegisterHandler(MessageKind::SceneChange, [this] { OnSceneChangeReceived(); });
    handlers.RegisterHandler(MessageKind::Profile, [this] { OnProfile(); });
    handlers.RegisterHandler(MessageKind::AvailableSongs, [this] { songSync->OnAvailableSongs(); });
    handlers.RegisterHandler(MessageKind::Checksum, [this] { songSync->OnChecksum(); });
    handlers.RegisterHandler(MessageKind::ReadyStatus, [this] { OnReadyStatus(); });
    handlers.RegisterHandler(MessageKind::PeerDisconnect, [this] { OnPeerLeft(); });
    handlers.RegisterHandler(MessageKind::GameMode, [this] { OnGameMode(); });
    handlers.RegisterHandler(MessageKind::Chat, [this] { OnChat(); });
    handlers.RegisterHandler(MessageKind::Latency, [this] { OnLatency(); });
    handlers.RegisterHandler(MessageKind::SpectatorCount, [this] { OnSpectatorCount(); });
    handlers.RegisterHandler(MessageKind::INISync, [this] { OnINISync(); });
    handlers.RegisterHandler(MessageKind::HostMigration, [this] { OnHostMigration(); });
}

// One handler for each online screen. The song list and gameplay ones are also kept by pointer,
// since they offer sends that the common base does not have.
void NetGameClient::CreateSceneHandlers() {
    AddSceneHandler<LobbySceneHandler>(*this);
    songList_ = &AddSceneHandler<SongListSceneHandler>(*this);
    AddSceneHandler<InstrumentSceneHandler>(*this);
    gameplay_ = &AddSceneHandler<GameplaySceneHandler>(*this);
    AddSceneHandler<StatsSceneHandler>(*this);
}

void NetGameClient::OnConnectAccepted() {
    ReceivedMessage().Read(connectMessage);
    // The seat used until now is remembered, because the local player may have to be moved out of
    // it below.
    const int oldSlot = LocalSlot;
    // A player sits in one of the four seats; a spectator's seat lies beyond them.
    const bool slotValid = IsSpectator() ? connectMessage.yourSlot >= 4 && connectMessage.yourSlot <= 255
                                         : IsPlayerSeat(connectMessage.yourSlot);
    // Checked before anything is stored, because the seat is used as an index later. Seat 4 is
    // valid for a spectator but not for a player; a bad value ends the session.
    if (!slotValid || connectMessage.hostSlot < 0 || connectMessage.hostSlot > 255) {
        StrikeCore::Log::LogError("Server assigned an invalid seat: " + std::to_string(connectMessage.yourSlot));
        game_.Chat().AddSystemMessage("connectionfailed", ChatLog::errorColour, true);
        LeaveSession();
        return;
    }
    LocalSlot = connectMessage.yourSlot;
    HostSlot = connectMessage.hostSlot;
    game_.GameMode() = connectMessage.gameMode;
    game_.Chat().Clear();
    StrikeCore::Log::LogInfo("Joined the online game in seat " + std::to_string(LocalSlot));
    // A server that announces no tick rate, or an absurd one, gets the default, so the client
    // never stops updating or spins.
    tickRate_ = connectMessage.tickRate == 0 ? defaultTickRate : std::min(connectMessage.tickRate, maxTickRate);
    if (onAccepted) onAccepted(tickRate_);
    game_.OnConnected();
    songSync->SendBeginSync();
    // Same seat, or a spectator: nobody moves, and only the other slots are reset. A spectator
    // passes -1, as no seat among the players is its own.
    if (LocalSlot == oldSlot || IsSpectator()) {
        game_.ResetOtherSlots(IsSpectator() ? -1 : LocalSlot);
        return;
    }
    MoveLocalPlayer(oldSlot, LocalSlot);
}

// Swaps the two seats so that the local player ends up where the server put them. Moving from 0 to
// 2 leaves the former content of seat 2 in seat 0.
void NetGameClient::MoveLocalPlayer(int oldSlot, int newSlot) {
    auto& seats = game_.Seats();
    if (!IsPlayerSeat(oldSlot) || static_cast<std::size_t>(std::max(oldSlot, newSlot)) >= seats.size()) return;
    std::swap(seats[static_cast<std::size_t>(oldSlot)], seats[static_cast<std::size_t>(newSlot)]);
    // Each slot stores its own index, which the swap does not change, so both must be corrected.
    // Either one may be null.
    if (seats[static_cast<std::size_t>(newSlot)]) seats[static_cast<std::size_t>(newSlot)]->index = newSlot;
    if (seats[static_cast<std::size_t>(oldSlot)]) seats[static_cast<std::size_t>(oldSlot)]->index = oldSlot;
    game_.SwapProfilePanels(oldSlot, newSlot);
}

// Takes a full profile or a short update for another player's seat. The first full profile makes
// the seat joined, which raises the player count, announces the player and resets the song sync;
// later ones only refresh the data and the shown name.
void NetGameClient::OnProfile() {
    ReceivedMessage().Read(profileMessage);
    const int slot = profileMessage.slot;
    if (slot == LocalSlot) {
        StrikeCore::Log::LogInfo("Received profile update for own peer");
        return;
    }
    auto& seats = game_.Seats();
    if (!IsPlayerSeat(slot) || static_cast<std::size_t>(slot) >= seats.size()) {
        StrikeCore::Log::LogError("Profile update for a seat that does not exist: " + std::to_string(slot));
        return;
    }
    std::shared_ptr<PlayerSlot>& seat = seats[static_cast<std::size_t>(slot)];
    if (!seat) seat = std::make_shared<PlayerSlot>(slot);
    if (profileMessage.isShortForm) {
        // A short update only changes choices in a profile that is already there, so it is ignored
        // for a seat without a remote one.
        if (seat->profile && seat->profile->isRemotePlayer) profileMessage.ReadProfileChoices(*seat->profile);
        return;
    }
    // Read before a profile is created below, since this old state decides at the end whether the
    // player is new.
    const bool joinedBefore = seat->IsRemotePlayer();
    // A local person never gives up a seat to a profile from the network.
    if (seat->inputPlayer != nullptr) {
        StrikeCore::Log::LogError("Profile update for a seat played here: " + std::to_string(slot));
        return;
    }
    if (!joinedBefore) seat->profile = game_.CreateRemoteProfile();
    seat->index = slot;
    // A profile that cannot be read is logged, and the exception stops here instead of leaving the
    // message handler.
    try {
        if (seat->profile) profileMessage.ReadProfile(*seat->profile, game_.ForceRemoteRighty());
    } catch (const std::exception& error) {
        StrikeCore::Log::LogError(std::string("Profile update could not be read: ") + error.what());
    }
    // A peer's name shows on every screen as plain text, like its chat.
    if (seat->profile) {
        StrikeCore::StringGameSetting& name = seat->profile->playerName;
        // Written back only if stripping changed something, so a plain name is not set again.
        if (const std::string plain = StrikeCore::StringUtils::StripTags(name.CurrentValue()); plain != name.CurrentValue())
            name.SetCurrentValue(plain);
    }
    if (!seat->profile) {
        StrikeCore::Log::LogError("Profile update contains no profile!");
        StrikeCore::Log::LogError(std::to_string(profileMessage.profile.size()) + " profile size");
        return;
    }
    if (joinedBefore) {
        game_.SetSlotText(slot, seat->profile->playerName.CurrentValue(), false);
        return;
    }
    ++game_.JoinedPlayerCount();
    AnnouncePeerJoined(slot);
    // The list of shared songs depends on who takes part, so the comparison starts over with each
    // new player, as it does when one leaves.
    songSync->Reset();
}

// Needs a seat that already has a profile, as OnProfile makes certain before the call.
void NetGameClient::AnnouncePeerJoined(int slot) {
    const auto& seat = game_.Seats()[static_cast<std::size_t>(slot)];
    game_.SetSlotText(slot, seat->profile->playerName.CurrentValueNoTags(), true);
    game_.Chat().AddSystemMessage(game_.Translate("peerjoined") + " " + NameOf(seat), ChatLog::infoColour, false);
}

void NetGameClient::OnPeerLeft() {
    ReceivedMessage().Read(peerDisconnectMessage);
    const int slot = peerDisconnectMessage.slot;
    auto& seats = game_.Seats();
    // The order matters: the range tests come before the seat is indexed, and the null test before
    // it is followed. The local seat and seats without a remote player are refused, so the player
    // count drops only for someone who was counted.
    if (!IsPlayerSeat(slot) || slot == LocalSlot || static_cast<std::size_t>(slot) >= seats.size() ||
        !seats[static_cast<std::size_t>(slot)] || !seats[static_cast<std::size_t>(slot)]->IsRemotePlayer()) {
        StrikeCore::Log::LogError("Departure of a seat without a remote player: " + std::to_string(slot));
        return;
    }
    PlayerSlot& seat = *seats[static_cast<std::size_t>(slot)];
    // Written before RemoveProfile, because the name comes from the profile.
    game_.Chat().AddSystemMessage(game_.Translate("peerdisconnect") + " " + NameOf(seats[static_cast<std::size_t>(slot)]),
                                  ChatLog::infoColour, false);
    --game_.JoinedPlayerCount();
    game_.RemoveProfile(seat);
    // The screen is told after the profile is gone, so its handler gets the slot number and cannot
    // count on the player's data.
    if (auto* current = CurrentSceneHandler()) current->OnPlayerLeft(slot);
    songSync->Reset();
}

void NetGameClient::OnReadyStatus() {
    ReceivedMessage().Read(readyStatusMessage);
    // Between screens there may be no current handler, and the message is then dropped.
    if (auto* current = CurrentSceneHandler()) current->OnReadyStatus(readyStatusMessage);
}

void NetGameClient::OnGameMode() {
    ReceivedMessage().Read(gameModeMessage);
    game_.GameMode() = gameModeMessage.gameMode;
    game_.RefreshLobby();
}

void NetGameClient::OnChat() {
    ReceivedMessage().Read(chatMessage);
    game_.Chat().AddChatLine(chatMessage.slot, chatMessage.text);
}

void NetGameClient::OnLatency() {
    ReceivedMessage().Read(latencyMessage);
    game_.RefreshLobby();
}

void NetGameClient::OnSpectatorCount() {
    ReceivedMessage().Read(spectatorCountMessage);
    // A negative count is treated as 0.
    const int count = std::max(0, spectatorCountMessage.count);
    // The server compares the song lists again whenever a spectator joins or leaves, and sends
    // its bits from the first song; the flags start over with them.
    if (count != SpectatorCount) songSync->Reset();
    SpectatorCount = count;
}

void NetGameClient::OnINISync() {
    ReceivedMessage().Read(iniSyncMessage);
    // Copies the wire message field by field into the game's own type, which keeps the bridge
    // independent of the network format.
    INISyncMessage options;
    options.eighthNoteHopo = iniSyncMessage.eighthNoteHopo;
    options.multiplierNote = iniSyncMessage.multiplierNote;
    options.hopoFrequency = iniSyncMessage.hopoFrequency;
    options.songLength = iniSyncMessage.songLength;
    options.delay = iniSyncMessage.delay;
    options.videoStartTime = iniSyncMessage.videoStartTime;
    options.endEvents = iniSyncMessage.endEvents;
    game_.CopySongOptions(options);
}

// Every client records the new host, but only the one that was chosen goes on to unlock the host
// options of its screen and show the notice.
void NetGameClient::OnHostMigration() {
    ReceivedMessage().Read(hostMigrationMessage);
    HostSlot = hostMigrationMessage.slot;
    if (HostSlot != LocalSlot) return;
    if (auto* current = CurrentSceneHandler()) current->OnBecameHost();
    ShowChatNotice("onbecomehost");
}

void NetGameClient::OnSceneChangeReceived() {
    // The base version runs first, because the scene is taken from sceneChangeMessage afterwards.
    ZVNetNode::OnSceneChangeReceived();
    // A client that cannot follow would be on a different screen from the server, so a refusal
    // ends the session.
    if (!ChangeScene(sceneChangeMessage.scene)) {
        LeaveSession();
        return;
    }
    StrikeCore::Log::LogInfo("Online screen: " + std::string(ZVNet::NetSceneName(sceneChangeMessage.scene)));
}

void NetGameClient::OnPeerConnected(ZVNet::NetPeer&) {
    // With the server in the same process the connection is a matter of course, and the notice is
    // left out.
    if (!serverInProcess_) ShowChatNotice("connectsuccess");
}

// Maps the reason to a translation key. An unlisted reason gives an empty view, for which
// AddSystemMessage writes no line. The views refer to string literals, so they stay valid after
// the return.
std::string_view NetGameClient::DisconnectText(const ZVNet::DisconnectInfo& info) {
    using ZVNet::ConnectRejectReason;
    using ZVNet::DisconnectReason;
    switch (info.reason) {
        case DisconnectReason::ConnectionFailed: return "connectionfailed";
        case DisconnectReason::Timeout: return "connectiontimeout";
        case DisconnectReason::HostUnreachable: return "serverunreachable";
        case DisconnectReason::RemoteConnectionClose: return "connectionclosed";
        case DisconnectReason::ConnectionRejected:
            // Only a rejection carries a second reason in its extra data, so that data is read in
            // this case alone.
            switch (ZVNet::ReadRejectReason(info.additionalData)) {
                case ConnectRejectReason::MaxPlayers:
                case ConnectRejectReason::MaxSpectators: return "fullserver";
                case ConnectRejectReason::NoPlayers: return "noplayerstospectate";
                case ConnectRejectReason::WrongVersion: return "wrongserverversion";
                case ConnectRejectReason::WrongState: return "serverunjoinable";
                case ConnectRejectReason::WrongPassword: return "wrongserverpassword";
                default: return {};
            }
        default: return {};
    }
}

void NetGameClient::OnPeerDisconnected(ZVNet::NetPeer&, const ZVNet::DisconnectInfo& info) {
    // Written before leaving, so the cause appears above the welcome line that LeaveSession adds.
    LogChatBoxError(DisconnectText(info), ChatLog::errorColour);
    LeaveSession();
}

// Returns seats, counters and chat to their offline state, then tells the game to leave.
void NetGameClient::LeaveSession() {
    if (sessionEnded_) return;
    // Set before the work starts, so another call, even one made while Stop runs, returns at once
    // and the player count is not lowered twice.
    sessionEnded_ = true;
    auto& seats = game_.Seats();
    // Takes at most four seats, and fewer if the game has fewer. Only remote players are removed;
    // local ones keep their profiles.
    for (std::size_t i = 0; i < std::min<std::size_t>(4, seats.size()); ++i) {
        if (!seats[i] || !seats[i]->IsRemotePlayer()) continue;
        --game_.JoinedPlayerCount();
        game_.RemoveProfile(*seats[i]);
    }
    if (IsSpectator() && game_.SavedLocalSlot() && !seats.empty()) {
        // The saved slot goes to seat 0 wherever it came from: a spectator who sat in seat 2
        // returns in seat 0, so the index is corrected to match.
        seats[0] = std::move(game_.SavedLocalSlot());
        seats[0]->index = 0;
        game_.SavedLocalSlot().reset();
    }
    game_.SetAvailableOnline(true);
    // These counters belong to the class and would outlast this client's sync object, so they are
    // cleared by hand.
    SongListSync::availableCount = 0;
    SongListSync::receivedCount = 0;
    Stop();
    game_.Chat().AddSystemMessage("netwelcome", ChatLog::infoColour, true);
    game_.LeaveOnlineGame();
}

// Only asks the transport to drop the server. Restoring the seats is left to LeaveSession, which
// OnPeerDisconnected calls.
void NetGameClient::DisconnectFromServer() {
    if (ZVNet::NetPeer* server = Host().FirstPeer()) Host().DisconnectPeer(*server);
}

void NetGameClient::ShowChatNotice(std::string_view text) { game_.Chat().AddSystemMessage(text, ChatLog::infoColour, true); }

void NetGameClient::LogChatBoxError(std::string_view text, std::string_view colour) {
    game_.Chat().AddSystemMessage(text, colour, true);
}

void NetGameClient::SendChat(std::string_view text) {
    chatMessage.text = std::string(text);
    SendToServer(chatMessage, DeliveryMethod::ReliableOrdered, 0);
}

void NetGameClient::SendProfileUpdate(PlayerProfile& profile) {
    profileMessage.WriteProfile(profile);
    // OnProfile reads other players' profiles into this same message, so the slot is set again on
    // each send. The clamp makes it fit a byte.
    profileMessage.slot = static_cast<std::uint8_t>(std::clamp(LocalSlot, 0, 255));
    SendToServer(profileMessage, DeliveryMethod::ReliableOrdered, 0);
}

// The short counterpart of SendProfileUpdate: it carries only the choices, which a receiver
// applies to a profile it already has.
void NetGameClient::SendProfileChoices(const PlayerProfile& profile) {
    profileMessage.WriteProfileChoices(profile);
    profileMessage.slot = static_cast<std::uint8_t>(std::clamp(LocalSlot, 0, 255));
    SendToServer(profileMessage, DeliveryMethod::ReliableOrdered, 0);
}

// Used by gameplay and results alike; the handlers there keep their own flags against sending it
// twice.
void NetGameClient::SendReadyStatus() { SendToServer(readyStatusMessage, DeliveryMethod::ReliableOrdered, 0); }

void NetGameClient::SendMenuMovement(std::uint8_t action) {
    menuMovement_.action = action;
    SendToServer(menuMovement_, DeliveryMethod::ReliableOrdered, 0);
}

void NetGameClient::SendSceneChange(ZVNet::NetScene scene) {
    sceneChangeMessage.scene = scene;
    SendToServer(sceneChangeMessage, DeliveryMethod::ReliableOrdered, 0);
}

void NetGameClient::SendGameMode(StrikeCore::GameMode mode) {
    gameModeMessage.gameMode = mode;
    SendToServer(gameModeMessage, DeliveryMethod::ReliableOrdered, 0);
}

void NetGameClient::SendSongSettings(const SongIniOptions& options) {
    // Clamped before the cast so that large values stop at the limit instead of wrapping: 70000 is
    // sent as 65535, where the cast alone would give 4464. The multiplier note is limited to
    // 0..255 in the same way.
    iniSyncMessage.hopoFrequency = static_cast<std::uint16_t>(std::clamp(options.hopoFrequency, 0, 65535));
    iniSyncMessage.songLength = options.songLength;  // already at the chosen speed
    iniSyncMessage.eighthNoteHopo = options.eighthNoteHopo;
    iniSyncMessage.multiplierNote = static_cast<std::uint8_t>(std::clamp(options.multiplierNote, 0, 255));
    iniSyncMessage.delay = options.delay;
    iniSyncMessage.videoStartTime = options.videoStartTime;
    iniSyncMessage.endEvents = options.endEvents;
    SendToServer(iniSyncMessage, DeliveryMethod::ReliableOrdered, 0);
}

// The message carries no data set here; its kind alone is the request, as with the end of the
// setlist below.
void NetGameClient::SendNextSong() { SendToServer(ZVNet::NextSongMessage{}, DeliveryMethod::ReliableOrdered, 0); }

void NetGameClient::SendEndSetlist() { SendToServer(ZVNet::EndSetlistMessage{}, DeliveryMethod::ReliableOrdered, 0); }

}  // namespace zanvel
