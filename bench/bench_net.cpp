// Online messages per second through a loopback node pair: the client sends a batch, the server
// echoes each message, the client counts the echoes. The yardstick sends raw ENet packets of the
// same sizes through the same echo loop, so the ratio is the cost of the transport layer, the
// framing and the dispatch.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <chrono>
#include <string>
#include <vector>

#include "Networking/Core/ZVNetNode.h"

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

}  // namespace
