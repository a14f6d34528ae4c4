/*
 * Lets tests play the server by hand against a real NetGameClient. OnlineClientTest owns the
 * transport, its recording listener and the client, and both ends advance only when a test pumps
 * them through Step, which WaitFor and Settle repeat. FakeGame and FakeGameplay take the place of
 * the game: tests set their fields, the client reads and changes them through the two interfaces,
 * and the tests inspect what is left. A test calls StartClient, then Accept, and only then sends
 * messages, since sending needs a connected peer.
 */
#pragma once
// A client of an online game against a scripted raw server: a transport on loopback that admits
// or rejects the client's request, sends it any message bytes and records what the client sends.
// The client plays a fake game whose seats, library, chat, screens and gameplay are recorded.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Networking/Core/ConnectionRequestData.h"
#include "Networking/Core/SceneMessages.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "online/ChatLog.h"
#include "online/NetGameClient.h"
#include "online/OnlineGameBridge.h"
#include "tests/Networking/Core/LoopbackHarness.h"

namespace onlinetest {

using namespace zanvel;

// Stores n in the first two bytes, high byte first, so values from 0 to 65535 give distinct
// hashes: 300 becomes 1, 44. Equal numbers give equal hashes, which lets a test name a song by its
// number.
inline StrikeCore::SongHash HashOf(int n) {
    StrikeCore::SongHash hash;
    hash.checksum[0] = static_cast<std::uint8_t>(n >> 8);
    hash.checksum[1] = static_cast<std::uint8_t>(n);
    return hash;
}

// Works in two directions: tests set the seats, the song clock, the end flag and the local state
// for the client to read, and the client's calls are recorded for the tests to check.
class FakeGameplay final : public OnlineGameplayView {
public:
    std::vector<bool> seats = std::vector<bool>(4, false);
    double songTime = 0;
    bool ended = false;
    int startCount = 0;
    std::map<int, GameplayUpdateMessage> applied;
    std::map<int, SoloProgress> solos;
    std::vector<int> fullCombosLost, removed;
    GameplayUpdateMessage localState;

    int PlayerCount() const override { return static_cast<int>(seats.size()); }
    // The range is checked before the vector is indexed, so a negative seat or one past the end
    // answers false.
    bool HasPlayer(int seat) const override { return seat >= 0 && seat < PlayerCount() && seats[static_cast<std::size_t>(seat)]; }
    double SongTime() const override { return songTime; }
    bool SongEnded() const override { return ended; }
    void StartPlayback() override { ++startCount; }
    // Replaces the whole message with localState, including any field the caller had set before,
    // and ignores the seat.
    void FillStateSnapshot(int, GameplayUpdateMessage& message) const override { message = localState; }
    // Only the latest snapshot is kept per seat, so a test can tell which seats were updated but
    // not how often.
    void ApplyStateSnapshot(int seat, const GameplayUpdateMessage& message) override { applied[seat] = message; }
    void LoseFullCombo(int seat) override { fullCombosLost.push_back(seat); }
    void ApplyRemoteSolo(int seat, const SoloProgress& progress) override { solos[seat] = progress; }
    void RemovePlayer(int seat, bool) override { removed.push_back(seat); }
};

class FakeGame final : public OnlineGameBridge {
public:
    // The functions given to the chat log read the library and seats when called, so later changes
    // to a name or a seat take effect. The name lookup needs a seat inside the seat list and
    // returns an empty name for an empty seat.
    explicit FakeGame(int songCount = 0)
        : chat({[](std::string_view key) { return std::string(key); }, [this] { return SongCount(); },
                [this](int seat) -> std::string {
                    const auto& slot = seats[static_cast<std::size_t>(seat)];
                    return slot && slot->profile ? slot->profile->playerName.CurrentValueNoTags() : "";
                }}) {
        for (int i = 0; i < songCount; ++i) library.push_back(HashOf(i));
        // Songs start as available, so a count of 0 after joining shows that the client cleared
        // them.
        available.assign(library.size(), true);
    }

    // Seats a local player with that name.
    void SeatLocal(int seat, const std::string& name) {
        auto& slot = seats[static_cast<std::size_t>(seat)];
        slot->profile = std::make_shared<PlayerProfile>(seat, name);
        slot->profile->playerName.SetCurrentValue(name);
        slot->inputPlayer = &engine::Input::GetPlayer(seat);
        // The count is kept by hand and does not look at who sat there before, so a seat should be
        // filled once.
        ++joined;
    }

