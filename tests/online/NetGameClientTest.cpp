/*
 * Runs a NetGameClient through joining, song list sync, chat, song select, gameplay and results,
 * and checks both ends: the messages the raw server recorded and the changes left in FakeGame. A
 * networked test seats a local player, starts the client and, unless it is to be rejected, admits
 * it with Accept before delivering messages. Order matters, because the client judges a message by
 * the scene it is in and ends the session on a scene change it does not allow. The last test needs
 * no connection and feeds ChatLog directly.
 */
#include <gtest/gtest.h>

#include "StrikeCore/Digest.h"
#include "online/ClientSceneHandlers.h"
#include "online/SongListSync.h"
#include "tests/online/OnlineClientFixture.h"

namespace onlinetest {
namespace {

using ZVNet::MessageKind;
using ZVNet::NetScene;

TEST_F(OnlineClientTest, HandshakeCarriesVersionPasswordAndProfileAndTheServerSeatMovesThePlayer) {
    FakeGame game(3);
    game.SeatLocal(0, "Ada");
    NetGameClient& joined = StartClient(game);
    // The player sits in seat 0 and the server assigns seat 2, so the client has to move the
    // profile and update the index of the slot that carries it.
    Accept(2);

    ASSERT_EQ(listener.requests.size(), 1u);
    // The reader advances as it decodes, so the header has to be read before the identity.
    ZVNet::PacketReader reader(listener.requests[0]);
    ZVNet::ConnectionRequestData request;
    ASSERT_TRUE(request.TryReadHeader(reader));
    ASSERT_TRUE(request.TryReadIdentity(reader));
    EXPECT_EQ(request.version, "test-1");
    EXPECT_EQ(request.password, "pw");
    EXPECT_FALSE(request.joinAsSpectator);
    EXPECT_FALSE(request.profile.empty());

    EXPECT_EQ(joined.LocalSlot, 2);
    EXPECT_EQ(joined.HostSlot, 0);
    ASSERT_TRUE(game.seats[2]->profile);
    EXPECT_EQ(game.seats[2]->profile->playerName.CurrentValue(), "Ada");
    EXPECT_EQ(game.seats[2]->index, 2);
    EXPECT_FALSE(game.seats[0]->profile);
    // A single pair of old and new seat shows that the panels were swapped exactly once.
    EXPECT_EQ(game.panelSwaps, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(joined.TickRate(), 30);

    // The checksum the client announces is MD5 over exactly the hashes it would upload, in order.
    const auto checksums = Received(MessageKind::Checksum);
    ASSERT_EQ(checksums.size(), 1u);
    const auto announced = Decode<ZVNet::ChecksumMessage>(checksums[0]);
    EXPECT_EQ(announced.songCount, 3);
    std::vector<std::uint8_t> concatenated;
    for (const auto& hash : game.library) concatenated.insert(concatenated.end(), hash.checksum.begin(), hash.checksum.end());
    EXPECT_EQ(announced.checksum.checksum, StrikeCore::Digest::Md5Of(concatenated));
    EXPECT_TRUE(game.chat.Lines().empty()) << "accepting clears the chat";
}

TEST_F(OnlineClientTest, ARejectionShowsItsReasonAndEndsTheOnlineGame) {
    // The reasons are raw bytes so that a value outside the known range (9) and an empty payload
    // can be sent too. Codes 1 and 2 share one text.
    const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> cases{
        {{1}, "fullserver"},          {{2}, "fullserver"},         {{3}, "noplayerstospectate"},
        {{4}, "wrongserverversion"},  {{5}, "serverunjoinable"},   {{6}, "wrongserverpassword"},
        {{9}, ""},                    {{}, ""}};
    for (const auto& [data, text] : cases) {
        SCOPED_TRACE(text.empty() ? "no text" : text);
        FakeGame game;
        game.SeatLocal(0, "Ada");
        // The server's request handler looks at rawReject when a request arrives, so it is set
        // before the client starts.
        rawReject = data;
        NetGameClient& joined = StartClient(game);
        ASSERT_TRUE(WaitFor([&] { return joined.SessionEnded(); }));
        EXPECT_TRUE(game.left);
        EXPECT_FALSE(joined.IsRunning());
        // Reasons are shown in red, so the absence of that colour proves that no reason line was
        // added, although the welcome line is still there.
        if (text.empty())
            EXPECT_FALSE(game.chat.Contains("FF0000")) << "a reason outside 1 to 6 adds no line";
        else
            EXPECT_TRUE(game.chat.Contains("<color=#FF0000>" + text + "<")) << game.chat.Text();
        EXPECT_TRUE(game.chat.Contains("netwelcome"));
        // The next pass has its own FakeGame, so the client that plays this one is dropped while
        // the game still exists.
        client.reset();
    }
}

TEST_F(OnlineClientTest, ASpectatorJoinsByNameAndGetsItsPlayerBackInTheFirstSeat) {
    FakeGame game;
    // Seat 1 and the tags both matter here. The request must carry the name without tags, the
    // profile must keep them, and the player must come back in seat 0 although it started in seat
    // 1.
    game.SeatLocal(1, "<b>Watcher</b>");
    NetGameClient& joined = StartClient(game, true);
    Accept(4);
    ZVNet::PacketReader reader(listener.requests.at(0));
    ZVNet::ConnectionRequestData request;
    ASSERT_TRUE(request.TryReadHeader(reader) && request.TryReadIdentity(reader));
    EXPECT_TRUE(request.joinAsSpectator);
    EXPECT_EQ(request.playerName, "Watcher");
    // Slot 4 lies just past the four playing seats (0 to 3) and is accepted because the client
    // asked to spectate.
    EXPECT_EQ(joined.LocalSlot, 4);
    EXPECT_FALSE(game.seats[1]->IsJoined()) << "the spectator's seat is empty while it watches";

    joined.DisconnectFromServer();
    // The player is checked only once the session has ended, because giving it its seat back is
    // part of leaving.
    ASSERT_TRUE(WaitFor([&] { return joined.SessionEnded(); }));
    ASSERT_TRUE(game.seats[0]->profile);
    EXPECT_EQ(game.seats[0]->profile->playerName.CurrentValue(), "<b>Watcher</b>");
    EXPECT_EQ(game.seats[0]->index, 0);
    EXPECT_FALSE(game.saved);
}

TEST_F(OnlineClientTest, HashesUploadInChunksOfFiftyOnChannelOneAndAvailabilityBitsContinueAcrossMessages) {
    // 120 songs do not divide evenly by 50, so the upload ends in a partial chunk: 50, 50, then
    // 20.
    FakeGame game(120);
    game.SeatLocal(0, "Ada");
    NetGameClient& joined = StartClient(game);
    Accept(0);
    EXPECT_EQ(game.AvailableOnlineCount(), 0) << "nothing is available until the server decides";

    // A ChecksumMessage coming from the server, even a default one, sets off the upload of the
    // client's hashes.
    Deliver(ZVNet::ChecksumMessage{});
    EXPECT_TRUE(game.chat.Contains("beginsongsync"));
    ASSERT_TRUE(WaitFor([&] { return Received(MessageKind::ClientHashes).size() == 3; }));
    std::vector<std::size_t> sizes;
    for (const auto& sent : Received(MessageKind::ClientHashes)) {
        sizes.push_back(Decode<ZVNet::ClientHashesMessage>(sent).hashes.size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{50, 50, 20}));
    EXPECT_FALSE(joined.SongSync().sending);
    EXPECT_EQ(Decode<ZVNet::ClientHashesMessage>(Received(MessageKind::ClientHashes)[2]).hashes.back(), game.library[119]);

    // 100 bits then 40: the second message continues at song 100 and its last 20 bits are ignored.
    ZVNet::AvailableSongsMessage first, second;
    // Alternating flags make the even songs available, which gives 50 of the first 100.
    for (int i = 0; i < 100; ++i) first.AppendFlag(i % 2 == 0 ? 1 : 0);
    for (int i = 0; i < 40; ++i) second.AppendFlag(1);
    Deliver(first);
    Deliver(second);
    // Received counts each flag that was applied, set or clear, and available counts the set ones.
    // Flags 0 to 19 of the second message fill songs 100 to 119; the other 20 have no song and
    // enter neither count.
    EXPECT_EQ(SongListSync::receivedCount, 120);
    EXPECT_EQ(SongListSync::availableCount, 50 + 20);
    EXPECT_TRUE(game.available[0]);
    EXPECT_FALSE(game.available[1]);
    EXPECT_TRUE(game.available[119]);

    // A spectator joining makes the server compare again from the first song.
    ZVNet::SpectatorCountMessage spectators;
    spectators.count = 1;
    Deliver(spectators);
    EXPECT_EQ(joined.SongSync().NextFlagIndex(), 0);
    EXPECT_EQ(game.AvailableOnlineCount(), 0);
    ZVNet::AvailableSongsMessage again;
    again.AppendFlag(1);
    Deliver(again);
    EXPECT_TRUE(game.available[0]);
    // The count restarted with the comparison, so one flag gives 1 and not 121.
    EXPECT_EQ(SongListSync::receivedCount, 1);
}

TEST_F(OnlineClientTest, ProfilesChatAndDeparturesOfOtherPlayersReachTheSeatsAndTheLog) {
    FakeGame game(2);
    game.SeatLocal(0, "Ada");
    NetGameClient& joined = StartClient(game);
    Accept(0);

    // This profile stands for the peer's own copy and serves only to fill the message; the client
    // builds its remote profile through CreateRemoteProfile.
    auto remote = std::make_shared<PlayerProfile>(1, "Bob");
    remote->playerName.SetCurrentValue("Bob");
    ZVNet::ProfileMessage profile;
    profile.WriteProfile(*remote);
    profile.slot = 1;
    Deliver(profile);
    ASSERT_TRUE(game.seats[1]->IsRemotePlayer());
    EXPECT_EQ(game.joined, 2);
    EXPECT_TRUE(game.chat.Contains("peerjoined Bob"));

    ZVNet::ChatMessage chat;
    chat.slot = 1;
    // Text from a player loses its tags, while slot 255 marks a server notice whose text is a
    // translation key. FakeGame returns keys unchanged, so the key itself appears in the log.
    chat.text = "<size=200><color=red>hi</color></size>";
    Deliver(chat);
    chat.slot = 255;
    chat.text = "servervalidationcomplete";
    Deliver(chat);
    EXPECT_TRUE(game.chat.Contains("Bob: hi")) << game.chat.Text();
    EXPECT_FALSE(game.chat.Contains("size=200"));
    EXPECT_TRUE(game.chat.Contains("<b><color=#8EDC4F>servervalidationcomplete</color></b>"));

    ZVNet::PeerDisconnectMessage left;
    left.slot = 1;
    Deliver(left);
    EXPECT_FALSE(game.seats[1]->IsJoined());
    EXPECT_EQ(game.joined, 1);
    EXPECT_TRUE(game.chat.Contains("peerdisconnect Bob"));
    EXPECT_EQ(game.slotTexts[1], "");

    ZVNet::HostMigrationMessage migration;
    migration.slot = 0;
    // Accept left the host at seat 0, which is also this client's seat. Moving it to 3 first makes
    // the migration to 0 a real change of host.
    joined.HostSlot = 3;
    Deliver(migration);
    EXPECT_TRUE(game.hostOptions);
    EXPECT_TRUE(game.chat.Contains("onbecomehost"));
}

TEST_F(OnlineClientTest, SeatsFromAHostileServerAreCheckedBeforeUse) {
    FakeGame game(2);
    game.SeatLocal(0, "Ada");
    NetGameClient& joined = StartClient(game);
    Accept(0);
    // Gameplay exists with seats 0 and 1 filled, so messages that name a seat have a scene they
    // could act on.
    game.gameplay.emplace();
    game.gameplay->seats = {true, true, false, false};

    ZVNet::ProfileMessage profile;
    // Slots 200 and 255 are far outside the four seats. Using them as an index without a check
    // would read past the seat list.
    profile.slot = 200;
    profile.profile = {1, 2, 3};
    Deliver(profile);
    ZVNet::PeerDisconnectMessage left;
    left.slot = 255;
    Deliver(left);
    left.slot = 0;  // our own seat
    Deliver(left);
    ZVNet::ChatMessage chat;
    chat.slot = 7;
    chat.text = "ghost";
    Deliver(chat);
    ZVNet::AddSongMessage addSong;
    Deliver(addSong);  // not in song select: no handler
    // Malformed and truncated bodies of every global kind.
    for (std::uint8_t kind = 1; kind <= 16; ++kind) {
        const std::vector<std::uint8_t> bytes{kind, 0xFF};
        SendRaw(bytes);
    }
    const std::vector<std::uint8_t> hugeCount{static_cast<std::uint8_t>(MessageKind::AvailableSongs), 0xFF, 0x7F};
    SendRaw(hugeCount);
    // SendRaw does not pump, so without this wait the checks could pass before the client had seen
    // the bytes.
    Settle();
    EXPECT_TRUE(joined.IsRunning());
    EXPECT_EQ(game.joined, 1);
    EXPECT_FALSE(game.chat.Contains("ghost"));
    // The server announced that this very seat had left, yet the local player must keep it.
    EXPECT_TRUE(game.seats[0]->profile && !game.seats[0]->IsRemotePlayer());

    // A player told to sit outside the four seats cannot play: the online game ends.
    ZVNet::ConnectMessage connect;
    // This is a second ConnectMessage on a connection that was already accepted. Slot 7 is refused
    // because the client joined as a player; a spectator may hold a slot past the seats.
    connect.tickRate = 0;
    connect.yourSlot = 7;
    Deliver(connect);
    EXPECT_TRUE(joined.SessionEnded());
    EXPECT_TRUE(game.left);
}

TEST_F(OnlineClientTest, GameplaySendsReadyThenLiveUpdatesAndResultsAndAppliesOnlyValidRemoteSeats) {
    FakeGame game(2);
    game.SeatLocal(0, "Ada");
    NetGameClient& joined = StartClient(game);
    Accept(0);
    ZVNet::SceneChangeMessage scene;
    scene.scene = NetScene::Gameplay;
    Deliver(scene);  // the lobby refuses gameplay: the online game ends
    EXPECT_TRUE(joined.SessionEnded());

    client.reset();
    FakeGame second(2);
    second.SeatLocal(0, "Ada");
    NetGameClient& player = StartClient(second);
    Accept(0);
    // The client follows the server one scene at a time. Each step runs exactly one screen action,
    // so the recorded list shows both the order and that nothing ran twice.
    for (NetScene next : {NetScene::SongList, NetScene::Instrument, NetScene::Gameplay}) {
        scene.scene = next;
        Deliver(scene);
    }
    ASSERT_FALSE(player.SessionEnded());
    EXPECT_EQ(second.actions, (std::vector<OnlineScreenAction>{OnlineScreenAction::EnterSongSelect,
                                                               OnlineScreenAction::ConfirmSelection,
                                                               OnlineScreenAction::StartGameplay}));
    Settle();
    EXPECT_TRUE(Received(MessageKind::ReadyStatus).empty()) << "no ready before the scene's players exist";
    // Until now Gameplay() returned null, which held the ready message back. From here the client
    // finds a scene with players in seats 0 and 1.
    second.gameplay.emplace();
    second.gameplay->seats = {true, true, false, false};
    ASSERT_TRUE(WaitFor([&] { return Received(MessageKind::ReadyStatus).size() == 1; }));

    ZVNet::GameplayUpdateMessage update;
    update.playerSeat = 1;
    update.score = 999;
    Deliver(update);
    EXPECT_TRUE(second.gameplay->applied.empty()) << "updates before the start signal are dropped";

    ZVNet::GameplayUpdateMessage start;
    // The start signal is an ordinary gameplay update whose seat field holds a reserved value, so
    // it has to be recognised before the seat is used as a player.
    start.playerSeat = ZVNet::GameplayUpdateMessage::songStartSeat;
    Deliver(start);
    Deliver(start);
    EXPECT_EQ(second.gameplay->startCount, 1) << "a second start signal is ignored";

    // The first update goes at once; an unchanged state again only after 2 song seconds.
    second.gameplay->localState.score = 100;
    ASSERT_TRUE(WaitFor([&] { return Received(MessageKind::GameplayUpdate).size() == 1; }));
    Settle();
    EXPECT_EQ(Received(MessageKind::GameplayUpdate).size(), 1u);
    // The song clock moves from 0 to 2.5 while the score stays at 100, so the second update is due
    // to elapsed song time alone.
    second.gameplay->songTime = 2.5;
    ASSERT_TRUE(WaitFor([&] { return Received(MessageKind::GameplayUpdate).size() == 2; }));
    const auto sent = Received(MessageKind::GameplayUpdate);
    EXPECT_EQ(sent[0].method, ZVNet::DeliveryMethod::Sequenced);
    EXPECT_EQ(Decode<ZVNet::GameplayUpdateMessage>(sent[1]).score, 100);

    // Seat 0 is the client's own, seat 2 has no player, and 4 and 255 are out of range. The
    // applied map is keyed by seat, so its size counts the seats that took a state.
    for (std::uint8_t seat : {std::uint8_t{1}, std::uint8_t{0}, std::uint8_t{2}, std::uint8_t{4}, std::uint8_t{255}}) {
        update.playerSeat = seat;
        Deliver(update);
    }
    EXPECT_EQ(second.gameplay->applied.size(), 1u) << "only seat 1 holds a remote player";
    EXPECT_EQ(second.gameplay->applied[1].score, 999);

    ZVNet::FirstMissMessage miss;
    miss.slot = 1;
    Deliver(miss);
    // Seat 3 is a valid index without a player, so the miss must be dropped and only seat 1 loses
    // its full combo.
    miss.slot = 3;
    Deliver(miss);
    EXPECT_EQ(second.gameplay->fullCombosLost, std::vector<int>{1});

    second.gameplay->ended = true;
    ASSERT_TRUE(WaitFor([&] { return Received(MessageKind::Stats).size() == 1; }));
    Settle();
    EXPECT_EQ(Received(MessageKind::Stats).size(), 1u) << "results are sent once";

    scene.scene = NetScene::Stats;
    Deliver(scene);
    scene.scene = NetScene::Gameplay;
    Deliver(scene);
    scene.scene = NetScene::Stats;
    Deliver(scene);
    scene.scene = NetScene::NextSong;
    Deliver(scene);  // results do not go to the next song directly
    EXPECT_TRUE(player.SessionEnded());
    // The refused scene change runs no screen action of its own, so showing the results is still
    // the last one recorded.
    EXPECT_EQ(second.actions.back(), OnlineScreenAction::ShowResults);
}

TEST_F(OnlineClientTest, SongSelectMirrorsTheServersSetListAndCreditsTheRequester) {
    FakeGame game(3);
    game.SeatLocal(0, "Ada");
    NetGameClient& joined = StartClient(game);
    Accept(0);
    ZVNet::SceneChangeMessage scene;
    scene.scene = NetScene::SongList;
    Deliver(scene);

    // The request only travels to the server. The set list changes when the server answers with
    // AddSong, which is why the final list holds nothing for this call.
    joined.SongList()->SendSongRequest(2);
    ASSERT_TRUE(WaitFor([&] { return Received(MessageKind::SongRequest).size() == 1; }));
    const auto request = Decode<ZVNet::SongRequestMessage>(Received(MessageKind::SongRequest)[0]);
    EXPECT_EQ(request.songIndex, 2);
    // 110 is the speed FakeGame reports; the client adds it to the request itself.
    EXPECT_EQ(request.speed, 110);

    ZVNet::AddSongMessage add;
    add.hash = game.library[2];
    add.speed = 90;
    add.pickerSeat = 0;
    Deliver(add);
    // No seat 9 exists, so the song is still added but credited to "Host" instead of a player.
    add.pickerSeat = 9;
    Deliver(add);
    // The library holds hashes 0 to 2, so this one is not found and leaves no entry in the set
    // list.
    add.hash = HashOf(77);
    Deliver(add);
    ZVNet::RemoveSongMessage remove;
    remove.clearAll = true;
    Deliver(remove);
    EXPECT_EQ(game.setlist, (std::vector<std::string>{"2@90 Ada", "2@90 Host", "clear"}));
}

TEST(ChatLogTest, NoticesProgressLinesAndPlayerLinesAreFormattedAndBounded) {
    // ChatLog gets its surroundings as three functions: translation, song count and the name for a
    // seat. The brackets show which texts were translated, and only seat 1 has a name.
    ChatLog log({[](std::string_view key) { return "[" + std::string(key) + "]"; }, [] { return 120; },
                 [](int seat) { return seat == 1 ? std::string("<i>Bob</i>") : std::string(); }});
    // With the last argument true, "%37%" becomes a progress line out of the 120 songs. With
    // false, a lone "%" is printed as it stands.
    log.AddSystemMessage("%37%", ChatLog::infoColour, true);
    log.AddSystemMessage("%", ChatLog::infoColour, false);
    log.AddSystemMessage("", ChatLog::infoColour, true);
    log.AddChatLine(255, "servercomparingsongs");
    log.AddChatLine(1, "<b>bold</b> move");
    log.AddChatLine(200, "nobody");
    // Six calls leave four lines: the empty text and the line from seat 200, which has no name,
    // add nothing.
    EXPECT_EQ(log.Lines(), (std::deque<std::string>{"<b><color=#8EDC4F>[Songs]: 37/120</color></b>",
                                                    "<b><color=#8EDC4F>%</color></b>",
                                                    "<b><color=#8EDC4F>[servercomparingsongs]</color></b>",
                                                    "Bob: bold move"}));
    // Ten lines more than the limit are added on top of the four above, so the size can only match
    // if older lines are dropped.
    for (std::size_t i = 0; i < ChatLog::maxLines + 10; ++i) log.AddChatLine(1, "flood");
    EXPECT_EQ(log.Lines().size(), ChatLog::maxLines);
    // A peer's line longer than anyone can type is cut at a code point, never inside one.
    std::string longLine;
    // Each appended character takes two bytes in UTF-8, so a cut at the code point limit falls at
    // twice that many bytes. The "Bob: " prefix does not count towards it.
    for (std::size_t i = 0; i < ChatLog::maxTextCodePoints + 50; ++i) longLine += "\xC3\xA9";
    log.AddChatLine(1, longLine);
    EXPECT_EQ(log.Lines().back(), "Bob: " + longLine.substr(0, 2 * ChatLog::maxTextCodePoints));
}

}  // namespace
}  // namespace onlinetest
