/*
 * Runs the server side of a session: admits connections, seats peers, handles their global
 * messages and moves them between screens. OnConnectionRequest decides and stores the peer's
 * identity in its Tag, AddPeer then gives it a seat, and RemovePeer undoes that. Seats below
 * maxPlayers belong to players and the rest to spectators, so the seat tables, counts and ready
 * flags have to change together. Many messages are read into and sent from shared members, which
 * the next use overwrites.
 */
#include "Networking/Server/ZVNetServer.h"

#include <openssl/rand.h>

#include <algorithm>
#include <random>

#include "Networking/Core/ConnectionRequestData.h"
#include "Networking/Core/DiscoveryMessages.h"
#include "Networking/Server/ServerSceneHandlers.h"
#include "StrikeCore/Log.h"
#include "StrikeCore/StringUtils.h"

namespace ZVNet {

namespace {

// Compares without stopping at the first difference, so the time taken tells nothing of the password.
bool SameSecret(std::string_view a, std::string_view b) {
    // The loop covers only the length of a, so unequal sizes are marked here: without this "ab"
    // would match "abc". Admission passes the peer's password as a, so the number of rounds
    // follows what the peer sent.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
    return difference == 0;
}

std::array<std::uint8_t, 16> NewServerId() {
    std::array<std::uint8_t, 16> id{};
    if (RAND_bytes(id.data(), static_cast<int>(id.size())) != 1) {
        std::random_device device;
        for (auto& byte : id) byte = static_cast<std::uint8_t>(device());
    }
    return id;
}

}  // namespace

UdpTransportOptions ZVNetServer::ServerOptions(UdpTransportOptions options, const ServerSettings& settings) {
    options.maxConnections = static_cast<std::size_t>(settings.GetMaxConnections());
    options.unconnectedMessagesEnabled = true;
    options.broadcastReceiveEnabled = true;
    options.serveIpv6 = true;
    // Room for every seat beside the requests under way, within what a process may open.
    options.ipv6Relay.maxMappings =
        std::clamp<std::size_t>(options.maxConnections + options.ipv6Relay.maxUnconfirmed, 64, 256);
    return options;
}

// The base is built before settings_, so it takes its own sanitized copy, and settings is not
// moved from because both initializers read it. A null portMapper is replaced, so Start and
// StopServer need no check.
ZVNetServer::ZVNetServer(ServerSettings settings, HostStartInfo startInfo, IHashCache& hashCache,
                         std::unique_ptr<IPortMapper> portMapper, UdpTransportOptions options)
    : ZVNetNode(ServerOptions(std::move(options), settings.Sanitized())),
      settings_(settings.Sanitized()),
      startInfo_(std::move(startInfo)),
      hashCache_(hashCache),
      portMapper_(portMapper ? std::move(portMapper) : std::make_unique<NullPortMapper>()),
      songQueue_(*this),
      discoveryKey_(DiscoveryKey(settings_.version)),
      serverId_(NewServerId()) {}

ZVNetServer::~ZVNetServer() { StopServer(); }

bool ZVNetServer::Start() {
    const std::string address = startInfo_.address.empty() ? "0.0.0.0" : startInfo_.address;
    // Opening the socket comes first: on failure nothing below has run, and seats, validator and
    // port mapping stay as they were.
    if (!Host().Start(address, startInfo_.port)) return false;
    const auto seatCount = static_cast<std::size_t>(settings_.GetMaxConnections());
    seats_.assign(seatCount, nullptr);
    ready_.assign(seatCount, false);
    chatAllowance_.assign(seatCount, ChatAllowance());
    seatOf_.clear();
    // Made after the seat tables, as its constructor asks for SeatCount. A new Start replaces the
    // validator and with it all song lists.
    validator_ = std::make_unique<SongSetValidator>(*this);
    gameMode_ = StrikeCore::GameMode::Quickplay;
    // Asked of the running host, not taken from startInfo_, so the log and the mapping carry the
    // port in use.
    const std::uint16_t port = Port();
    StrikeCore::Log::LogFormatInfo("Server \"{0}\" is open on port {1}", settings_.serverName, port);
    if (!Host().ServesIpv6())
        StrikeCore::Log::LogFormatInfo("Serving IPv4 alone, IPv6 is not available ({0})", Host().Ipv6Failure());
    // The callback may run on the mapper's thread: it touches nothing but the log.
    portMapper_->Map({PortProtocol::Udp, port, port, portMappingLifetimeSeconds, "Zanvel"},
                     [](const PortMapping& created) {
                         StrikeCore::Log::LogFormatDebug("Created port mapping for port: {0}", created.privatePort);
                     });
    EnterLobby();
    return true;
}

void ZVNetServer::StopServer() {
    portMapper_->Stop();
    Stop();
}

std::uint16_t ZVNetServer::Port() const { return Host().LocalPort(); }

// ---- seats ----

bool ZVNetServer::IsSpectator(const NetPeer& peer) const { return std::holds_alternative<std::string>(peer.Tag); }

NetPeer* ZVNetServer::PeerAt(std::int32_t seat) const {
    return seat >= 0 && seat < SeatCount() ? seats_[static_cast<std::size_t>(seat)] : nullptr;
}

bool ZVNetServer::IsSlotSpectator(std::int32_t seat) const {
    const NetPeer* peer = PeerAt(seat);
    return peer != nullptr && IsSpectator(*peer);
}

std::int32_t ZVNetServer::GetPeerSlot(const NetPeer& peer) const {
    const auto found = seatOf_.find(&peer);
    return found == seatOf_.end() ? -1 : found->second;
}

// Also -1 for a spectator: with maxPlayers 2, seat 1 is a player's and seat 2 the first
// spectator's.
std::int32_t ZVNetServer::GetPlayerSlot(const NetPeer& peer) const {
    const std::int32_t seat = GetPeerSlot(peer);
    return seat >= 0 && seat < settings_.maxPlayers ? seat : -1;
}

NetPeer* ZVNetServer::GetHostPeer() const { return PeerAt(hostSlot_); }

bool ZVNetServer::FromHost() {
    const NetPeer* sender = ReceivedMessage().peer;
    // With the host seat empty GetHostPeer gives null, and without the first test a message
    // lacking a sender would pass for the host's.
    return sender != nullptr && sender == GetHostPeer();
}

// ---- ready flags ----

void ZVNetServer::ToggleReady(std::int32_t seat) {
    if (seat >= 0 && seat < SeatCount()) ready_[static_cast<std::size_t>(seat)] = !ready_[static_cast<std::size_t>(seat)];
}

bool ZVNetServer::IsReady(std::int32_t seat) const {
    return seat >= 0 && seat < SeatCount() && ready_[static_cast<std::size_t>(seat)];
}

void ZVNetServer::ClearReadyFlags() { std::fill(ready_.begin(), ready_.end(), false); }

// Spectators count too: the loop covers all seats, so with 3 peers of whom only the spectator is
// not ready, the result is false.
bool ZVNetServer::AreAllReady() const {
    std::int32_t readyCount = 0;
    for (std::size_t seat = 0; seat < seats_.size(); ++seat)
        if (seats_[seat] != nullptr && ready_[seat]) ++readyCount;
    return readyCount == TotalCount();
}

// ---- sending ----

void ZVNetServer::SendToSlot(const INetMessage& message, std::int32_t seat, DeliveryMethod deliveryMethod,
                             int channel) {
    if (NetPeer* peer = PeerAt(seat)) SendTo(message, *peer, deliveryMethod, channel);
}

void ZVNetServer::SendChatToSlot(std::int32_t seat, std::string_view text) {
    chatMessage.slot = ChatMessage::serverSlot;
    chatMessage.text = text;
    SendToSlot(chatMessage, seat);
}

void ZVNetServer::ShowChatNotice(std::string_view text) {
    chatMessage.slot = ChatMessage::serverSlot;
    chatMessage.text = text;
    SendToAll(chatMessage, DeliveryMethod::ReliableOrdered, 0);
}

void ZVNetServer::LogChatBoxError(std::string_view text, std::string_view) {
    ShowChatNotice(std::string("SERVER ERROR: ") + std::string(text));
    StrikeCore::Log::LogFormatError("SERVER ERROR: {0}", std::string(text));
}

bool ZVNetServer::ChangeScene(NetScene scene) {
    // A refused change sends nothing and leaves the ready flags alone. After an accepted one they
    // are cleared, or readiness given for the last screen would carry over to the next.
    if (!ZVNetNode::ChangeScene(scene)) return false;
    sceneChangeMessage.scene = scene;
    SendToAll(sceneChangeMessage, DeliveryMethod::ReliableOrdered, 0);
    ClearReadyFlags();
    return true;
}

void ZVNetServer::BroadcastSpectatorCount() {
    spectatorCountMessage.count = spectatorCount_;
    SendToAll(spectatorCountMessage, DeliveryMethod::ReliableOrdered, 0);
}

void ZVNetServer::MigrateHost(std::int32_t leavingSeat) {
    // Picks the lowest occupied seat; the leaver still stands in seats_, so it is skipped by
    // number. With seats 0, 2 and 5 taken and 0 leaving, 2 is next. A spectator becomes host only
    // when no player is left.
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        if (seat == leavingSeat || seats_[static_cast<std::size_t>(seat)] == nullptr) continue;
        hostSlot_ = seat;
        hostMigrationMessage.slot = seat;
        SendToAll(hostMigrationMessage, DeliveryMethod::ReliableOrdered, 0);
        return;
    }
}

