// Online messages per second through a loopback node pair: the client sends a batch, the server
// echoes each message, the client counts the echoes. The yardstick sends raw ENet packets of the
// same sizes through the same echo loop, so the ratio is the cost of the transport layer, the
// framing and the dispatch. BM_ServerTick measures one update of a full game's server against it.
// BM_ServerTickBesideChatFlood measures a lobby server's update while one player floods chat and
// another reads only now and then; its yardstick is the same flood with every player reading.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Networking/Core/ConnectionRequestData.h"
#include "Networking/Core/ZVNetNode.h"
#include "Networking/Server/HashDiskCache.h"
#include "Networking/Server/ZVNetServer.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/Digest.h"

namespace {

using namespace ZVNet;

constexpr int batch = 32;
constexpr auto giveUp = std::chrono::seconds(5);

// A node that echoes chat lines (server) or counts them (client).
class EchoNode final : public ZVNetNode {
public:
    explicit EchoNode(bool echoes) : echoes_(echoes) {}
    int received = 0;

    void OnPeerConnected(NetPeer&) override { ++connected; }
    void OnPeerDisconnected(NetPeer&, const DisconnectInfo&) override {}
    void OnNetworkReceiveUnconnected(const NetEndPoint&, PacketReader&, UnconnectedMessageType) override {}
    void OnConnectionRequest(ConnectionRequest& request) override { request.Accept(); }
    void ShowChatNotice(std::string_view) override {}
    void LogChatBoxError(std::string_view, std::string_view) override {}
    int connected = 0;

protected:
    void RegisterGlobalHandlers() override {
        GlobalHandlers().RegisterHandler(MessageKind::Chat, [this] {
            ReceivedMessage().Read(chatMessage);
            ++received;
            if (echoes_) SendTo(chatMessage, *ReceivedMessage().peer, DeliveryMethod::ReliableOrdered, 0);
        });
    }
    void CreateSceneHandlers() override {}

private:
    bool echoes_;
};

// A chat line whose whole message, kind byte included, is `size` bytes.
ChatMessage ChatOfSize(std::size_t size) {
    ChatMessage chat;
    chat.text.assign(size - 6, 'x');
    return chat;
}

void BM_MessageRoundTrip(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    EchoNode server(true), client(false);
    server.Host().Start("127.0.0.1", 0);
    client.Host().Start("127.0.0.1", 0);
    server.EnterLobby();
    client.EnterLobby();
    const std::uint8_t request[] = {0};
    client.Host().Connect(*NetEndPoint::Parse("127.0.0.1", server.Host().LocalPort()), request);
    const auto connectBy = std::chrono::steady_clock::now() + giveUp;
    while (client.connected == 0 && std::chrono::steady_clock::now() < connectBy) {
        client.Update();
        server.Update();
    }
    if (client.connected == 0) {
        state.SkipWithError("no connection on loopback");
        return;
    }
    const ChatMessage chat = ChatOfSize(size);
    for (auto _ : state) {
        const int target = client.received + batch;
        for (int i = 0; i < batch; ++i) client.SendToServer(chat, DeliveryMethod::ReliableOrdered, 0);
        const auto end = std::chrono::steady_clock::now() + giveUp;
        while (client.received < target) {
            client.Update();
            server.Update();
            if (std::chrono::steady_clock::now() > end) {
                state.SkipWithError("echoes did not come back");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_MessageRoundTrip)->Arg(12)->Arg(214)->Arg(1200);

// The same echo loop over two plain ENet hosts.
void BM_MessageRoundTrip_Baseline(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    enet_initialize();
    ENetAddress serverAddress{};
    enet_address_set_host_ip(&serverAddress, "127.0.0.1");
    ENetHost* server = enet_host_create(&serverAddress, 8, 4, 0, 0);
    ENetAddress clientAddress = serverAddress;
    ENetHost* client = enet_host_create(&clientAddress, 1, 4, 0, 0);
    ENetAddress bound{};
    enet_socket_get_address(server->socket, &bound);
    bound.host = serverAddress.host;
    ENetPeer* toServer = enet_host_connect(client, &bound, 4, 0);
    int received = 0;
    bool connected = false;
    const auto service = [&] {
        ENetEvent event;
        while (enet_host_service(client, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                ++received;
                enet_packet_destroy(event.packet);
            }
        }
        while (enet_host_service(server, &event, 0) > 0) {
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            ENetPacket* echo = enet_packet_create(event.packet->data, event.packet->dataLength, ENET_PACKET_FLAG_RELIABLE);
            enet_peer_send(event.peer, 0, echo);
            enet_packet_destroy(event.packet);
        }
        enet_host_flush(server);
    };
    const auto connectBy = std::chrono::steady_clock::now() + giveUp;
    while (!connected && std::chrono::steady_clock::now() < connectBy) service();
    if (connected) {
        const std::vector<std::uint8_t> payload(size, 'x');
        for (auto _ : state) {
            const int target = received + batch;
            for (int i = 0; i < batch; ++i)
                enet_peer_send(toServer, 0, enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_RELIABLE));
            const auto end = std::chrono::steady_clock::now() + giveUp;
            while (received < target && std::chrono::steady_clock::now() < end) service();
            if (received < target) {
                state.SkipWithError("echoes did not come back");
                break;
            }
        }
        state.SetItemsProcessed(state.iterations() * batch);
    } else {
        state.SkipWithError("no connection on loopback");
    }
    enet_host_destroy(client);
    enet_host_destroy(server);
}
BENCHMARK(BM_MessageRoundTrip_Baseline)->Arg(12)->Arg(214)->Arg(1200);

// One server update in the middle of a song: 4 players and 4 spectators are seated, and each
// player has sent its running score since the last update. The server reads the four updates and
// relays each, sequenced, to the 7 other peers. The peers' sending and draining is outside the
// timing.
class BenchPeer final : public INetEventListener {
public:
    BenchPeer() : transport(*this) {
        transport.SetChannelsCount(2);
        transport.Start("127.0.0.1", 0);
    }
    void OnPeerConnected(NetPeer& peer) override { server = &peer; }
    void OnPeerDisconnected(NetPeer&, const DisconnectInfo&) override { server = nullptr; }
    void OnNetworkError(const NetEndPoint&, int) override {}
    void OnNetworkReceive(NetPeer&, PacketReader& reader, DeliveryMethod) override {
        if (!reader.AtEnd() && reader.PeekByte() == static_cast<std::uint8_t>(MessageKind::Connect)) seated = true;
        if (!reader.AtEnd() && reader.PeekByte() == static_cast<std::uint8_t>(MessageKind::GameplayUpdate)) ++updates;
    }
    void OnNetworkReceiveUnconnected(const NetEndPoint&, PacketReader&, UnconnectedMessageType) override {}
    void OnNetworkLatencyUpdate(NetPeer&, std::int32_t) override {}
    void OnConnectionRequest(ConnectionRequest& request) override { request.Reject({}); }

    void Send(const INetMessage& message, DeliveryMethod method, int channel = 0) {
        PacketWriter writer;
        writer.WriteByte(static_cast<std::uint8_t>(message.MessageType()));
        message.Serialize(writer);
        if (server != nullptr) transport.Send(*server, writer.Bytes(), channel, method);
    }

    UdpTransport transport;
    NetPeer* server = nullptr;
    bool seated = false;
    long updates = 0;
};

// Connects `count` peers to the server one after another, those from `firstSpectator` on as
// spectators: the server keeps only a couple of unfinished handshakes from one address. False when one
// is not seated in time.
bool SeatPeers(ZVNetServer& server, std::vector<std::unique_ptr<BenchPeer>>& peers, int count, int firstSpectator) {
    for (int i = 0; i < count; ++i) {
        ConnectionRequestData request;
        request.version = "bench";
        request.joinAsSpectator = i >= firstSpectator;
        request.playerName = "watcher";
        request.profile.assign(64, 0);
        PacketWriter writer;
        request.Write(writer);
        auto& peer = *peers.emplace_back(std::make_unique<BenchPeer>());
        peer.transport.Connect(*NetEndPoint::Parse("127.0.0.1", server.Port()), writer.Bytes());
        const auto end = std::chrono::steady_clock::now() + giveUp;
        while (!peer.seated && std::chrono::steady_clock::now() < end) {
            server.Update();
            for (auto& each : peers) each->transport.PollEvents();
        }
        if (!peer.seated) return false;
    }
    return true;
}

void BM_ServerTick(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("zanvel-bench-" + std::to_string(::getpid()));
    {
        // Every peer has the same one-song library, known to the cache, so no list is uploaded.
        StrikeCore::SongHash song;
        song.checksum[0] = 1;
        StrikeCore::Digest md5 = StrikeCore::Digest::Md5();
        md5.Update(song.checksum);
        ChecksumMessage announcement;
        announcement.songCount = 1;
        announcement.checksum.SetData(md5.Final());
        HashDiskCache cache(folder);
        StrikeCore::BinaryWriter file;
        file.WriteInt32(1);
        file.WriteBytes(song.checksum);
        cache.SetValue(announcement.checksum.ToString(), file.Take());

        ServerSettings settings;
        settings.version = "bench";
        settings.serverName = "bench";
        settings.maxSpectators = 4;
        ZVNetServer server(settings, HostStartInfo{"127.0.0.1", "bench", 0, false, "", std::nullopt}, cache);
        if (!server.Start()) {
            state.SkipWithError("the server did not start");
            return;
        }
        std::vector<std::unique_ptr<BenchPeer>> peers;
        const bool seated = SeatPeers(server, peers, 8, 4);
        const auto pumpAll = [&] {
            server.Update();
            for (auto& peer : peers) peer->transport.PollEvents();
        };
        const auto pumpUntil = [&](const std::function<bool()>& done) {
            const auto end = std::chrono::steady_clock::now() + giveUp;
            while (!done() && std::chrono::steady_clock::now() < end) pumpAll();
            return done();
        };
        for (auto& peer : peers) peer->Send(announcement, DeliveryMethod::ReliableOrdered);
        pumpUntil([&] { return server.Validator().IsSongShared(4, 0); });
        server.ChangeScene(NetScene::SongList);
        SongRequestMessage request;
        peers[0]->Send(request, DeliveryMethod::ReliableOrdered);
        pumpUntil([&] { return server.SongQueue().Count() == 1; });
        const bool playing = seated && server.ChangeScene(NetScene::Instrument) && server.ChangeScene(NetScene::Gameplay);
        if (!playing) {
            state.SkipWithError("the peers did not reach the song on loopback");
        } else {
            GameplayUpdateMessage update;
            std::int32_t score = 0;
            for (auto _ : state) {
                state.PauseTiming();
                score += 50;
                update.score = score;
                update.combo = score / 50;
                for (int i = 0; i < 4; ++i) peers[static_cast<std::size_t>(i)]->Send(update, DeliveryMethod::Sequenced);
                for (auto& peer : peers) peer->transport.PollEvents();  // sends the updates, drains the relays
                state.ResumeTiming();
                server.Update();
            }
            long relayed = 0;
            for (auto& peer : peers) relayed += peer->updates;
            state.counters["relayed"] = benchmark::Counter(static_cast<double>(relayed));
            state.SetItemsProcessed(state.iterations() * 4);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_ServerTick);

// Three players in the lobby: one sends `linesPerUpdate` chat lines of 1000 bytes before every server
// update, one reads what the server relays every update, and the third every `readEvery` updates.
// Timed: the server's update, which takes the flood in and relays it. A reader that falls too far
// behind is dropped by the server; the subject counts the updates that still had it.
void ServerTickBesideChatFlood(benchmark::State& state, int readEvery) {
    constexpr int linesPerUpdate = 4;
    ServerSettings settings;
    settings.version = "bench";
    settings.serverName = "bench";
    const auto folder = std::filesystem::temp_directory_path() / ("zanvel-bench-flood-" + std::to_string(::getpid()));
    {
        HashDiskCache cache(folder);
        ZVNetServer server(settings, HostStartInfo{"127.0.0.1", "bench", 0, false, "", std::nullopt}, cache);
        if (!server.Start()) {
            state.SkipWithError("the server did not start");
            return;
        }
        std::vector<std::unique_ptr<BenchPeer>> peers;
        if (!SeatPeers(server, peers, 3, 3)) {
            state.SkipWithError("the players were not seated on loopback");
        } else {
            BenchPeer& flooder = *peers[0];
            BenchPeer& reader = *peers[1];
            BenchPeer& slow = *peers[2];
            const ChatMessage line = ChatOfSize(1000);
            long updates = 0, withSlowReader = 0;
            for (auto _ : state) {
                state.PauseTiming();
                for (int i = 0; i < linesPerUpdate; ++i) flooder.Send(line, DeliveryMethod::ReliableOrdered);
                flooder.transport.PollEvents();
                reader.transport.PollEvents();
                if (++updates % readEvery == 0) slow.transport.PollEvents();
                if (server.PlayerCount() == 3) ++withSlowReader;
                state.ResumeTiming();
                server.Update();
            }
            state.counters["withSlowReader"] = benchmark::Counter(static_cast<double>(withSlowReader) / static_cast<double>(updates));
            state.SetItemsProcessed(state.iterations() * linesPerUpdate);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void BM_ServerTickBesideChatFlood(benchmark::State& state) { ServerTickBesideChatFlood(state, 200); }
BENCHMARK(BM_ServerTickBesideChatFlood)->MinTime(3.0);

void BM_ServerTickBesideChatFlood_Baseline(benchmark::State& state) { ServerTickBesideChatFlood(state, 1); }
BENCHMARK(BM_ServerTickBesideChatFlood_Baseline)->MinTime(3.0);

}  // namespace
