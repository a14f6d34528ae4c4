/*
 * Joins the network client to the running game in both directions. Menus and gameplay reach the
 * session through the installed OnlineGame and a few callbacks, while the client reaches seats,
 * songs, screens and results through the bridge's methods. Scene objects are looked up when a call
 * arrives, because scenes come and go during a session, and a call whose target is absent usually
 * does nothing. The gameplay view is the exception: it is kept between calls, dropped on leaving
 * gameplay and rebuilt when the scene has a different manager. Screen changes that go through the
 * main menu leave flags in the global state that tell it what to open.
 */
#include "online/SceneOnlineBridge.h"

#include <algorithm>
#include <optional>

#include "Song/SongLibrary.h"
#include "StrikeCore/Log.h"
#include "StrikeCore/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/EndOfSong.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerStatsBox.h"
#include "gameplay/ProfileStore.h"
#include "gameplay/SongResults.h"
#include "highway/ScoreManager.h"
#include "highway/VersusScoreDisplay.h"
#include "highway/WhammyTextureRenderer.h"
#include "menus/FadeBehaviour.h"
#include "menus/MenuServices.h"
#include "shell/Localizer.h"
#include "menus/OfflineServices.h"
#include "menus/PlayerSelectionCanvas.h"
#include "menus/PlayerSelectionMenu.h"
#include "menus/SetlistMenu.h"
#include "menus/SongSelect.h"
#include "online/ChatLog.h"
#include "online/ClientSceneHandlers.h"
#include "online/NetGameClient.h"
#include "online/SongListSync.h"
#include "online/ZVNetManager.h"
#include "services/DiscordController.h"
#include "shell/GameSettings.h"
#include "shell/GlobalVariables.h"

namespace zanvel {

namespace {

// The gameplay scene's driver as the online client sees it.
class GameManagerView final : public OnlineGameplayView {
public:
    // The view borrows the manager and does not own it, so it must be dropped before or soon after
    // the gameplay scene goes.
    explicit GameManagerView(GameManager& manager) : manager_(manager) {}
    GameManager& Manager() const { return manager_; }