// Runs when the last peer has left, so nobody needs telling. chatAllowance_ is not touched here,
// since AddPeer renews it for each newcomer.
void ZVNetServer::ResetServer() {
    std::fill(seats_.begin(), seats_.end(), nullptr);
    seatOf_.clear();
    playerCount_ = spectatorCount_ = 0;
    hostSlot_ = 0;
    latencyUpdateCount_ = 0;
    songQueue_.Reset();
    validator_->Clear();
    ResetToLobby();
    ClearReadyFlags();
}

// The range excludes its end and the host is passed over: 0 to 4 with the host in seat 1
// disconnects 0, 2 and 3.
void ZVNetServer::KickSlots(std::int32_t from, std::int32_t to) {
    for (std::int32_t seat = std::max(from, 0); seat < std::min(to, SeatCount()); ++seat)
        if (NetPeer* peer = PeerAt(seat); peer != nullptr && seat != hostSlot_) Host().DisconnectPeer(*peer);
}

// Gives a newcomer the profiles of the players already seated; SendProfileOfSlot does the reverse
// and shows the newcomer to the others.
void ZVNetServer::SendProfilesTo(NetPeer& peer) {
    for (std::int32_t seat = 0; seat < settings_.maxPlayers && seat < SeatCount(); ++seat) {
        NetPeer* other = seats_[static_cast<std::size_t>(seat)];
        if (other == nullptr || other == &peer) continue;
        const auto* block = std::get_if<std::vector<std::uint8_t>>(&other->Tag);
        if (block == nullptr) continue;
        profileMessage.slot = static_cast<std::uint8_t>(seat);
        profileMessage.profile = *block;
        SendTo(profileMessage, peer, DeliveryMethod::ReliableOrdered, 0);
    }
}

