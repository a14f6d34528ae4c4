/*
 * Carries out what each online screen does for the client: it maps the server's screen changes to
 * game actions, applies messages about other players, and sends the local player's own state. Each
 * screen supplies a table of allowed moves, and the shared CanChangeTo searches it. Gameplay adds
 * a sequence kept in flags: report ready once, wait for the server's song start, stream the
 * running state, then send the results once. Most message objects are members used for both
 * sending and receiving, so a sender has to fill in the fields it relies on just before it sends.
 */
#include "online/ClientSceneHandlers.h"

#include <algorithm>
#include <string>

#include "StrikeCore/Log.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "online/NetGameClient.h"
#include "online/SongListSync.h"

namespace zanvel {

using ZVNet::DeliveryMethod;
using ZVNet::MessageKind;
using ZVNet::NetScene;

namespace {

// The menus' virtual buttons a peer's menu move may press: confirm, cancel, up, down.
constexpr std::uint8_t virtualButtonCount = 4;

// Shared by the player selection and results screens. The handler keeps references, not copies, so
// the client, the game and the caller's message object must all live as long as the registration.
void RegisterMenuMovement(ZVNet::ZVNetMessageHandlers& handlers, NetGameClient& client, OnlineGameBridge& game,
                          ZVNet::MenuMovementMessage& message) {
    handlers.RegisterHandler(MessageKind::MenuMovement, [&client, &game, &message] {
        client.ReceivedMessage().Read(message);
        // Both values come from the network and are dropped when out of range: action 3 is the
        // last one accepted, and 4 is ignored.
        if (message.slot >= PlayerSlot::SeatCount || message.action >= virtualButtonCount) return;
        game.PressVirtualButton(message.slot, message.action);
    });
}

}  // namespace

ClientSceneHandler::ClientSceneHandler(NetGameClient& client)
    : NetSceneHandler(client), client(client), game(client.Game()) {}

// Does more than answer: when the scene is in the table, its action runs at once, before true is
// returned. A scene that is not listed runs nothing and gives false.
bool ClientSceneHandler::CanChangeTo(NetScene scene) {
    for (const auto& [target, action] : Transitions()) {
        if (target != scene) continue;
        game.RunScreenAction(action);
        return true;
    }
    return false;
}

// The default for screens that show slot texts. Gameplay and results override it without calling
// it, since they mark a departure in their own way.
void ClientSceneHandler::OnPlayerLeft(std::int32_t slot) { game.SetSlotText(slot, "", false); }

// Sends at most one chunk per update, so a long song list is spread over many updates and does not
// hold up a single one. The client has no songSync until its Start makes one, hence the null test.
void ClientSceneHandler::UploadStep() {
    if (client.songSync && client.songSync->sending) client.songSync->SendNextChunk();
}

std::span<const ClientSceneHandler::Transition> LobbySceneHandler::Transitions() const {
    // The table must be static, because the returned span only points at it and would dangle if
    // the array were a local that ended with the call. The same holds for the other tables below.
    static constexpr Transition transitions[] = {{NetScene::SongList, OnlineScreenAction::EnterSongSelect}};
    return transitions;
}

// Player selection.

std::span<const ClientSceneHandler::Transition> InstrumentSceneHandler::Transitions() const {
    static constexpr Transition transitions[] = {{NetScene::SongList, OnlineScreenAction::BackToSongSelect},
                                                 {NetScene::Gameplay, OnlineScreenAction::StartGameplay}};
    return transitions;
}

void InstrumentSceneHandler::RegisterHandlers() { RegisterMenuMovement(handlers, client, game, menuMovement); }

void InstrumentSceneHandler::OnReadyStatus(const ZVNet::ReadyStatusMessage& message) {
    // A ready message may carry a slot beyond the four player seats, which has no mark to set and
    // is ignored.
    if (IsPlayerSeat(message.slot)) game.MarkReady(message.slot);
}

// Song select.

std::span<const ClientSceneHandler::Transition> SongListSceneHandler::Transitions() const {
    static constexpr Transition transitions[] = {{NetScene::Instrument, OnlineScreenAction::ConfirmSelection},
                                                 {NetScene::Lobby, OnlineScreenAction::OpenOnlineMenu}};
    return transitions;
}

void SongListSceneHandler::RegisterHandlers() {
    handlers.RegisterHandler(MessageKind::AddSong, [this] { OnAddSong(); });
    handlers.RegisterHandler(MessageKind::RemoveSong, [this] { OnRemoveSong(); });
}

// The index goes into the message as given; the speed is read from the game at the moment of
// sending.
void SongListSceneHandler::SendSongRequest(int songIndex) {
    songRequest.songIndex = songIndex;
    // Clamped before the cast, since a 16-bit cast alone would wrap: 65536 would become 0.
    songRequest.speed = static_cast<std::uint16_t>(std::clamp(game.SongSpeed(), 0, 65535));
    client.SendToServer(songRequest, DeliveryMethod::ReliableOrdered, 0);
}

void SongListSceneHandler::SendRemoveSong(bool clearAll) {
    removeSong.clearAll = clearAll;
    client.SendToServer(removeSong, DeliveryMethod::ReliableOrdered, 0);
}

void SongListSceneHandler::OnAddSong() {
    client.ReceivedMessage().Read(addSong);
    // The server names the song by hash, and the local index is looked up from it. A negative
    // index means this library lacks the song, so the setlist stays as it is.
    const int index = game.FindSong(addSong.hash);
    if (index < 0) {
        StrikeCore::Log::LogError("Server tried adding a song that doesn't exist!");
        return;
    }
    // "Host" stands unless the picker is one of the seats. With four seats, picker 4 keeps "Host",
    // while picker 2 gives that seat's name, or an empty name if the seat has no profile.
    std::string requester = "Host";
    const auto& seats = game.Seats();
    if (addSong.pickerSeat < seats.size()) {
        const auto& seat = seats[addSong.pickerSeat];
        requester = seat && seat->profile ? seat->profile->playerName.CurrentValueDisplay() : std::string();
    }
    game.AddSetlistSong(index, addSong.speed, requester);
}

void SongListSceneHandler::OnRemoveSong() {
    client.ReceivedMessage().Read(removeSong);
    game.RemoveSetlistSong(removeSong.clearAll);
}

// Gameplay.

std::span<const ClientSceneHandler::Transition> GameplaySceneHandler::Transitions() const {
    static constexpr Transition transitions[] = {{NetScene::SongList, OnlineScreenAction::GameplayToSongSelect},
                                                 {NetScene::Stats, OnlineScreenAction::ShowResults},
                                                 {NetScene::Gameplay, OnlineScreenAction::ReplaySong},
                                                 {NetScene::NextSong, OnlineScreenAction::NextSetlistSong}};
    return transitions;
}

void GameplaySceneHandler::RegisterHandlers() {
    handlers.RegisterHandler(MessageKind::GameplayUpdate, [this] { OnGameplayUpdate(); });
    handlers.RegisterHandler(MessageKind::Stats, [this] { OnStats(); });
    handlers.RegisterHandler(MessageKind::Solo, [this] { OnSolo(); });
    handlers.RegisterHandler(MessageKind::FirstMiss, [this] { OnFirstMiss(); });
}

// Makes the handler ready for another song, including a replay that goes from gameplay to
// gameplay. changePending is not touched here: an accepted change leaves it set, and the song
// start clears it.
void GameplaySceneHandler::Enter() {
    songStarted = readySent = resultsSent = false;
    nextForcedUpdate = forcedUpdateInterval;
    game.ClearSongOptionsFromHost();
}

bool GameplaySceneHandler::CanChangeTo(NetScene scene) {
    // Set before the base call because the screen action runs inside that call, and anything it
    // triggers should already see the change as pending. A refused scene takes the flag back.
    changePending = true;
    if (ClientSceneHandler::CanChangeTo(scene)) return true;
    changePending = false;
    return false;
}

// Gives null for a missing view, a seat out of range or a vacant seat. The range is tested before
// HasPlayer is asked, so callers may pass a seat straight from a message.
OnlineGameplayView* GameplaySceneHandler::ViewWithPlayer(int seat) const {
    OnlineGameplayView* view = game.Gameplay();
    if (!view || seat < 0 || seat >= view->PlayerCount() || !view->HasPlayer(seat)) return nullptr;
    return view;
}

// Called repeatedly, this picks its phase from the flags and the view: before the start it reports
// ready, during the song it sends state, and after the end it sends results.
void GameplaySceneHandler::Update() {
    OnlineGameplayView* view = game.Gameplay();
    const bool spectator = client.IsSpectator();
    if (!songStarted) {
        if (game.SceneChanging() || !view) return;
        // A player is ready once the view holds their own seat; a spectator has no such seat to
        // wait for. The flag limits this to one message, and only the server's reply in
        // OnGameplayUpdate moves on to the next phase.
        if (!readySent && (spectator || view->HasPlayer(client.LocalSlot))) {
            readySent = true;
            client.SendReadyStatus();
        }
        return;
    }
    if (!view) return;
    if (!view->SongEnded()) {
        if (changePending || spectator || !view->HasPlayer(client.LocalSlot)) return;
        GameplayUpdateMessage state;
        view->FillStateSnapshot(client.LocalSlot, state);
        // OnGameplayUpdate reads other players' states into this same object, so all five fields
        // are written again before each comparison and send.
        update.playerSeat = static_cast<std::uint8_t>(client.LocalSlot);
        update.score = state.score;
        update.combo = state.combo;
        update.starPowerMeter = std::clamp(state.starPowerMeter, 0.0f, 1.0f);
        // Maps whammy from -1..1 to 0..1 for sending: 0.5 becomes 0.75. The receiver reverses it
        // with 0.75 * 2 - 1 = 0.5, so the two formulas must change together.
        update.whammyPosition = std::clamp((state.whammy + 1.0f) / 2.0f, 0.0f, 1.0f);
        const bool changed = update.HasChanged();
        // An unchanged state still goes out every two seconds of song time: after a send at 10.0,
        // the next one is due at 12.0 at the latest.
        if (changed || view->SongTime() >= nextForcedUpdate) {
            nextForcedUpdate = view->SongTime() + forcedUpdateInterval;
            client.SendToServer(update, DeliveryMethod::Sequenced, 0);
        }
        return;
    }
    if (resultsSent) return;
    // Marked before sending, so later updates stop at the test above. The pending flag is raised
    // here too, as the song is over and a move to another screen is expected.
    resultsSent = changePending = true;
    // A spectator has no stats to deliver and reports ready in their place.
    if (spectator) {
        client.SendReadyStatus();
        return;
    }
    if (const StrikeCore::PlayerStats* own = game.LocalStats(client.LocalSlot)) {
        stats.slot = static_cast<std::uint8_t>(client.LocalSlot);
        stats.stats = *own;
        client.SendToServer(stats, DeliveryMethod::ReliableOrdered, 0);
    }
}

// Handles two kinds of message: a special seat number means that the song starts, and any other
// value is the running state of that seat.
void GameplaySceneHandler::OnGameplayUpdate() {
    client.ReceivedMessage().Read(update);
    const int seat = update.playerSeat;
    if (seat == ZVNet::GameplayUpdateMessage::songStartSeat) {
        if (songStarted) {
            StrikeCore::Log::LogError("Received too many song start packets!");
            return;
        }
        OnlineGameplayView* view = game.Gameplay();
        // songStarted stays false on this path, so a later start message can still be accepted.
        if (!view) {
            StrikeCore::Log::LogError("Song start before the gameplay scene is ready");
            return;
        }
        view->StartPlayback();
        StrikeCore::Log::LogInfo("The online song started");
        songStarted = true;
        changePending = false;
        return;
    }
    // States that arrive before the start are dropped, as are those for the local seat, whose
    // state is produced here and must not be overwritten from the network.
    if (!songStarted) return;
    if (seat == client.LocalSlot) {
        StrikeCore::Log::LogError("Received gameplay update for local player!");
        return;
    }
    OnlineGameplayView* view = ViewWithPlayer(seat);
    if (!view) return;
    GameplayUpdateMessage state;
    state.score = update.score;
    state.combo = update.combo;
    state.starPowerMeter = std::clamp(update.starPowerMeter, 0.0f, 1.0f);
    state.whammy = update.whammyPosition * 2.0f - 1.0f;
    view->ApplyStateSnapshot(seat, state);
}

void GameplaySceneHandler::OnStats() {
    client.ReceivedMessage().Read(stats);
    // The local player's own results are kept from being replaced by a copy sent back by the
    // server.
    if (!IsPlayerSeat(stats.slot) || stats.slot == client.LocalSlot) return;
    game.ApplyRemoteStats(stats.slot, stats.stats);
}

void GameplaySceneHandler::OnSolo() {
    client.ReceivedMessage().Read(solo);
    OnlineGameplayView* view = ViewWithPlayer(solo.slot);
    if (!view || solo.slot == client.LocalSlot) return;
    // The percentage is limited on receipt as well as on sending, so a message that claims 130 is
    // applied as 100.
    view->ApplyRemoteSolo(solo.slot, {std::clamp<int>(solo.percent, 0, 100), solo.finished, solo.notesHit,
                                      solo.notesTotal, solo.endTime});
}

void GameplaySceneHandler::OnFirstMiss() {
    client.ReceivedMessage().Read(firstMiss);
    OnlineGameplayView* view = ViewWithPlayer(firstMiss.slot);
    if (view && firstMiss.slot != client.LocalSlot) view->LoseFullCombo(firstMiss.slot);
}

void GameplaySceneHandler::OnPlayerLeft(std::int32_t slot) {
    // The second argument is true in every mode but Quickplay. A seat that the view does not hold
    // is ignored.
    if (OnlineGameplayView* view = ViewWithPlayer(slot))
        view->RemovePlayer(slot, game.GameMode() != StrikeCore::GameMode::Quickplay);
}

void GameplaySceneHandler::SendSolo(const SoloProgress& progress) {
    // Limited while still an int: cast directly to a byte, 300 would turn into 44 and -1 into 255.
    solo.percent = static_cast<std::uint8_t>(std::clamp(progress.percent, 0, 100));
    solo.finished = progress.ended;
    solo.notesHit = progress.notesHit;
    solo.notesTotal = progress.totalNotes;
    solo.endTime = progress.endTime;
    client.SendToServer(solo, DeliveryMethod::ReliableOrdered, 0);
}

void GameplaySceneHandler::SendFirstMiss() {
    // The slot is set on each send because OnFirstMiss leaves another player's slot in this
    // object.
    firstMiss.slot = static_cast<std::uint8_t>(client.LocalSlot);
    client.SendToServer(firstMiss, DeliveryMethod::ReliableOrdered, 0);
}

// Results.

std::span<const ClientSceneHandler::Transition> StatsSceneHandler::Transitions() const {
    static constexpr Transition transitions[] = {{NetScene::Gameplay, OnlineScreenAction::ResultsContinue},
                                                 {NetScene::SongList, OnlineScreenAction::ResultsToSongSelect},
                                                 {NetScene::Lobby, OnlineScreenAction::ResultsToLobby}};
    return transitions;
}

void StatsSceneHandler::RegisterHandlers() { RegisterMenuMovement(handlers, client, game, menuMovement); }

void StatsSceneHandler::Update() {
    // A spectator has no results box to confirm, so it is ready once the boxes are there.
    if (readySent || !client.IsSpectator() || !game.HasStatsBoxes()) return;
    // Keeps later updates from sending again; Enter clears it for the next results screen.
    readySent = true;
    client.SendReadyStatus();
}

void StatsSceneHandler::OnPlayerLeft(std::int32_t slot) {
    // A player who left and one who is ready write to the same finish text, so the later of the
    // two events is what shows.
    if (IsPlayerSeat(slot)) game.SetFinishText(slot, "netQuit");
}

void StatsSceneHandler::OnReadyStatus(const ZVNet::ReadyStatusMessage& message) {
    if (IsPlayerSeat(message.slot)) game.SetFinishText(message.slot, "Ready");
}

}  // namespace zanvel
