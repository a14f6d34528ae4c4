// The real server as the game starts it: answering discovery on loopback, running on a thread of
// its own, and built from the online settings with values it can work with.
#include <gtest/gtest.h>

#include "Networking/Server/OnlineSettings.h"
#include "Networking/Server/ServerDiscovery.h"
#include "StrikeCore/GameSetting.h"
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