    std::vector<std::shared_ptr<PlayerSlot>> seats = PlayerSlot::CreateSeats();
    // The spectator test expects this to be empty again once the session has ended.
    std::shared_ptr<PlayerSlot> saved;
    int joined = 0;
    StrikeCore::GameMode mode = StrikeCore::GameMode::Quickplay;
    std::vector<StrikeCore::SongHash> library;
    std::vector<bool> available;
    ChatLog chat;
    std::vector<OnlineScreenAction> actions;
    std::vector<std::pair<int, int>> buttons, panelSwaps;
    std::vector<int> readied;
    std::map<int, std::string> slotTexts, finishTexts;
    std::vector<std::string> setlist;
    std::map<int, StrikeCore::PlayerStats> remoteStats;
    StrikeCore::PlayerStats ownStats;
    // Stays empty until a test emplaces it, and Gameplay() returns null meanwhile. That plays the
    // time between entering the gameplay scene and its players being created.
    std::optional<FakeGameplay> gameplay;
    bool statsBoxes = false, left = false, hostOptions = false;
    std::string version = "test-1";
    int optionsCleared = 0;

    // This and the next two accessors return references, so the client's assignments land directly
    // in the fields the tests inspect.
    std::vector<std::shared_ptr<PlayerSlot>>& Seats() override { return seats; }
    std::shared_ptr<PlayerSlot>& SavedLocalSlot() override { return saved; }
    int& JoinedPlayerCount() override { return joined; }
    StrikeCore::GameMode& GameMode() override { return mode; }
    std::shared_ptr<PlayerProfile> CreateRemoteProfile() override {
        auto profile = std::make_shared<PlayerProfile>(9, "remote");
        // The profile is marked remote before the client receives it, which tells it apart from
        // one placed by SeatLocal.
        profile->isRemotePlayer = true;
        return profile;
    }
    void RemoveProfile(PlayerSlot& slot) override { slot.profile.reset(); }
    bool ForceRemoteRighty() const override { return false; }
    std::string VersionString() const override { return version; }
    // Returning the key unchanged lets tests look for keys such as "netwelcome" in the chat,
    // whatever the language.
    std::string Translate(std::string_view key) const override { return std::string(key); }
    int SongSpeed() const override { return 110; }
    void CopySongOptions(const INISyncMessage&) override {}
    void ClearSongOptionsFromHost() override { ++optionsCleared; }
    int SongCount() const override { return static_cast<int>(library.size()); }
    // The range has to lie within the library, as nothing is clamped here: for 120 songs the last
    // chunk is start 100, count 20.
    std::vector<StrikeCore::SongHash> GetSongHashes(int start, int count) const override {
        return {library.begin() + start, library.begin() + start + count};
    }
    void SetAvailableOnline(bool value) override { available.assign(library.size(), value); }
    // at() throws for an index past the last song, so a client that applied surplus flags would
    // fail the test instead of writing out of bounds.
    void SetAvailableOnline(int index, bool value) override { available.at(static_cast<std::size_t>(index)) = value; }
    int AvailableOnlineCount() const override { return static_cast<int>(std::count(available.begin(), available.end(), true)); }
    int FindSong(const StrikeCore::SongHash& hash) const override {
        for (std::size_t i = 0; i < library.size(); ++i)
            if (library[i] == hash) return static_cast<int>(i);
        // -1 stands for a song this library does not have; the client has to check for it before
        // adding to the set list.
        return -1;
    }
    ChatLog& Chat() override { return chat; }
    void SetSlotText(int slot, std::string_view text, bool) override { slotTexts[slot] = std::string(text); }
    void ResetOtherSlots(int) override {}
    void SwapProfilePanels(int oldSlot, int newSlot) override { panelSwaps.emplace_back(oldSlot, newSlot); }
    bool SceneChanging() const override { return false; }
    void RunScreenAction(OnlineScreenAction action) override { actions.push_back(action); }
    void ShowHostOptions() override { hostOptions = true; }
    void RefreshLobby() override {}
    void PressVirtualButton(int slot, int button) override { buttons.emplace_back(slot, button); }
    void MarkReady(int slot) override { readied.push_back(slot); }
    bool HasStatsBoxes() const override { return statsBoxes; }
    void SetFinishText(int slot, std::string_view key) override { finishTexts[slot] = std::string(key); }
    // Entries read as index, speed and requester, for example "2@90 Ada", so one comparison covers
    // content and order.
    void AddSetlistSong(int songIndex, int speed, const std::string& requester) override {
        setlist.push_back(std::to_string(songIndex) + "@" + std::to_string(speed) + " " + requester);
    }
    void RemoveSetlistSong(bool clearAll) override { setlist.push_back(clearAll ? "clear" : "remove last"); }
    void ApplyRemoteStats(int seat, const StrikeCore::PlayerStats& stats) override { remoteStats[seat] = stats; }
    const StrikeCore::PlayerStats* LocalStats(int) const override { return &ownStats; }
    OnlineGameplayView* Gameplay() override { return gameplay ? &*gameplay : nullptr; }
    void LeaveOnlineGame() override { left = true; }
    void OnConnected() override {}
};

// One message the raw server received: its kind, body and how it travelled.
struct Sent {
    ZVNet::MessageKind kind;
    // The payload without its leading kind byte, which is where Decode starts reading.
    std::vector<std::uint8_t> body;
    ZVNet::DeliveryMethod method;
};

class OnlineClientTest : public ::testing::Test {
protected:
    OnlineClientTest() : server(listener, zvnettest::QuickOptions()) {
        server.SetChannelsCount(ZVNet::ZVNetNode::channelsCount);
        // Port 0 lets the system pick a free port, which StartClient reads back with LocalPort.
        // EXPECT is used because the ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(server.Start("127.0.0.1", 0));
        // The decision is made as each request arrives: a typed reason comes first, then raw
        // bytes, and with neither set the client is admitted.
        listener.onRequest = [this](ZVNet::ConnectionRequest& request) {
            if (rejectWith)
                request.Reject(ZVNet::RejectionData(*rejectWith));
            else if (rawReject)
                request.Reject(*rawReject);
            else
                request.Accept();
        };
    }