void ZVNetServer::SendProfileOfSlot(std::int32_t seat) {
    NetPeer* peer = PeerAt(seat);
    if (peer == nullptr) return;
    const auto* block = std::get_if<std::vector<std::uint8_t>>(&peer->Tag);
    if (block == nullptr) return;
    profileMessage.slot = static_cast<std::uint8_t>(seat);
    profileMessage.profile = *block;
    SendToAllExcept(profileMessage, *peer, DeliveryMethod::ReliableOrdered, 0);
}

// ---- admission, joining and leaving ----

ConnectRejectReason ZVNetServer::Admission(const ConnectionRequestData& data) const {
    if (data.version != settings_.version) return ConnectRejectReason::WrongVersion;
    if (!settings_.password.empty() && !SameSecret(data.password, settings_.password))
        return ConnectRejectReason::WrongPassword;
    if (!accepting_) return ConnectRejectReason::WrongState;
    if (data.joinAsSpectator) {
        if (spectatorCount_ >= settings_.maxSpectators) return ConnectRejectReason::MaxSpectators;
    } else if (playerCount_ >= settings_.maxPlayers) {
        return ConnectRejectReason::MaxPlayers;
    }
    return ConnectRejectReason::None;
}

void ZVNetServer::OnConnectionRequest(ConnectionRequest& request) {
    PacketReader reader(request.Data());
    ConnectionRequestData data;
    // Stands when the header cannot be read; Admission is then not asked at all.
    ConnectRejectReason reason = ConnectRejectReason::WrongState;
    if (data.TryReadHeader(reader)) {
        reason = Admission(data);
        // A profile block must hold more than the short form, so a later short update has its six
        // bytes to replace; a name or block beyond any real one is refused.
        const bool identityFits =
            data.TryReadIdentity(reader) &&
            (data.joinAsSpectator ? data.playerName.size() <= maxSpectatorNameBytes
                                  : data.profile.size() > ProfileMessage::choicesLength &&
                                        data.profile.size() <= maxProfileBytes);
        if (!identityFits) reason = ConnectRejectReason::WrongState;
    }
    if (reason != ConnectRejectReason::None) {
        request.Reject(RejectionData(reason));
        return;
    }
    // AddPeer chooses the seat range by the type held in Tag, so Tag must be filled before the
    // peer is seated.
    NetPeer& peer = request.Accept();
    if (data.joinAsSpectator)
        peer.Tag = std::move(data.playerName);
    else
        peer.Tag = std::move(data.profile);
}

