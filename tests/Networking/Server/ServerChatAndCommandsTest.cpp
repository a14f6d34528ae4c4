// Chat relays, the host's chat commands, and the relays of ready flags, profiles, song options and
// the game mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "tests/Networking/Server/ServerHarness.h"

namespace {

using namespace servertest;

// Seats follow the order of joining, and the tests below rely on it: host is 0, other is 1, and
// the watcher holds seat 4. The fixture is declared ahead of the three references because they are
// bound to peers that its join calls create.
struct Lobby {
    Lobby() : host(fixture.JoinPlayer()), other(fixture.JoinPlayer()), watcher(fixture.JoinSpectator()) {
        // Waiting for both join notices matters because every later check counts notices from
        // zero. One arriving after Forget would be taken for the reply to a command.
        EXPECT_TRUE(fixture.PumpUntil([&] { return host.Notices().size() >= 2; }));  // connected, spectator joined
        host.Forget();
        other.Forget();
        watcher.Forget();
    }
    ServerFixture fixture;
    RawPeer& host;
    RawPeer& other;
    RawPeer& watcher;
};

// The check runs against the server's settings once the reply has been seen and traffic has
// settled, so it also covers refused commands, which must leave a setting as it was.
struct CommandCase {
    std::string line;
    const char* reply;  // nullptr: none
    std::function<void(const ServerSettings&)> check;
};

TEST(ServerCommands, TheHostsCommandsChangeTheSettingsAndReplyToTheHostAlone) {
    const auto noCheck = [](const ServerSettings&) {};
    // The cases separate values that are adjusted from values that are refused. A song count of 0
    // is answered as changed and stored as 1, while 26 is refused and the count stays 1. A top
    // speed of 20 becomes 50, but 4 is refused. Command names match in either case, and the
    // password is stored in lower case.
    const std::vector<CommandCase> cases = {
        {"\\setpass Secret", "netpasschanged", [](const ServerSettings& s) { EXPECT_EQ(s.password, "secret"); }},
        {"\\setpass " + std::string(26, 'x'), "netwrongparameters",
         [](const ServerSettings& s) { EXPECT_EQ(s.password, ""); }},
        {"\\setpass", "netwrongparameters", noCheck},
        {"\\setsongcount 0", "netsongcountchanged", [](const ServerSettings& s) { EXPECT_EQ(s.songsPerClient, 1); }},
        {"\\SETSONGCOUNT 7", "netsongcountchanged", [](const ServerSettings& s) { EXPECT_EQ(s.songsPerClient, 7); }},
        {"\\setsongcount 26", "netwrongparameters", [](const ServerSettings& s) { EXPECT_EQ(s.songsPerClient, 1); }},
        {"\\setsongcount -1", "netwrongparameters", noCheck},
        {"\\setlowspeed 400", "netlowspeedchanged", [](const ServerSettings& s) { EXPECT_EQ(s.lowSongSpeed, 250); }},
        {"\\setmaxspeed 20", "netmaxspeedchanged", [](const ServerSettings& s) { EXPECT_EQ(s.maxSongSpeed, 50); }},
        {"\\setmaxspeed 1000", "netmaxspeedchanged", [](const ServerSettings& s) { EXPECT_EQ(s.maxSongSpeed, 1000); }},
        {"\\setmaxspeed 4", "netwrongparameters", noCheck},
        {"\\setmaxspeed fast", "netwrongparameters", noCheck},
        {"\\kick player 0", "netwrongparameters", noCheck},
        {"\\kick player 5", "netwrongparameters", noCheck},
        {"\\kick someone", "netwrongparameters", noCheck},
        {"\\help", "netwrongparameters", noCheck},
        {"\\abc", nullptr, noCheck},
    };
    for (const CommandCase& test : cases) {
        SCOPED_TRACE(test.line);
        // A new server for each case keeps them independent: the refused count of 26 expects the
        // starting value 1, not the 7 set by the case before it.
        Lobby lobby;
        lobby.host.Chat(test.line);
        if (test.reply != nullptr) {
            ASSERT_TRUE(lobby.fixture.PumpUntil([&] { return !lobby.host.Notices().empty(); }));
        }
        // Even after the reply has come, this leaves time for a second reply or a wrongly relayed
        // line to show up. For the case without a reply it is the only wait.
        lobby.fixture.Settle();
        EXPECT_EQ(lobby.host.Notices(),
                  test.reply ? std::vector<std::string>{test.reply} : std::vector<std::string>{});
        // A command is never relayed, and nobody else hears the reply.
        EXPECT_EQ(lobby.other.Count<ChatMessage>(), 0u);
        EXPECT_EQ(lobby.watcher.Count<ChatMessage>(), 0u);
        test.check(lobby.fixture.server.Settings());
    }
}

TEST(ServerCommands, KickingAllLeavesTheHostAndKickingAPlayerTakesOnlyThatSeat) {
    Lobby lobby;
    // Players are numbered from 1 in the command, so player 2 is seat 1, the other player.
    lobby.host.Chat("\\kick player 2");
    ASSERT_TRUE(lobby.fixture.PumpUntil([&] { return lobby.other.Refused(); }));
    EXPECT_EQ(lobby.fixture.server.PlayerCount(), 1);
    EXPECT_EQ(lobby.fixture.server.SpectatorCount(), 1);

    lobby.host.Chat("\\kick player 1");  // the host's own seat
    lobby.host.Chat("\\kick all");
    // The host's lines travel reliably and in order, so once the watcher is out, the earlier kick
    // aimed at the host's own seat has been handled too.
    ASSERT_TRUE(lobby.fixture.PumpUntil([&] { return lobby.watcher.Refused(); }));
    lobby.fixture.Settle();
    EXPECT_TRUE(lobby.host.Connected());
    EXPECT_EQ(lobby.fixture.server.TotalCount(), 1);
}

TEST(ChatAllowance, ABurstOfLinesPassesThenOneLineForEveryHalfSecondAndNoMoreThanABurstSaved) {
    using Clock = ChatAllowance::Clock;
    // Time is passed in as plain points counted from here, so a minute of silence costs the test
    // no waiting.
    const Clock::time_point start{};
    const auto at = [&](double seconds) {
        return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    struct Step {
        double seconds;
        int sent;
        int relayed;
    };
    // One allowance through a burst, a trickle, a long silence and a second burst.
    const std::vector<Step> steps = {
        {0.0, 12, 10},   // the burst, and two lines over it
        {0.2, 1, 0},     // not yet half a second on
        {0.5, 1, 1},     // half a second earned one line
        {1.0, 3, 1},     // and again, once
        {60.0, 15, 10},  // a minute's silence saves no more than a burst
    };
    // The steps share this allowance and must run in order. The refused try at 0.2 s must not
    // restart the count: the line granted at 0.5 s needs the whole half second since the burst.
    ChatAllowance allowance;
    for (const Step& step : steps) {
        int relayed = 0;
        // Every line of a step carries the same time, so nothing is earned between them.
        for (int line = 0; line < step.sent; ++line) relayed += allowance.Take(at(step.seconds)) ? 1 : 0;
        EXPECT_EQ(relayed, step.relayed) << "at " << step.seconds << " s";
    }
}

TEST(ServerCommands, ASeatFloodingTheChatHasOnlyItsBurstRelayedAndTheOthersStillSpeak) {
    Lobby lobby;
    // All 40 lines are queued without pumping in between. The exact count below holds as long as
    // the server reads them within half a second, before the seat earns another line.
    for (int line = 0; line < 40; ++line) lobby.other.Chat("flood " + std::to_string(line));
    lobby.host.Chat("still here");
    // The host's line getting through shows that the allowance is kept for each seat and not
    // shared by the whole server.
    ASSERT_TRUE(lobby.fixture.PumpUntil([&] {
        const auto chats = lobby.watcher.All<ChatMessage>();
        return std::any_of(chats.begin(), chats.end(), [](const ChatMessage& chat) { return chat.text == "still here"; });
    }));
    lobby.fixture.Settle();
    int flood = 0;
    for (const auto& chat : lobby.watcher.All<ChatMessage>()) flood += chat.slot == 1 ? 1 : 0;
    EXPECT_EQ(flood, static_cast<int>(ChatAllowance::burstLines)) << "the flooding seat's lines past its burst are dropped";
}

TEST(ServerCommands, ChatIsRelayedWithThePlayersSeatAndASpectatorsIsDropped) {
    Lobby lobby;
    lobby.other.Chat("\\ab");  // too short for a command, and not from the host anyway
    lobby.other.Chat("\\setpass x");
    lobby.watcher.Chat("hello from the stands");
    // One byte over the limit, so the whole line is dropped rather than shortened; the count of
    // three below leaves no room for it.
    lobby.host.Chat(std::string(ZVNetServer::maxChatBytes + 1, 'x'));
    lobby.host.Chat("hi");
    ASSERT_TRUE(lobby.fixture.PumpUntil([&] { return lobby.watcher.Count<ChatMessage>() == 3; }));
    lobby.fixture.Settle();
    std::vector<std::pair<int, std::string>> heard;
    for (const auto& chat : lobby.watcher.All<ChatMessage>()) heard.emplace_back(chat.slot, chat.text);
    std::sort(heard.begin(), heard.end());  // lines of two senders may arrive in either order
    EXPECT_EQ(heard, (std::vector<std::pair<int, std::string>>{{0, "hi"}, {1, "\\ab"}, {1, "\\setpass x"}}));
    EXPECT_EQ(lobby.other.Count<ChatMessage>(), 3u);  // the sender hears its own line too
    // The other player's setpass line was relayed as ordinary chat and must not have been carried
    // out as well.
    EXPECT_EQ(lobby.fixture.server.Settings().password, "");
}

TEST(ServerRelays, ReadyFlagsProfilesSongOptionsAndTheModeReachTheRightPeers) {
    Lobby lobby;
    ReadyStatusMessage ready;
    lobby.other.Send(ready);
    lobby.watcher.Send(ready);
    // Both flags are stored by the server, the watcher's under seat 4, but the host is to hear
    // only the player's, hence exactly one message.
    ASSERT_TRUE(lobby.fixture.PumpUntil([&] { return lobby.host.Count<ReadyStatusMessage>() == 1 && lobby.fixture.server.IsReady(4); }));
    EXPECT_EQ(lobby.host.All<ReadyStatusMessage>().back().slot, 1);
    EXPECT_TRUE(lobby.host.All<ReadyStatusMessage>().back().ready);
    EXPECT_TRUE(lobby.fixture.server.IsReady(1));

    // A full profile replaces the stored block; the short form patches its first six bytes.
    ProfileMessage profile;
    profile.profile = ProfileBlock(0x11);
    lobby.other.Send(profile);
    ProfileMessage choices;
    choices.profile = {1, 0, 0, 0, 6, 2};
    lobby.other.Send(choices);
    // Both forms come from one sender on an ordered channel, so the full block is first and the
    // short form second.
    ASSERT_TRUE(lobby.fixture.PumpUntil([&] { return lobby.watcher.Count<ProfileMessage>() == 2; }));
    const auto received = lobby.watcher.All<ProfileMessage>();
    EXPECT_EQ(received[0].profile, ProfileBlock(0x11));
    EXPECT_TRUE(received[1].isShortForm);
    EXPECT_EQ(received[1].slot, 1);
    // The expected block starts with 1, 0, 0, 0, 6, 2 and keeps 0x11 in bytes 6 to 39.
    std::vector<std::uint8_t> patched = ProfileBlock(0x11);
    std::copy(choices.profile.begin(), choices.profile.end(), patched.begin());
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(lobby.fixture.server.PeerAt(1)->Tag), patched);
    // Unlike chat, a profile is not sent back to its sender.
    EXPECT_EQ(lobby.other.Count<ProfileMessage>(), 0u);

    // Song options and the mode count only from the host.
    INISyncMessage options;
    options.songLength = 12.5;
    GameModeMessage mode;
    mode.gameMode = StrikeCore::GameMode::Versus;
    // The other player's copies go out first. Were they accepted, the watcher would count two of a
    // kind.
    lobby.other.Send(options);
    lobby.other.Send(mode);
    lobby.host.Send(options);
    lobby.host.Send(mode);
    ASSERT_TRUE(lobby.fixture.PumpUntil([&] { return lobby.watcher.Count<GameModeMessage>() == 1; }));
    lobby.fixture.Settle();
    EXPECT_EQ(lobby.watcher.Count<INISyncMessage>(), 1u);
    EXPECT_EQ(lobby.other.Count<INISyncMessage>(), 1u);
    EXPECT_EQ(lobby.host.Count<INISyncMessage>(), 0u);
    // The host hears its own mode change back, but not its song options.
    EXPECT_EQ(lobby.host.Count<GameModeMessage>(), 1u);
    EXPECT_EQ(lobby.fixture.server.GameMode(), StrikeCore::GameMode::Versus);
}

}  // namespace