    // A client of `game`, started against the raw server.
    NetGameClient& StartClient(FakeGame& game, bool spectator = false) {
        ZVNet::HostStartInfo info;
        info.address = "127.0.0.1";
        info.port = server.LocalPort();
        info.password = "pw";
        info.joinAsSpectator = spectator;
        // Replaces any earlier client, so a reference from a previous call is no longer valid. The
        // returned one lasts until the next call or a reset.
        client = std::make_unique<NetGameClient>(info, game, false, zvnettest::QuickOptions());
        EXPECT_TRUE(client->Start());
        return *client;
    }

    void Step() {
        server.PollEvents();
        if (client) client->Update();
    }
    bool WaitFor(const std::function<bool()>& done) { return zvnettest::PumpUntil(done, [this] { Step(); }); }
    bool WaitConnected() {
        // Both ends must know of the connection: SendRaw needs a connected peer on the server, and
        // the client needs its own peer.
        return WaitFor([this] { return !listener.connected.empty() && client->Host().FirstPeer() != nullptr; });
    }

    void Send(const ZVNet::INetMessage& message,
              ZVNet::DeliveryMethod method = ZVNet::DeliveryMethod::ReliableOrdered) {
        ZVNet::PacketWriter writer;
        // The kind goes first and the body after it, the same layout Received relies on to sort
        // what the client sent.
        writer.WriteByte(static_cast<std::uint8_t>(message.MessageType()));
        message.Serialize(writer);
        SendRaw(writer.Bytes(), method);
    }
    void SendRaw(std::span<const std::uint8_t> bytes,
                 ZVNet::DeliveryMethod method = ZVNet::DeliveryMethod::ReliableOrdered) {
        // A failed check returns from this function only, so the calling test carries on.
        ASSERT_FALSE(listener.connected.empty());
        server.Send(*listener.connected.front(), bytes, 0, method);
    }
    // Sends the message, then pumps until the client's answer count of `kind` reaches `count`
    // or a short while passes (for messages that should change state without an answer).
    void Deliver(const ZVNet::INetMessage& message) {
        // Send alone pumps nothing; the rounds in Settle are what let the client receive the
        // message and act on it.
        Send(message);
        Settle();
    }
    // Pumps a few rounds so everything in flight arrives.
    void Settle() {
        // Forty rounds with half a millisecond between them take at least 20 ms. No condition is
        // awaited, which suits checks that something did not happen; WaitFor is the choice when an
        // answer is expected.
        for (int i = 0; i < 40; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    std::vector<Sent> Received(ZVNet::MessageKind kind) const {
        // Goes through all recorded payloads on each call and removes none, so counts add up over
        // a test: the second gameplay update is awaited as a size of 2.
        std::vector<Sent> found;
        for (const auto& payload : listener.received)
            if (!payload.bytes.empty() && payload.bytes[0] == static_cast<std::uint8_t>(kind))
                found.push_back({kind, {payload.bytes.begin() + 1, payload.bytes.end()}, payload.deliveryMethod});
        return found;
    }
    // The kind is not compared with Message, so the caller has to name the type that belongs to
    // it.
    template <class Message>
    Message Decode(const Sent& sent) const {
        Message message;
        ZVNet::PacketReader reader(sent.body);
        message.Deserialize(reader);
        return message;
    }

    // Admits the client into `slot` with tick rate 30 and host seat 0.
    void Accept(int slot, std::uint16_t tickRate = 30, int host = 0) {
        // Being let in by the transport gives the client no seat yet. The ConnectMessage that
        // follows does, so it must wait until both ends are connected.
        ASSERT_TRUE(WaitConnected());
        ZVNet::ConnectMessage connect;
        connect.tickRate = tickRate;
        connect.yourSlot = slot;
        connect.hostSlot = host;
        Deliver(connect);
    }

    // Members are destroyed in reverse order, so the client goes first, then the server, and the
    // listener the server was given outlives both.
    zvnettest::RecordingListener listener;
    ZVNet::UdpTransport server;
    std::optional<ZVNet::ConnectRejectReason> rejectWith;
    std::optional<std::vector<std::uint8_t>> rawReject;
    std::unique_ptr<NetGameClient> client;
};

}  // namespace onlinetest