    int PlayerCount() const override { return static_cast<int>(manager_.players.size()); }
    // Callers have to ask this first, since the seat methods below use the player without a test.
    // With two players, seats 0 and 1 can pass, while -1 and 2 are refused before any lookup.
    bool HasPlayer(int seat) const override {
        return seat >= 0 && seat < PlayerCount() && manager_.Player(seat) != nullptr;
    }
    double SongTime() const override { return manager_.NoteTime(); }
    bool SongEnded() const override { return manager_.finished; }
    void StartPlayback() override { manager_.StartPlayback(); }
    void FillStateSnapshot(int seat, GameplayUpdateMessage& message) const override {
        manager_.Player(seat)->FillStateSnapshot(message);
    }
    void ApplyStateSnapshot(int seat, const GameplayUpdateMessage& message) override {
        manager_.Player(seat)->ApplyStateSnapshot(message);
    }
    void LoseFullCombo(int seat) override { manager_.Player(seat)->LoseFullCombo(); }
    void ApplyRemoteSolo(int seat, const SoloProgress& progress) override {
        manager_.Player(seat)->soloCounter.ApplyRemoteSolo(progress);
    }
    // The leaver's player stops playing and leaves the score display: in versus the seat's overlay
    // and its place in the ranking go, otherwise its share of the base score leaves the star meter.
    void RemovePlayer(int seat, bool versus) override {
        BasePlayer* player = manager_.Player(seat);
        player->SetInputEnabled(false);
        player->songInProgress = false;
        if (versus) {
            // The display is searched for at the moment of leaving, and a scene without one still
            // gets the player stopped by the lines above.
            if (auto* display = engine::Object::FindObjectOfType<VersusScoreDisplay>()) display->ClearPlayerSlot(seat);
        } else if (auto* scores = engine::Object::FindObjectOfType<ScoreManager>()) {
            scores->RemovePlayerFromStars(seat);
        }
    }

private:
    GameManager& manager_;
};

// Looks up the network singletons at the time of each call, so one object can be installed before
// a session exists and serve several in turn. Without a client the queries give false, 0, -1 or
// null, and the sends are dropped.
class ClientOnlineGame final : public OnlineGame {
public:
    bool IsConnected() const override { return ZVNetManager::Instance && ZVNetManager::Instance->IsConnected(); }
    bool IsHost() const override { return ZVNetManager::Instance && ZVNetManager::Instance->IsHost(); }
    bool IsSpectator() const override { return NetGameClient::Instance && NetGameClient::Instance->IsSpectator(); }
    int SpectatorCount() const override { return NetGameClient::Instance ? NetGameClient::Instance->SpectatorCount : 0; }
    const engine::InputPlayer* SpectatorInput() const override {
        // Only a spectator gets a device from here. It comes from the local slot that the game
        // object has saved, and null covers every missing link on the way to it.
        if (!IsSpectator() || !ZVNetManager::Instance || !ZVNetManager::Instance->game) return nullptr;
        const auto& saved = ZVNetManager::Instance->game->SavedLocalSlot();
        return saved ? saved->inputPlayer : nullptr;
    }
    // -1 means no seat, so callers must test the range before using the result as an index.
    int LocalSlot() const override { return NetGameClient::Instance ? NetGameClient::Instance->LocalSlot : -1; }
    int HostSlot() const override { return NetGameClient::Instance ? NetGameClient::Instance->HostSlot : -1; }
    int SeatLatency(int seat) const override {
        const auto* client = NetGameClient::Instance;
        // The latency list may be shorter than the number of seats, so 0 can mean "not known" as
        // well as a measured zero.
        if (!client || seat < 0 || seat >= static_cast<int>(client->GetPeerLatencies().size())) return 0;
        return client->GetPeerLatencies()[static_cast<std::size_t>(seat)];
    }
    void SendMenuMovement(int action) override {
        // The action travels as one byte, so only 0 to 255 arrive unchanged; 256 would be sent as
        // 0.
        if (auto* client = NetGameClient::Instance) client->SendMenuMovement(static_cast<std::uint8_t>(action));
    }
    void SendProfileChoices(const PlayerProfile& profile) override {
        if (auto* client = NetGameClient::Instance) client->SendProfileChoices(profile);
    }
    void SendProfileUpdate(PlayerProfile& profile) override {
        if (auto* client = NetGameClient::Instance) client->SendProfileUpdate(profile);
    }
    void SendReadyStatus() override {
        if (auto* client = NetGameClient::Instance) client->SendReadyStatus();
    }
    void SendSongRequest(const SongEntry& song) override {
        // The song is sent as an index into the library rather than as the entry itself. A
        // negative index means the library does not hold it, and then no request goes out.
        const int index = SongLibrary::IndexOfSong(song);
        if (auto* client = NetGameClient::Instance; client && client->SongList() && index >= 0)
            client->SongList()->SendSongRequest(index);
    }
    void SendRemoveSong(bool all) override {
        if (auto* client = NetGameClient::Instance; client && client->SongList()) client->SongList()->SendRemoveSong(all);
    }
    void SendPlaySetlist() override {
        // Moving on is asked for as a scene change and not done here; the local screen follows
        // when the session calls for it through the bridge.
        if (auto* client = NetGameClient::Instance) client->SendSceneChange(ZVNet::NetScene::Instrument);
    }
    void SendBackToSongSelect() override {
        if (auto* client = NetGameClient::Instance) client->SendSceneChange(ZVNet::NetScene::SongList);
    }
    void SendReplaySong() override {
        if (auto* client = NetGameClient::Instance) client->SendSceneChange(ZVNet::NetScene::Gameplay);
    }
    void SendNextSong() override {
        if (auto* client = NetGameClient::Instance) client->SendNextSong();
    }
    void SendEndSetlist() override {
        if (auto* client = NetGameClient::Instance) client->SendEndSetlist();
    }
    bool SongListSynced() const override {
        // Counts answers against the local library: with 1200 songs, 1199 received is not yet
        // synced and 1200 is. An empty library counts as synced as soon as a client exists.
        return NetGameClient::Instance &&
               SongListSync::receivedCount >= static_cast<int>(SongLibrary::HashOrderedSongs.size());
    }
    int AvailableSongCount() const override { return SongListSync::availableCount; }
    void LeaveSession() override {
        if (auto* client = NetGameClient::Instance) client->LeaveSession();
    }
};

GlobalVariables* Globals() { return GlobalVariables::instance; }

void LoadScene(const std::string& name) {
    // Uses the fade when the scene has one and changes directly when it does not, so callers need
    // not know which case they are in.
    if (FadeBehaviour::Instance)
        FadeBehaviour::Instance->LoadScene(name);
    else
        FadeBehaviour::ChangeScene(name);
}

}  // namespace

ChatLog& SceneOnlineBridge::SharedChat() {
    // Server notices are translation keys or plain texts ("Connected to server: ..."); a text that is
    // no key is shown as sent rather than reported as a missing translation, and without markup, since
    // it may carry a peer's text.
    static ChatLog log({[](std::string_view notice) {
                            std::optional<std::string> text;
                            if (Localizer::Instance().Engine().TryTranslate(notice, text) && text) return *text;
                            return StrikeCore::StringUtils::StripTags(notice);
                        },
                        [] { return SongLibrary::SongCount(); },
                        [](int seat) -> std::string {
                            GlobalVariables* globals = Globals();
                            // A seat outside the slot list, or one without a profile, gives an
                            // empty name.
                            if (!globals || seat < 0 || seat >= static_cast<int>(globals->playerSlots.size()))
                                return {};
                            const auto& slot = globals->playerSlots[static_cast<std::size_t>(seat)];
                            return slot && slot->profile ? slot->profile->playerName.CurrentValueNoTags() : "";
                        }});
    return log;
}

void SceneOnlineBridge::InstallServices() {
    // The installed callbacks capture nothing and check the singletons when called, so the order
    // of installing services and creating the network objects does not matter.
    OnlineGame::Install(std::make_shared<ClientOnlineGame>());
    WhammyTextureRenderer::onlineGameConnected = [] {
        return ZVNetManager::Instance && ZVNetManager::Instance->IsConnected();
    };
    // Being in a session is tested as "not offline", which also takes in a connection still being
    // made; the other tests ask for a finished connection.
    GameManager::online = {
        .inSession = [] { return ZVNetManager::Instance && !ZVNetManager::Instance->IsOffline(); },
        // The host reads each song's options; every other game plays with the ones it sends.
        .optionsFromHost =
            [] {
                const ZVNetManager* manager = ZVNetManager::Instance;
                return manager && manager->IsConnected() && !manager->IsSongSyncDone();
            },
        .sendOptions =
            [](const SongIniOptions& options) {
                // Sending needs IsSongSyncDone to be true while waiting for the host's options
                // needs it to be false, so one game never does both at the same time.
                if (ZVNetManager::Instance && ZVNetManager::Instance->IsSongSyncDone() && NetGameClient::Instance)
                    NetGameClient::Instance->SendSongSettings(options);
            },
        .sendFirstMiss =
            [] {
                // The gameplay handlers may be absent even with a client present, and a miss
                // reported then is dropped.
                if (NetGameClient::Instance && NetGameClient::Instance->Gameplay())
                    NetGameClient::Instance->Gameplay()->SendFirstMiss();
            },
    };
}

void SceneOnlineBridge::RemoveServices() {
    OnlineGame::Install(nullptr);
    // Replaced by a function that answers false, not left empty, so the renderer can go on calling
    // it after the services are gone.
    WhammyTextureRenderer::onlineGameConnected = [] { return false; };
    GameManager::online = {};
}

std::vector<std::shared_ptr<PlayerSlot>>& SceneOnlineBridge::Seats() {
    // Falls back to the bridge's own member when there are no globals, so callers always get a
    // valid reference. Writes to the fallback do not reach the globals if those appear later, so
    // the reference should be fetched again and not kept. The player count and the game mode below
    // follow the same rule.
    return Globals() ? Globals()->playerSlots : noSeats_;
}

int& SceneOnlineBridge::JoinedPlayerCount() { return Globals() ? Globals()->playerCount : noCount_; }

StrikeCore::GameMode& SceneOnlineBridge::GameMode() { return Globals() ? Globals()->gameMode : noMode_; }

std::shared_ptr<PlayerProfile> SceneOnlineBridge::CreateRemoteProfile() {
    if (Globals() && Globals()->profileStore) return Globals()->profileStore->GetOrCreateProfile(false, true);
    auto profile = std::make_shared<PlayerProfile>(0, "remote");
    // Without a store the mark is set by hand, because RemoveProfile relies on it to tell remote
    // profiles from claimed ones.
    profile->isRemotePlayer = true;
    return profile;
}

void SceneOnlineBridge::RemoveProfile(PlayerSlot& slot) {
    // A remote player's profile was never claimed from the store: releasing it would take a claim
    // from this game's own players, and with none left the menus would stop taking input.
    if (slot.profile && !slot.profile->isRemotePlayer && Globals() && Globals()->profileStore)
        Globals()->profileStore->ReleaseProfile(*slot.profile);
    // The slot lets go of its profile in either case, whether or not a claim was given back.
    slot.profile.reset();
}

bool SceneOnlineBridge::ForceRemoteRighty() const {
    return GameSettings::forceRemoteRighty && GameSettings::forceRemoteRighty->GetBoolValue();
}

std::string SceneOnlineBridge::VersionString() const { return Globals() ? Globals()->versionText : std::string(); }

std::string SceneOnlineBridge::Translate(std::string_view key) const { return MenuServices::Current().Translate(key); }

int SceneOnlineBridge::SongSpeed() const {
    return GameSettings::songSpeed ? GameSettings::songSpeed->CurrentValue() : 100;
}

void SceneOnlineBridge::CopySongOptions(const INISyncMessage& message) {
    if (Globals()) Globals()->currentSongOptions.CopyFrom(message);
}

void SceneOnlineBridge::ClearSongOptionsFromHost() {
    // Only the mark is cleared; the option values copied from the host stay as they are.
    if (Globals()) Globals()->currentSongOptions.fromHost = false;
}

int SceneOnlineBridge::SongCount() const { return static_cast<int>(SongLibrary::HashOrderedSongs.size()); }

std::vector<StrikeCore::SongHash> SceneOnlineBridge::GetSongHashes(int start, int count) const {
    return SongLibrary::GetSongHashes(start, count);
}

void SceneOnlineBridge::SetAvailableOnline(bool available) {
    // Sets the library's own state and then every song, so that the single-song calls that follow
    // start from one common value.
    SongLibrary::SetAvailableOnline(available);
    for (const auto& song : SongLibrary::HashOrderedSongs) song->isAvailableOnline = available;
}

void SceneOnlineBridge::SetAvailableOnline(int index, bool available) {
    // An index outside the library is ignored: with 500 songs, 499 is the last one accepted.
    if (index >= 0 && index < SongCount()) SongLibrary::HashOrderedSongs[static_cast<std::size_t>(index)]->isAvailableOnline = available;
}

int SceneOnlineBridge::AvailableOnlineCount() const {
    // Counted anew over the whole library on each call, so the result always matches the flags but
    // costs a full pass.
    return static_cast<int>(std::count_if(SongLibrary::HashOrderedSongs.begin(), SongLibrary::HashOrderedSongs.end(),
                                          [](const auto& song) { return song->isAvailableOnline; }));
}

int SceneOnlineBridge::FindSong(const StrikeCore::SongHash& hash) const {
    const auto& songs = SongLibrary::HashOrderedSongs;
    const auto found = std::find_if(songs.begin(), songs.end(), [&](const auto& song) { return song->checksum == hash; });
    // The result is a position in the hash-ordered list, the same numbering that
    // SetAvailableOnline and AddSetlistSong take. Both of them ignore -1, so an unknown song
    // passed on to them changes nothing.
    return found == songs.end() ? -1 : static_cast<int>(found - songs.begin());
}

void SceneOnlineBridge::SetSlotText(int slot, std::string_view text, bool joinedColour) {
    // The lobby callbacks can be empty when no lobby is on the screen, so each one is tested
    // before use and the update is dropped if it is not set.
    if (lobby.setSlotText) lobby.setSlotText(slot, text, joinedColour);
}

void SceneOnlineBridge::ResetOtherSlots(int slot) {
    if (lobby.resetOtherSlots) lobby.resetOtherSlots(slot);
}

void SceneOnlineBridge::SwapProfilePanels(int oldSlot, int newSlot) {
    if (lobby.swapProfilePanels) lobby.swapProfilePanels(oldSlot, newSlot);
}

bool SceneOnlineBridge::SceneChanging() const { return FadeBehaviour::Busy(); }

void SceneOnlineBridge::RunScreenAction(OnlineScreenAction action) {
    GlobalVariables* globals = Globals();
    switch (action) {
        case OnlineScreenAction::EnterSongSelect:
            // A lobby on the screen switches to song select by itself, without a scene load.
            if (lobby.enterSongSelect) {
                lobby.enterSongSelect();
                break;
            }
            // No lobby on the screen: the main menu opens song select for the online set list.
            SongLibrary::ClearRunningSetlist();
            // The flags go in before the load, since the main menu scene reads them to choose the
            // screen it opens.
            if (globals) {
                globals->quickplayChosen = true;
                globals->isPractice = false;
                globals->isSetlist = true;
                globals->returnToSongSelect = true;
            }
            LoadScene("Main Menu");
            break;
        case OnlineScreenAction::OpenOnlineMenu:
            // Takes off this one filter and keeps any others, unlike LeaveOnlineGame, which clears
            // them all.
            SongLibrary::RemoveFilterAndApply(SongSelect::AvailableFilter);
            if (globals) globals->returnToOnlineMenu = true;
            LoadScene("Main Menu");
            break;
        case OnlineScreenAction::ConfirmSelection:
            if (auto* select = engine::Object::FindObjectOfType<SongSelect>()) select->ConfirmSelection();
            break;
        case OnlineScreenAction::BackToSongSelect:
            BackToSongSelect();
            break;
        case OnlineScreenAction::StartGameplay:
            if (auto* canvas = engine::Object::FindObjectOfType<PlayerSelectionCanvas>()) canvas->StartGameplay();
            break;
        case OnlineScreenAction::GameplayToSongSelect:
            // The view holds a reference to the manager of the scene about to be unloaded, so it
            // is released before the load. The replay and next-song cases do the same for the same
            // reason.
            gameplay_.reset();
            if (globals) {
                globals->returnToSongSelect = true;
                globals->ApplyFrameRate(true);
                globals->isPractice = false;
                globals->setlistIndex = 0;
            }
            SongLibrary::ClearRunningSetlist();
            if (auto* audio = BassAudioManager::Instance()) audio->Unload();
            LoadScene("Main Menu");
            break;
        case OnlineScreenAction::ShowResults:
            // The cast holds because Gameplay() hands out nothing but GameManagerView objects. The
            // results are shown first and the view is dropped after, since showing them needs the
            // manager.
            if (auto* view = static_cast<GameManagerView*>(Gameplay())) view->Manager().ShowResults();
            gameplay_.reset();
            break;
        case OnlineScreenAction::ReplaySong:
            // The set list position and the current song are left alone, so the reloaded scene
            // plays the same song again.
            gameplay_.reset();
            LoadScene("Gameplay");
            break;
        case OnlineScreenAction::NextSetlistSong:
            gameplay_.reset();
            if (globals) {
                // The position moves first and then picks the song: from 0 in a list of three it
                // becomes 1 and takes the second entry. At 3 there is no entry to take, and the
                // current song stays as it was.
                ++globals->setlistIndex;
                const auto index = static_cast<std::size_t>(globals->setlistIndex);
                if (index < SongLibrary::SetlistSongs.size()) globals->currentSong = SongLibrary::SetlistSongs[index];
            }
            LoadScene("Gameplay");
            break;
        case OnlineScreenAction::ResultsContinue:
            if (auto* end = engine::Object::FindObjectOfType<EndOfSong>()) end->Continue();
            break;
        case OnlineScreenAction::ResultsToSongSelect:
            // The results screen quits while the running set list still exists; the list and the
            // position are cleared only afterwards.
            if (auto* end = engine::Object::FindObjectOfType<EndOfSong>()) end->QuitToMainMenu();
            SongLibrary::ClearRunningSetlist();
            if (globals) globals->setlistIndex = 0;
            break;
        case OnlineScreenAction::ResultsToLobby:
            SongLibrary::RemoveFilterAndApply(SongSelect::AvailableFilter);
            if (auto* end = engine::Object::FindObjectOfType<EndOfSong>()) end->QuitToMainMenu();
            if (globals) {
                // Written after QuitToMainMenu so that these values have the last word: the main
                // menu should open the lobby and not song select.
                globals->returnToSongSelect = false;
                globals->returnToOnlineMenu = true;
            }
            break;
    }
}

void SceneOnlineBridge::BackToSongSelect() {
    // Player selection and song select are screens of the main menu scene; from anywhere else the
    // main menu is loaded and opens song select.
    if (auto* canvas = engine::Object::FindObjectOfType<PlayerSelectionCanvas>()) {
        for (PlayerSelectionMenu* panel : canvas->players) {
            // The first panel with a handler is enough, as it moves the whole screen back. If no
            // panel has one, the code goes on to the scene load below.
            if (!panel || !panel->backToSongSelect) continue;
            panel->backToSongSelect();
            return;
        }
    }
    if (GlobalVariables* globals = Globals()) globals->returnToSongSelect = true;
    LoadScene("Main Menu");
}

void SceneOnlineBridge::ShowHostOptions() {
    if (lobby.showHostOptions) lobby.showHostOptions();
}

void SceneOnlineBridge::RefreshLobby() {
    if (lobby.refresh) lobby.refresh();
}

void SceneOnlineBridge::PressVirtualButton(int slot, int button) {
    // Player selection panels and results boxes are both searched, so the sender need not know
    // which screen is up. A press for slot 2 goes to whatever holds the slot with index 2, and
    // panels without a seat are passed over.
    for (auto* menu : engine::Object::FindObjectsOfType<PlayerSelectionMenu>())
        if (menu->Seat() && menu->Seat()->index == slot) menu->PressVirtualButton(button);
    for (auto* box : engine::Object::FindObjectsOfType<PlayerStatsBox>())
        if (box->slot && box->slot->index == slot) box->PressVirtualButton(button);
}

void SceneOnlineBridge::MarkReady(int slot) {
    for (auto* menu : engine::Object::FindObjectsOfType<PlayerSelectionMenu>())
        if (menu->Seat() && menu->Seat()->index == slot) menu->MarkReady();
}

bool SceneOnlineBridge::HasStatsBoxes() const { return !engine::Object::FindObjectsOfType<PlayerStatsBox>().empty(); }

void SceneOnlineBridge::SetFinishText(int slot, std::string_view key) {
    for (auto* box : engine::Object::FindObjectsOfType<PlayerStatsBox>())
        if (box->slot && box->slot->index == slot) box->SetFinishText(std::string(key));
}

void SceneOnlineBridge::AddSetlistSong(int songIndex, int speed, const std::string& requester) {
    // The index counts in hash order and is checked here, since the lookup on the next line does
    // no checking of its own.
    if (songIndex < 0 || songIndex >= SongCount()) return;
    const auto song = SongLibrary::HashOrderedSongs[static_cast<std::size_t>(songIndex)];
    if (auto* setlist = engine::Object::FindObjectOfType<SetlistMenu>())
        setlist->AddSong(song, speed, requester);
    else {
        // These three lists run in parallel, entry i of each describing the same song, so they
        // must grow together. An open set list menu takes over this work instead.
        SongLibrary::SetlistSongs.push_back(song);
        SongLibrary::SetlistSpeeds.push_back(speed);
        SongLibrary::SetlistNotes.push_back(requester);
    }
}

void SceneOnlineBridge::RemoveSetlistSong(bool clearAll) {
    if (auto* setlist = engine::Object::FindObjectOfType<SetlistMenu>()) {
        if (clearAll)
            setlist->Clear(false);
        else
            setlist->RemoveLast();
    } else if (clearAll) {
        SongLibrary::ClearRunningSetlist();
    }
}

void SceneOnlineBridge::ApplyRemoteStats(int seat, const StrikeCore::PlayerStats& stats) {
    SongResults::ApplyRemoteStats(seat, stats);
}

const StrikeCore::PlayerStats* SceneOnlineBridge::LocalStats(int seat) const {
    // The stats are made ready before the list is read, so an early call does not find it
    // unprepared.
    SongResults::EnsureStats();
    auto& all = SongResults::playerStats();
    // Points into the shared results and not to a copy, so it should be read at once and not kept.
    // A seat outside the list gives null.
    return seat >= 0 && seat < static_cast<int>(all.size()) ? &all[static_cast<std::size_t>(seat)] : nullptr;
}

OnlineGameplayView* SceneOnlineBridge::Gameplay() {
    GameManager* manager = nullptr;
    if (engine::GameObject* object = engine::Object::Find("Game Manager")) manager = object->GetComponent<GameManager>();
    if (!manager) {
        // No manager means the gameplay scene is gone, and a kept view would refer to a destroyed
        // object.
        gameplay_.reset();
        return nullptr;
    }
    auto* view = static_cast<GameManagerView*>(gameplay_.get());
    // Views are compared by the manager's address, so a reloaded gameplay scene gets a new view
    // while repeated calls in one scene share the same one.
    if (!view || &view->Manager() != manager) {
        gameplay_ = std::make_unique<GameManagerView>(*manager);
        if (auto* client = NetGameClient::Instance; client && client->Gameplay()) {
            const int local = client->LocalSlot;
            // The local player's solo progress is tied to the network only when a view is built.
            // Code that drops the view in a running scene makes the next call tie it again. A
            // LocalSlot of -1 or one past the player list is left untied.
            if (local >= 0 && local < static_cast<int>(manager->players.size()) && manager->Player(local))
                manager->Player(local)->soloCounter.progressChannel = client->Gameplay();
        }
    }
    return gameplay_.get();
}

void SceneOnlineBridge::LeaveOnlineGame() {
    // The view goes first, while its manager still exists, and the scene load comes last, once the
    // flags, the set list, the audio and the filters have been reset for the menu.
    gameplay_.reset();
    if (GlobalVariables* globals = Globals()) {
        globals->isSetlist = false;
        globals->returnToSongSelect = false;
        globals->returnToOnlineMenu = true;
        globals->ApplyFrameRate(true);
    }
    SongLibrary::ClearRunningSetlist();
    if (auto* audio = BassAudioManager::Instance()) audio->Unload();
    SongLibrary::ClearFilters();
    LoadScene("Main Menu");
}

void SceneOnlineBridge::OnConnected() {
    // Presence is optional: without a controller the connection goes ahead and nothing is
    // announced.
    if (DiscordController::instance) DiscordController::instance->ShowOnlineLobby(true);
}

}  // namespace zanvel