void ZVNetServer::OnPeerConnected(NetPeer& peer) { AddPeer(peer); }

void ZVNetServer::OnPeerDisconnected(NetPeer& peer, const DisconnectInfo&) {
    // A peer turned away for want of a seat was never counted, so it must not reach RemovePeer,
    // which would log an error.
    if (seatless_.erase(&peer) > 0) return;
    RemovePeer(peer);
}

void ZVNetServer::AddPeer(NetPeer& peer) {
    if (seatOf_.contains(&peer)) {
        StrikeCore::Log::LogError("Peer has connected multiple times!");
        return;
    }
    const bool spectator = IsSpectator(peer);
    // Players and spectators never borrow each other's seats: with 4 and 2 of them, players get 0
    // to 3 and spectators 4 and 5. The lowest free one is taken.
    const std::int32_t first = spectator ? settings_.maxPlayers : 0;
    const std::int32_t end = spectator ? SeatCount() : settings_.maxPlayers;
    std::int32_t seat = first;
    while (seat < end && seats_[static_cast<std::size_t>(seat)] != nullptr) ++seat;
    if (seat >= end) {
        // Two requests answered in one update can both pass admission on the same counts; the one
        // that finds no seat is turned away.
        StrikeCore::Log::LogWarning("No free seat for an admitted peer; disconnecting it");
        // Noted before the disconnect, so OnPeerDisconnected finds the entry however soon it is
        // called.
        seatless_.insert(&peer);
        Host().DisconnectPeer(peer);
        return;
    }
    if (spectator) {
        ++spectatorCount_;
        // The name is the peer's own text: shown plain, so it can neither restyle the chat nor pass
        // for a notice.
        ShowChatNotice("Spectator " + StrikeCore::StringUtils::StripTags(std::get<std::string>(peer.Tag)) + " joined!");
    } else {
        ++playerCount_;
    }
    seats_[static_cast<std::size_t>(seat)] = &peer;
    seatOf_[&peer] = seat;
    // The seat may have had an earlier occupant, whose readiness and chat use must not pass to the
    // newcomer.
    ready_[static_cast<std::size_t>(seat)] = false;
    chatAllowance_[static_cast<std::size_t>(seat)] = ChatAllowance();
    StrikeCore::Log::LogFormatInfo("{0} from {1} took seat {2}", spectator ? "A spectator" : "A player",
                                   peer.EndPoint().ToString(), seat);
    // The first peer becomes host whatever its seat, even a lone spectator. This precedes
    // connectMessage, which carries hostSlot_.
    if (TotalCount() == 1) hostSlot_ = seat;

    connectMessage.tickRate = settings_.tickRate;
    connectMessage.yourSlot = seat;
    connectMessage.hostSlot = hostSlot_;
    connectMessage.gameMode = gameMode_;
    // Sent ahead of the profiles, so the peer learns its own seat first; reliable ordered delivery
    // on one channel keeps that order.
    SendTo(connectMessage, peer, DeliveryMethod::ReliableOrdered, 0);
    SendProfilesTo(peer);
    if (!spectator) SendProfileOfSlot(seat);
    if (spectatorCount_ > 0) BroadcastSpectatorCount();
    SendChatToSlot(seat, "Connected to server: " + settings_.serverName);
}

