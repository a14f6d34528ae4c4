// The real server as the game starts it: answering discovery on loopback, running on a thread of
// its own, and built from the online settings with values it can work with.
#include <gtest/gtest.h>

#include "Networking/Server/OnlineSettings.h"
#include "Networking/Server/ServerDiscovery.h"
#include "StrikeCore/GameSetting.h"
#include "tests/Networking/Core/LogLines.h"
#include "tests/Networking/Server/ServerHarness.h"

namespace {

using namespace servertest;

UdpTransportOptions BroadcastOptions() {
    auto options = zvnettest::QuickOptions();
    options.broadcastAddress = htonl(0x7FFFFFFFu);  // 127.255.255.255: stays on loopback
    return options;
}

TEST(ServerLifecycle, AServerAnswersDiscoveryOnceWithItsNameSeatsAndModeAndOnlyItsOwnVersion) {
    ServerSettings settings = TestSettings();
    settings.password = "pw";
    settings.maxSpectators = 2;
    // Bound to every address, the server hears a loopback broadcast.
    ServerFixture fixture(settings, "0.0.0.0");
    fixture.Join(PlayerRequest("pw"));
    fixture.Join(SpectatorRequest("s", "pw"));

    ServerDiscovery discovery(BroadcastOptions(), fixture.server.Port());
    ASSERT_TRUE(discovery.Start(Version));
    discovery.AddManualServers({"127.0.0.1:" + std::to_string(fixture.server.Port())});
    discovery.SendBroadcasts();
    ASSERT_TRUE(fixture.PumpUntil([&] {
        discovery.PollEvents();
        return !discovery.DiscoveredServers().empty();
    }));
    fixture.Settle();
    discovery.PollEvents();
    ASSERT_EQ(discovery.DiscoveredServers().size(), 1u);  // the broadcast's and the direct answer are one server
    const DiscoveredServer& listed = discovery.DiscoveredServers()[0];
    EXPECT_EQ(listed.serverName, "ci");
    EXPECT_EQ(listed.playerCount, 1);
    EXPECT_EQ(listed.maxPlayers, 4);
    EXPECT_EQ(listed.spectatorCount, 1);
    EXPECT_EQ(listed.maxSpectators, 2);
    EXPECT_TRUE(listed.hasPassword);
    EXPECT_TRUE(listed.accepting);
    EXPECT_EQ(listed.gameMode, StrikeCore::GameMode::Quickplay);
    EXPECT_TRUE(listed.HasGuid(fixture.server.ServerId()));

    ServerDiscovery other(BroadcastOptions(), fixture.server.Port());
    ASSERT_TRUE(other.Start("another-version"));
    other.AddManualServers({"127.0.0.1:" + std::to_string(fixture.server.Port())});
    other.SendBroadcasts();
    fixture.Settle(200);
    other.PollEvents();
    EXPECT_TRUE(other.DiscoveredServers().empty());
}

// A server started on every address listens on IPv6 too: a browser listing it as "[::1]:port" finds
// it there, and a player joining over IPv6 is seated and logged by its real address.
TEST(ServerLifecycle, AServerOnEveryAddressIsFoundAndJoinedOverIpv6ByTheRealAddress) {
    ZANVEL_NEEDS_IPV6_LOOPBACK();
    auto& log = zvnettest::LogLines::Instance();
    ServerFixture fixture(TestSettings(), "0.0.0.0");
    ASSERT_TRUE(fixture.server.Host().ServesIpv6()) << fixture.server.Host().Ipv6Failure();
    const std::string listed = "[::1]:" + std::to_string(fixture.server.Port());

    ServerDiscovery discovery(BroadcastOptions(), fixture.server.Port());
    discovery.searchLocalNetwork = false;
    ASSERT_TRUE(discovery.Start(Version));
    discovery.AddManualServers({listed});
    discovery.SendBroadcasts();
    ASSERT_TRUE(fixture.PumpUntil([&] {
        discovery.PollEvents();
        return !discovery.DiscoveredServers().empty();
    }));
    EXPECT_EQ(discovery.DiscoveredServers()[0].endPoint.ToString(), listed);

    RawPeer& player = fixture.NewPeer();
    player.Connect(discovery.DiscoveredServers()[0].endPoint, PlayerRequest());
    ASSERT_TRUE(fixture.PumpUntil([&] { return player.Count<ConnectMessage>() > 0; }));
    EXPECT_EQ(player.Seat(), 0);
    EXPECT_EQ(log.CountStarting("A player from [::1]:"), 1);
}

// Where IPv6 cannot be had (here its port is taken), the server serves IPv4 alone and says so once.
TEST(ServerLifecycle, WithoutIpv6TheServerServesIpv4AloneAndSaysSoInOneInfoLine) {
    ZANVEL_NEEDS_IPV6_LOOPBACK();
    auto& log = zvnettest::LogLines::Instance();
    const int taken = ::socket(AF_INET6, SOCK_DGRAM, 0);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    socklen_t length = sizeof address;
    const int on = 1;
    ::setsockopt(taken, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::getsockname(taken, reinterpret_cast<sockaddr*>(&address), &length);
    const std::uint16_t port = ntohs(address.sin6_port);

    const int before = log.CountStarting("Serving IPv4 alone");
    testsupport::TempDir dir("server-ipv4");
    HashDiskCache cache(dir / "hashcache");
    ZVNetServer server(TestSettings(), HostStartInfo{"0.0.0.0", "ci", port, false, "", std::nullopt}, cache, nullptr,
                       ServerTestOptions());
    const bool started = server.Start();
    ::close(taken);
    if (!started) GTEST_SKIP() << "the IPv4 port " << port << " is in use too";
    EXPECT_FALSE(server.Host().ServesIpv6());
    EXPECT_EQ(log.CountStarting("Serving IPv4 alone"), before + 1);

    RawPeer player;
    player.Connect(port, PlayerRequest());
    EXPECT_TRUE(zvnettest::PumpUntil([&] { return player.Count<ConnectMessage>() > 0; },
                                     [&] {
                                         server.Update();
                                         player.Poll();
                                     }))
        << "an IPv4 player still joins";
}

TEST(ServerLifecycle, SettingsComeFromTheOnlineOptionsAndAreHeldWithinWorkableRanges) {
    OnlineSettings::Register();
    OnlineSettings::songsPerClient->SetCurrentValue(3);
    OnlineSettings::maxSpectators->SetCurrentValue(0);
    const ServerSettings fromOptions = OnlineSettings::CreateServerSettings();
    EXPECT_EQ(fromOptions.songsPerClient, 3);
    EXPECT_EQ(fromOptions.maxSpectators, 0);
    EXPECT_EQ(fromOptions.tickRate, 30);
    EXPECT_EQ(fromOptions.maxSongSpeed, 250);
    EXPECT_EQ(fromOptions.version, "");
    OnlineSettings::songsPerClient->Reset();
    OnlineSettings::maxSpectators->Reset();

    ServerSettings wild = TestSettings();
    wild.tickRate = 0;
    wild.maxPlayers = 9;
    wild.songsPerClient = 0;
    wild.lowSongSpeed = 900;
    wild.maxSongSpeed = 300;
    wild.serverName = std::string(63, 'n') + "\xC3\xA9";  // a two-byte character across the limit
    const ServerSettings held = wild.Sanitized();
    EXPECT_EQ(held.tickRate, 1);
    EXPECT_EQ(held.maxPlayers, 4);
    EXPECT_EQ(held.songsPerClient, 1);
    EXPECT_EQ(held.lowSongSpeed, 300);
    EXPECT_EQ(held.serverName, std::string(63, 'n'));

    // A joining peer is told the held tick rate, never 0.
    ServerFixture fixture(wild);
    RawPeer& peer = fixture.JoinPlayer();
    EXPECT_EQ(peer.All<ConnectMessage>().back().tickRate, 1);
}

}  // namespace
