#pragma once
// A stand-in for a server's discovery side on loopback: it answers discovery requests of its own
// version with a fixed answer, counts broadcast and direct requests, and can hold its answers until
// the test lets them go.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Networking/Core/DiscoveryMessages.h"
#include "Networking/Core/PacketWriter.h"
#include "tests/Networking/Core/LoopbackHarness.h"

namespace zvnettest {

inline std::vector<std::uint8_t> AnswerBytes(const ZVNet::DiscoveryAnswer& answer) {
    ZVNet::PacketWriter writer;
    answer.Write(writer);
    return {writer.Bytes().begin(), writer.Bytes().end()};
}

class AnsweringServer : public RecordingListener {
public:
    AnsweringServer(std::string_view version, std::uint8_t idByte) : version_(version) {
        answer.serverId.fill(idByte);
        answer.serverName = "Server " + std::to_string(idByte);
        answer.playerCount = 2;
        answer.maxPlayers = 4;
        answer.spectatorCount = 1;
        answer.maxSpectators = 8;
        answer.hasPassword = true;
        answer.gameMode = StrikeCore::GameMode::Versus;
        answer.acceptingNewPeers = true;
        auto options = QuickOptions();
        options.unconnectedMessagesEnabled = true;
        options.broadcastReceiveEnabled = true;
        transport = std::make_unique<ZVNet::UdpTransport>(*this, options);
        // A loopback broadcast reaches a socket bound to every address, not one bound to 127.0.0.1.
        EXPECT_TRUE(transport->Start("0.0.0.0", 0));
    }

    void OnNetworkReceiveUnconnected(const ZVNet::NetEndPoint& from, ZVNet::PacketReader& reader,
                                     ZVNet::UnconnectedMessageType type) override {
        const std::string key = reader.ReadString();
        (type == ZVNet::UnconnectedMessageType::Broadcast ? broadcasts : directRequests) += 1;
        if (key != ZVNet::DiscoveryKey(version_)) return;
        if (holdAnswers) {
            waiting.push_back(from);
        } else {
            transport->SendUnconnected(AnswerBytes(answer), from);
        }
    }
    void AnswerWaiting() {
        for (const ZVNet::NetEndPoint& to : waiting) transport->SendUnconnected(AnswerBytes(answer), to);
        waiting.clear();
    }

    std::uint16_t Port() const { return transport->LocalPort(); }

    ZVNet::DiscoveryAnswer answer;
    int broadcasts = 0;
    int directRequests = 0;
    bool holdAnswers = false;
    std::vector<ZVNet::NetEndPoint> waiting;
    std::unique_ptr<ZVNet::UdpTransport> transport;

private:
    std::string version_;
};

}  // namespace zvnettest