void ZVNetServer::RemovePeer(NetPeer& peer) {
    const std::int32_t seat = GetPeerSlot(peer);
    if (seat < 0) {
        StrikeCore::Log::LogError("Tried removing peer that doesn't exist!");
        return;
    }
    seatOf_.erase(&peer);
    if (IsSpectator(peer)) {
        --spectatorCount_;
        BroadcastSpectatorCount();
    } else {
        peerDisconnectMessage.slot = static_cast<std::uint8_t>(seat);
        SendToAll(peerDisconnectMessage, DeliveryMethod::ReliableOrdered, 0);
        --playerCount_;
    }
    // The last departure resets everything at once; host migration, the validator's restart and
    // the scene's OnPlayerLeft are for a server that still has peers.
    if (TotalCount() <= 0) {
        ResetServer();
        return;
    }
    if (seat == hostSlot_) MigrateHost(seat);
    seats_[static_cast<std::size_t>(seat)] = nullptr;
    ready_[static_cast<std::size_t>(seat)] = false;
    validator_->RemoveClient(seat);
    // Comes last, when seat, flag and counts are up to date: with 3 peers of whom 2 are ready, the
    // third leaving makes AreAllReady true, and a waiting screen can move on.
    if (auto* scene = CurrentSceneHandler()) scene->OnPlayerLeft(seat);
}

// ---- global handlers ----

void ZVNetServer::RegisterGlobalHandlers() {
    GlobalHandlers().RegisterHandler(MessageKind::SceneChange, [this] { OnSceneChangeRequest(); });
    GlobalHandlers().RegisterHandler(MessageKind::DisconnectRequest, [this] { OnDisconnectRequest(); });
    // validator_ is looked up when a message arrives, so this handler can be registered before
    // Start creates the validator and still works after Start replaces it.
    GlobalHandlers().RegisterHandler(MessageKind::Checksum, [this] { validator_->OnChecksum(); });
    GlobalHandlers().RegisterHandler(MessageKind::ClientHashes, [this] { validator_->OnClientHashes(); });
    GlobalHandlers().RegisterHandler(MessageKind::ReadyStatus, [this] { OnReadyStatus(); });
    GlobalHandlers().RegisterHandler(MessageKind::Profile, [this] { OnReceiveProfileUpdate(); });
    GlobalHandlers().RegisterHandler(MessageKind::Chat, [this] { OnChat(); });
    GlobalHandlers().RegisterHandler(MessageKind::GameMode, [this] { OnGameModeChange(); });
    GlobalHandlers().RegisterHandler(MessageKind::INISync, [this] { OnINISync(); });
}

