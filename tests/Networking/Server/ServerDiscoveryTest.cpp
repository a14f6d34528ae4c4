// Discovery on loopback: servers answer the broadcast (sent to a loopback broadcast address) and
// direct requests to manual addresses; each server is listed once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Networking/Core/DiscoveryMessages.h"
#include "Networking/Core/PacketWriter.h"
#include "Networking/Server/ServerDiscovery.h"
#include "tests/Networking/Core/LogLines.h"
#include "tests/Networking/Core/LoopbackHarness.h"
#include "tests/Networking/Server/AnsweringServer.h"

namespace {

using namespace ZVNet;
using zvnettest::LogLines;

// Discovery is started with this version, and a server has to carry the same one to be listed.
constexpr std::string_view Version = "1.2.3";

using zvnettest::AnswerBytes;
using zvnettest::AnsweringServer;

UdpTransportOptions DiscoveryOptions() {
    auto options = zvnettest::QuickOptions();
    // The address is held in network byte order, so the mask is swapped to match before the two
    // are combined.
    options.broadcastAddress = zvnettest::Loopback(0).address | htonl(0x00FFFFFF);  // 127.255.255.255
    // Stands in for real name lookup: gamebox is the one name that resolves, and anything else
    // must already be a numeric address. That makes "nowhere" fail at once, without asking the
    // network.
    options.resolveHost = [](const std::string& host) {
        return NetEndPoint::Parse(host == "gamebox" ? "127.0.0.1" : host, 0);
    };
    return options;
}

// Polls the servers and the discovery in turn until the condition holds or the limit runs out. The
// outcome is not returned, so a timeout goes unnoticed here and each test has to assert afterwards
// what it waited for.
void PumpAll(ServerDiscovery& discovery, std::vector<AnsweringServer*> servers, const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    zvnettest::PumpUntil(done, [&] {
        for (AnsweringServer* server : servers) server->transport->PollEvents();
        discovery.PollEvents();
    }, limit);
}

// Lets answers still on their way arrive.
void Settle(ServerDiscovery& discovery, std::vector<AnsweringServer*> servers) {
    // The condition never holds, so this runs for the full 300 ms.
    PumpAll(discovery, std::move(servers), [] { return false; }, std::chrono::milliseconds(300));
}

TEST(ServerDiscoveryTest, AServerAnsweringTheBroadcastAndADirectRequestIsListedOnceWithItsDetails) {
    AnsweringServer server(Version, 7);
    // The port given here is where broadcasts go. Using the server's own port, and naming the same
    // address as a manual server, makes it receive two requests and answer twice.
    ServerDiscovery discovery(DiscoveryOptions(), server.Port());
    ASSERT_TRUE(discovery.Start(Version));
    discovery.AddManualServers({"127.0.0.1:" + std::to_string(server.Port())});
    discovery.SendBroadcasts();
    // This waits for the requests to reach the server, not for its answers to come back; the
    // settling after it covers the way back and gives a duplicate entry time to appear.
    PumpAll(discovery, {&server}, [&] { return server.broadcasts == 1 && server.directRequests == 1; });
    Settle(discovery, {&server});

    ASSERT_EQ(discovery.DiscoveredServers().size(), 1u);
    const DiscoveredServer& listed = discovery.DiscoveredServers()[0];
    // The 7 handed to the server's constructor comes back in its name, which lets the tests tell
    // servers apart.
    EXPECT_EQ(listed.serverName, "Server 7");
    EXPECT_EQ(listed.endPoint, zvnettest::Loopback(server.Port()));
    EXPECT_EQ(listed.playerCount, 2);
    EXPECT_EQ(listed.maxPlayers, 4);
    EXPECT_EQ(listed.spectatorCount, 1);
    EXPECT_EQ(listed.maxSpectators, 8);
    EXPECT_TRUE(listed.hasPassword);
    EXPECT_EQ(listed.gameMode, StrikeCore::GameMode::Versus);
    EXPECT_TRUE(listed.accepting);
    EXPECT_TRUE(listed.HasGuid(server.answer.serverId));

    // Once it has answered, it gets the broadcast again but no second direct request.
    discovery.SendBroadcasts();
    PumpAll(discovery, {&server}, [&] { return server.broadcasts == 2; });
    EXPECT_EQ(server.directRequests, 1);
    EXPECT_EQ(discovery.DiscoveredServers().size(), 1u);
}

TEST(ServerDiscoveryTest, WithoutTheLocalNetworkSearchOnlyTheListedServersAreAsked) {
    AnsweringServer listed(Version, 4);
    AnsweringServer onTheNetwork(Version, 5);
    // Broadcasts would go to the port of the unlisted server, so it would count one if the search
    // were still on.
    ServerDiscovery discovery(DiscoveryOptions(), onTheNetwork.Port());
    discovery.searchLocalNetwork = false;
    ASSERT_TRUE(discovery.Start(Version));
    discovery.AddManualServers({"127.0.0.1:" + std::to_string(listed.Port())});
    discovery.SendBroadcasts();
    PumpAll(discovery, {&listed, &onTheNetwork}, [&] { return discovery.DiscoveredServers().size() == 1; });
    // The listed server's answer may arrive early; the extra time lets a stray broadcast reach the
    // other server before its count is checked.
    Settle(discovery, {&listed, &onTheNetwork});

    EXPECT_EQ(onTheNetwork.broadcasts, 0) << "no broadcast went out";
    ASSERT_EQ(discovery.DiscoveredServers().size(), 1u);
    EXPECT_EQ(discovery.DiscoveredServers()[0].serverName, "Server 4");
}

TEST(ServerDiscoveryTest, ManualLinesResolveByNameAndBadLinesAreLoggedWhileTheRestGoOut) {
    LogLines::Instance();
    AnsweringServer named(Version, 1);
    AnsweringServer other(Version, 2);
    ServerDiscovery discovery(DiscoveryOptions(), 1);  // nothing listens where the broadcast goes
    ASSERT_TRUE(discovery.Start(Version));
    // One line for each way to fail: no port, an empty port, a port above 65535, a letter after
    // the digits, and a name that does not resolve.
    const std::vector<std::string> bad = {"127.0.0.1", "127.0.0.1:", "127.0.0.1:99999", "127.0.0.1:12x",
                                          "nowhere:14242"};
    // Empty and blank lines sit between good and bad ones, and must not keep the later lines from
    // being read.
    std::vector<std::string> lines = {"gamebox:" + std::to_string(named.Port()), "", "   "};
    lines.insert(lines.end(), bad.begin(), bad.end());
    // The second good server comes last on purpose: it is reached only if none of the lines before
    // it ends the reading.
    lines.push_back("127.0.0.1:" + std::to_string(other.Port()));
    discovery.AddManualServers(lines);
    discovery.SendBroadcasts();
    PumpAll(discovery, {&named, &other}, [&] { return discovery.DiscoveredServers().size() == 2; });

    ASSERT_EQ(discovery.DiscoveredServers().size(), 2u);
    for (const std::string& line : bad)
        EXPECT_EQ(LogLines::Instance().Count("Line: " + line + " is in improper format! ex: 127.0.0.1:14242"), 1) << line;
}

TEST(ServerDiscoveryTest, AServerOfAnotherVersionIsNeverListed) {
    AnsweringServer newer("1.2.4", 3);
    ServerDiscovery discovery(DiscoveryOptions(), newer.Port());
    ASSERT_TRUE(discovery.Start(Version));
    discovery.AddManualServers({"127.0.0.1:" + std::to_string(newer.Port())});
    discovery.SendBroadcasts();
    // Both requests must have arrived before the empty list means anything; otherwise it would
    // pass simply because nobody had been asked.
    PumpAll(discovery, {&newer}, [&] { return newer.broadcasts == 1 && newer.directRequests == 1; });
    Settle(discovery, {&newer});
    EXPECT_TRUE(discovery.DiscoveredServers().empty());
}

// Answers nobody asked for are read like any other, so forged and broken ones must stay harmless.
TEST(ServerDiscoveryTest, ForgedAnswersAreBoundedAndBrokenOnesIgnored) {
    ServerDiscovery discovery(DiscoveryOptions(), 1);
    ASSERT_TRUE(discovery.Start(Version));
    // Declared ahead of the forger, which reports to it, so that it is destroyed after it.
    zvnettest::RecordingListener events;
    auto options = zvnettest::QuickOptions();
    // The requests and the forged answers travel outside any connection, so the forger has to
    // accept such datagrams.
    options.unconnectedMessagesEnabled = true;
    UdpTransport forger(events, options);
    ASSERT_TRUE(forger.Start("127.0.0.1", 0));

    // The discovery socket's port, learnt from a request sent to the forger directly.
    discovery.AddManualServers({"127.0.0.1:" + std::to_string(forger.LocalPort())});
    discovery.SendBroadcasts();
    ASSERT_TRUE(zvnettest::PumpUntil([&] { return !events.datagrams.empty(); }, [&] { forger.PollEvents(); }));
    // The sender of the captured request is the discovery socket itself, the address that the
    // forged answers need.
    const NetEndPoint asker = events.datagrams[0].from;

    DiscoveryAnswer answer;
    forger.SendUnconnected(std::vector<std::uint8_t>{0x10, 1, 2}, asker);  // cut short
    std::size_t sent = 0;
    for (int i = 0; i < 300; ++i) {
        answer.serverId.fill(0);
        // The index is spread over two bytes to give 300 different ids; 299 becomes 0x2B, 0x01.
        // With one byte the ids would repeat after 256 and fewer servers would be claimed.
        answer.serverId[0] = static_cast<std::uint8_t>(i);
        answer.serverId[1] = static_cast<std::uint8_t>(i >> 8);
        forger.SendUnconnected(AnswerBytes(answer), asker);
        ++sent;
        // The receiving queue holds a bounded number between polls; keep it drained.
        if (sent % 16 == 0)
            for (int k = 0; k < 20; ++k) {
                forger.PollEvents();
                discovery.PollEvents();
            }
    }
    // The loop last drains after answer 288, so the final 12 are read here.
    zvnettest::PumpUntil([] { return false; }, [&] {
        forger.PollEvents();
        discovery.PollEvents();
    }, std::chrono::milliseconds(300));
    // All answers come from one address and differ only in their id, yet the list fills exactly to
    // its limit and stops there.
    EXPECT_EQ(discovery.DiscoveredServers().size(), ServerDiscovery::maxServers);
}

}  // namespace
