// Bytes into a running server: the first byte picks the sender (the host, another player or a
// spectator, all seated and never let go, since the transport does not know them), the rest is
// one datagram as that peer would send it. The server keeps its state from input to input, so
// sequences of messages walk its screens. Whatever arrives, it never reads or writes out of bounds
// and its seat table stays whole.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Networking/Server/HashDiskCache.h"
#include "Networking/Server/ZVNetServer.h"

namespace {

using namespace ZVNet;

struct Game {
    Game()
        : cache(std::filesystem::temp_directory_path() / "zanvel-fuzz-server-cache"),
          server(Settings(), HostStartInfo{"127.0.0.1", "fuzz", 0, false, "", std::nullopt}, cache) {
        server.Start();
        for (std::size_t i = 0; i < peers.size(); ++i) {
            peers[i] = std::make_unique<NetPeer>(static_cast<std::int32_t>(900 + i), NetEndPoint{}, PeerState::Connected);
            if (i == 2)
                peers[i]->Tag = std::string("watcher");
            else
                peers[i]->Tag = std::vector<std::uint8_t>(40, 0);
            server.OnPeerConnected(*peers[i]);
        }
    }
    static ServerSettings Settings() {
        ServerSettings settings;
        settings.version = "fuzz";
        settings.serverName = "fuzz";
        return settings;
    }

    HashDiskCache cache;
    ZVNetServer server;
    std::array<std::unique_ptr<NetPeer>, 3> peers;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static Game game;
    NetPeer& sender = *game.peers[data[0] % game.peers.size()];
    PacketReader reader(std::span<const std::uint8_t>(data + 1, size - 1));
    game.server.OnNetworkReceive(sender, reader, DeliveryMethod::ReliableOrdered);
    game.server.CurrentSceneHandler()->Update();
    if (game.server.TotalCount() > game.server.SeatCount() || game.server.PlayerCount() > 4) __builtin_trap();
    return 0;
}