void ZVNetServer::CreateSceneHandlers() {
    AddSceneHandler<ServerLobbyHandler>(*this);
    AddSceneHandler<ServerSongListHandler>(*this);
    AddSceneHandler<ServerInstrumentHandler>(*this);
    AddSceneHandler<ServerGameplayHandler>(*this);
    AddSceneHandler<ServerStatsHandler>(*this);
}

void ZVNetServer::OnSceneChangeRequest() {
    // A request from anyone but the host is dropped without an answer. ChangeScene may still
    // refuse the host's, and then no peer is told.
    if (!FromHost()) return;
    OnSceneChangeReceived();
    ChangeScene(sceneChangeMessage.scene);
}

void ZVNetServer::OnDisconnectRequest() { Host().DisconnectPeer(*ReceivedMessage().peer); }

void ZVNetServer::OnReadyStatus() {
    NetPeer& sender = *ReceivedMessage().peer;
    ReceivedMessage().Read(readyStatusMessage);
    const std::int32_t seat = GetPeerSlot(sender);
    if (seat < 0) return;
    // The message only flips the server's own flag, and that flag is what gets relayed: two
    // messages in a row mean ready, then not ready. A spectator's flip counts for AreAllReady, but
    // other peers are not told.
    ToggleReady(seat);
    if (GetPlayerSlot(sender) >= 0) {
        readyStatusMessage.slot = static_cast<std::uint8_t>(seat);
        readyStatusMessage.ready = IsReady(seat);
        SendToAllExcept(readyStatusMessage, sender, DeliveryMethod::ReliableOrdered, 0);
    }
    if (auto* scene = CurrentSceneHandler()) scene->OnReadyStatus(readyStatusMessage);
}

void ZVNetServer::OnReceiveProfileUpdate() {
    NetPeer& sender = *ReceivedMessage().peer;
    ReceivedMessage().Read(profileMessage);
    // Spectators get -1 here too, which keeps std::get below from throwing on a Tag that holds a
    // name.
    const std::int32_t seat = GetPlayerSlot(sender);
    if (seat < 0) {
        if (TakeFaultLine(sender)) StrikeCore::Log::LogError("Received profile update from unconnected player!");
        return;
    }
    auto& stored = std::get<std::vector<std::uint8_t>>(sender.Tag);
    if (profileMessage.isShortForm) {
        if (profileMessage.profile.size() != ProfileMessage::choicesLength) return;
        // Replaces only the leading choicesLength bytes. The stored block is longer than that, by
        // the checks on joining and on the full form below, so the copy stays inside it.
        std::copy_n(profileMessage.profile.begin(), ProfileMessage::choicesLength, stored.begin());
        profileMessage.slot = static_cast<std::uint8_t>(seat);
        SendToAllExcept(profileMessage, sender, DeliveryMethod::ReliableOrdered, 0);
        return;
    }
    // The same limits as on joining, so that a later short form finds enough bytes to replace. A
    // refused block leaves the stored one unchanged.
    if (profileMessage.profile.size() <= ProfileMessage::choicesLength ||
        profileMessage.profile.size() > maxProfileBytes) {
        if (TakeFaultLine(sender))
            StrikeCore::Log::LogFormatDebug("Ignored a profile update of {0} bytes from seat {1}",
                                            profileMessage.profile.size(), seat);
        return;
    }
    stored = profileMessage.profile;
    SendProfileOfSlot(seat);
}

