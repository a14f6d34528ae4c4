/*
 * Decides, screen by screen, which peer messages the server acts on and which screen may come
 * next. What a player does is mostly relayed to the other peers under the seat the server knows
 * for the sender, while steps that move the game on depend on the host, on the ready flags or on
 * both. CanChangeTo is more than a question in some screens: it also resets the song queue or
 * closes the lobby. The queue and the ready flags belong to the server and outlast a single
 * screen, so handlers clear them where a new round begins.
 */
#include "Networking/Server/ServerSceneHandlers.h"

#include <stdexcept>

#include "Networking/Server/ZVNetServer.h"

namespace ZVNet {

ServerSceneHandler::ServerSceneHandler(ZVNetServer& server) : NetSceneHandler(server), server_(server) {}

void ServerSceneHandler::OnBecameHost() { throw std::logic_error("a server screen has no local player"); }

bool ServerSceneHandler::FromHost() const {
    const NetPeer* sender = ReceivedMessage().peer;
    // Without the null test, a message with no sender would count as the host's whenever there is
    // no host peer.
    return sender != nullptr && sender == server_.GetHostPeer();
}

// The seat field is a reference into the message itself, so it has to be written after Read, which
// would overwrite it, and before the send. Whatever seat the peer wrote is replaced by the one its
// connection holds. The result tells the caller whether the message came from a player and the
// field can be used.
bool ServerSceneHandler::RelayFromPlayer(INetMessage& message, std::uint8_t& seatField,
                                         DeliveryMethod deliveryMethod) {
    NetPeer& sender = *ReceivedMessage().peer;
    ReceivedMessage().Read(message);
    const std::int32_t seat = server_.GetPlayerSlot(sender);
    // The sender holds no player seat, so its message is dropped.
    if (seat < 0) return false;
    seatField = static_cast<std::uint8_t>(seat);
    server_.SendToAllExcept(message, sender, deliveryMethod, 0);
    return true;
}

// ---- lobby ----

void ServerLobbyHandler::Enter() { Server().SetAccepting(true); }

void ServerLobbyHandler::Update() { Server().Validator().CompareWithHost(); }

// Saying yes has effects: new peers are no longer accepted and the queue starts afresh. Both come
// after the checks, so a refused start leaves the lobby open.
bool ServerLobbyHandler::CanChangeTo(NetScene scene) {
    if (scene != NetScene::SongList) return false;
    if (Server().PlayerCount() < Server().Settings().minRequiredPlayers) {
        Server().ShowChatNotice("noplayersnostart");
        return false;
    }
    Server().SetAccepting(false);
    Server().SongQueue().Reset();
    return true;
}

// ---- song list ----

void ServerSongListHandler::RegisterHandlers() {
    handlers.RegisterHandler(MessageKind::SongRequest, [this] {
        ReceivedMessage().Read(songRequestMessage_);
        Server().SongQueue().OnSongRequest(*ReceivedMessage().peer, songRequestMessage_);
    });
    handlers.RegisterHandler(MessageKind::RemoveSong, [this] { OnRemoveSong(); });
}

void ServerSongListHandler::Update() { Server().Validator().CompareWithHost(); }

bool ServerSongListHandler::CanChangeTo(NetScene scene) {
    // The way back to the lobby is open at any time, but choosing instruments needs at least one
    // queued song.
    return scene == NetScene::Lobby || (scene == NetScene::Instrument && Server().SongQueue().Count() > 0);
}

void ServerSongListHandler::OnRemoveSong() {
    NetPeer& sender = *ReceivedMessage().peer;
    ReceivedMessage().Read(removeSongMessage_);
    const bool host = FromHost();
    // The host passes even as a spectator or with removal switched off; another peer must be a
    // player and the option must be on.
    if (!host && (Server().IsSpectator(sender) || !Server().Settings().clientsMayRemoveSongs)) return;
    ServerSongQueue& queue = Server().SongQueue();
    // Tested before the empty queue, so a request to clear everything is passed on even when
    // nothing is queued and does not lead back to the lobby.
    if (removeSongMessage_.clearAll) {
        queue.Clear();
    } else if (queue.Count() == 0) {
        // Removing from an empty set list is the host's way back to the lobby.
        if (host) Server().ChangeScene(NetScene::Lobby);
        // Nothing was removed, so the peers are told nothing.
        return;
    } else {
        queue.RemoveLast();
    }
    // Goes to all peers, the sender included, after the server's own queue has changed.
    Server().SendToAll(removeSongMessage_, DeliveryMethod::ReliableOrdered, 0);
}

// ---- instrument choice ----

void ServerInstrumentHandler::RegisterHandlers() {
    handlers.RegisterHandler(MessageKind::MenuMovement,
                             [this] { RelayFromPlayer(menuMovementMessage_, menuMovementMessage_.slot); });
    handlers.RegisterHandler(MessageKind::NextSong, [this] {
        // This is how a spectating host starts the song, since StartWhenReady does nothing for
        // one.
        if (FromHost() && Server().AreAllReady()) Server().ChangeScene(NetScene::Gameplay);
    });
}

bool ServerInstrumentHandler::CanChangeTo(NetScene scene) {
    return scene == NetScene::Gameplay || scene == NetScene::SongList;
}

// A host who plays starts the song through the ready flags alone; a host who watches has to send
// NextSong.
void ServerInstrumentHandler::StartWhenReady() {
    if (Server().AreAllReady() && !Server().IsSlotSpectator(Server().HostSlot()))
        Server().ChangeScene(NetScene::Gameplay);
}

// ---- gameplay ----

void ServerGameplayHandler::RegisterHandlers() {
    handlers.RegisterHandler(MessageKind::GameplayUpdate, [this] {
        RelayFromPlayer(gameplayUpdateMessage_, gameplayUpdateMessage_.playerSeat, DeliveryMethod::Sequenced);
    });
    handlers.RegisterHandler(MessageKind::Solo, [this] { RelayFromPlayer(soloMessage_, soloMessage_.slot); });
    handlers.RegisterHandler(MessageKind::FirstMiss,
                             [this] { RelayFromPlayer(firstMissMessage_, firstMissMessage_.slot); });
    handlers.RegisterHandler(MessageKind::Stats, [this] { OnStats(); });
    handlers.RegisterHandler(MessageKind::NextSong, [this] { OnNextSong(); });
    handlers.RegisterHandler(MessageKind::EndSetlist, [this] { OnEndSetlist(); });
}

bool ServerGameplayHandler::CanChangeTo(NetScene scene) {
    return scene == NetScene::Stats || scene == NetScene::Gameplay || scene == NetScene::NextSong ||
           scene == NetScene::SongList;
}

// A player's results also serve as the ready mark for the end of the song. RelayFromPlayer has
// already put the sender's real seat into the slot, so the toggle acts on that player and no
// other. Results from a peer without a player seat change nothing.
void ServerGameplayHandler::OnStats() {
    if (!RelayFromPlayer(statsMessage_, statsMessage_.slot)) return;
    // Set before the toggle, so that from here on a full set of ready flags means the song is over
    // and not that it is loaded.
    songEnded_ = true;
    Server().ToggleReady(statsMessage_.slot);
    if (Server().AreAllReady()) Server().ChangeScene(NetScene::Stats);
}

// The same flags are used twice in a song: before the first results they mean that loading is done
// and lead to the start signal, afterwards they lead to the results screen.
void ServerGameplayHandler::OnReadyChange() {
    if (!Server().AreAllReady()) return;
    if (songEnded_) {
        Server().ChangeScene(NetScene::Stats);
        return;
    }
    // Every peer has loaded the song: it starts everywhere at once.
    Server().ClearReadyFlags();
    songStartMessage_.playerSeat = GameplayUpdateMessage::songStartSeat;
    Server().SendToAll(songStartMessage_, DeliveryMethod::ReliableOrdered, 0);
}

// Lets the host skip the rest of a song without waiting for anyone. The ready flags are cleared
// first, so marks from the skipped song do not count on the next screen.
void ServerGameplayHandler::OnNextSong() {
    if (!FromHost()) return;
    Server().ClearReadyFlags();
    // True from Advance is taken as the end of the set list, here and in the results screen.
    if (Server().SongQueue().Advance()) {
        Server().SongQueue().Reset();
        Server().ChangeScene(NetScene::SongList);
    } else {
        Server().ChangeScene(NetScene::NextSong);
    }
}

// Unlike OnNextSong, this drops the rest of the set list wherever the queue stands.
void ServerGameplayHandler::OnEndSetlist() {
    if (!FromHost()) return;
    Server().ClearReadyFlags();
    Server().SongQueue().Reset();
    Server().ChangeScene(NetScene::SongList);
}

// ---- results ----

void ServerStatsHandler::RegisterHandlers() {
    handlers.RegisterHandler(MessageKind::MenuMovement,
                             [this] { RelayFromPlayer(menuMovementMessage_, menuMovementMessage_.slot); });
    handlers.RegisterHandler(MessageKind::NextSong, [this] { OnNextSong(); });
}

// Leaving for the lobby or the song list ends the set list, so the queue is reset here. Going on
// to gameplay keeps the position that Advance has just reached.
bool ServerStatsHandler::CanChangeTo(NetScene scene) {
    if (scene == NetScene::Lobby || scene == NetScene::SongList) {
        Server().SongQueue().Reset();
        return true;
    }
    return scene == NetScene::Gameplay;
}

// Moves the queue on by itself, so it must run once for each finished song; both callers test the
// ready flags first.
void ServerStatsHandler::Advance() {
    Server().ChangeScene(Server().SongQueue().Advance() ? NetScene::SongList : NetScene::Gameplay);
}

void ServerStatsHandler::OnNextSong() {
    if (FromHost() && Server().AreAllReady()) Advance();
}

void ServerStatsHandler::MoveOnWhenReady() {
    // With a spectating host the results stay up until that host sends NextSong.
    if (!Server().AreAllReady() || Server().IsSlotSpectator(Server().HostSlot())) return;
    // Tested before Advance, so the queue is not moved for a song that will not be played: with
    // two players required and one left, the peers return to the lobby.
    if (Server().PlayerCount() < Server().Settings().minRequiredPlayers)
        Server().ChangeScene(NetScene::Lobby);
    else
        Advance();
}

}  // namespace ZVNet