void ZVNetServer::OnChat() {
    NetPeer& sender = *ReceivedMessage().peer;
    if (IsSpectator(sender)) return;
    ReceivedMessage().Read(chatMessage);
    const std::int32_t seat = GetPlayerSlot(sender);
    if (seat < 0) return;
    // A host's line of four or more bytes starting with a backslash is a command and is not shown:
    // \abc runs abc, while \ab goes out as chat.
    if (&sender == GetHostPeer() && chatMessage.text.size() > 3 && chatMessage.text.front() == '\\') {
        RunHostCommand(std::string_view(chatMessage.text).substr(1));
        return;
    }
    // Tested before Take, so an overlong line uses up none of the seat's allowance. Both refusals
    // are silent.
    if (chatMessage.text.size() > maxChatBytes) return;
    if (!chatAllowance_[static_cast<std::size_t>(seat)].Take(ChatAllowance::Clock::now())) return;
    // The sender's seat replaces whatever slot the message carried, so no peer can speak as
    // another or as the server.
    chatMessage.slot = static_cast<std::uint8_t>(seat);
    SendToAll(chatMessage, DeliveryMethod::ReliableOrdered, 0);
}

void ZVNetServer::OnGameModeChange() {
    if (!FromHost()) return;
    ReceivedMessage().Read(gameModeMessage);
    // Kept so that peers joining later and discovery answers get the current mode.
    gameMode_ = gameModeMessage.gameMode;
    SendToAll(gameModeMessage, DeliveryMethod::ReliableOrdered, 0);
}

void ZVNetServer::OnINISync() {
    if (!FromHost()) return;
    ReceivedMessage().Read(iniSyncMessage);
    SendToAllExcept(iniSyncMessage, *ReceivedMessage().peer, DeliveryMethod::ReliableOrdered, 0);
}

// ---- latency and discovery ----

void ZVNetServer::OnNetworkLatencyUpdate(NetPeer& peer, std::int32_t latency) {
    if (!accepting_ || IsSpectator(peer)) return;
    const std::int32_t seat = GetPlayerSlot(peer);
    if (seat < 0 || seat >= static_cast<std::int32_t>(LatencyMessage::seatCount)) return;
    // The field has 16 bits: 40000 is sent as 32767 and a negative value as 0.
    latencies_.latencies[static_cast<std::size_t>(seat)] = static_cast<std::int16_t>(std::clamp(latency, 0, 32767));
    // Broadcasts once per playerCount_ updates instead of after each one: with 3 players every
    // third update sends the latest value of each seat.
    if (++latencyUpdateCount_ < playerCount_) return;
    latencyUpdateCount_ = 0;
    SendToAll(latencies_, DeliveryMethod::ReliableOrdered, 0);
}

void ZVNetServer::OnNetworkReceiveUnconnected(const NetEndPoint& endPoint, PacketReader& reader,
                                              UnconnectedMessageType) {
    std::string request;
    try {
        request = reader.ReadString();
    } catch (const BinaryFormatError&) {
        return;
    }
    // The key is built from the server's version, so a request carrying a different key gets no
    // answer.
    if (request != discoveryKey_) return;
    DiscoveryAnswer answer;
    answer.serverId = serverId_;
    answer.serverName = settings_.serverName;
    answer.hasPassword = !settings_.password.empty();
    // The narrow types are wide enough, because Sanitized keeps players to 4 and spectators to
    // 999.
    answer.playerCount = static_cast<std::uint8_t>(playerCount_);
    answer.maxPlayers = static_cast<std::uint8_t>(settings_.maxPlayers);
    answer.spectatorCount = static_cast<std::int16_t>(spectatorCount_);
    answer.maxSpectators = static_cast<std::int16_t>(settings_.maxSpectators);
    answer.gameMode = gameMode_;
    answer.acceptingNewPeers = accepting_;
    PacketWriter writer;
    answer.Write(writer);
    Host().SendUnconnected(writer.Bytes(), endPoint);
}

}  // namespace ZVNet
