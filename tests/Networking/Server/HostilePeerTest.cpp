// A peer admitted with a valid handshake sends malformed messages of every kind in every screen,
// then floods the server; the server drops what it cannot use and keeps serving its other peers.
#include <gtest/gtest.h>

#include <limits>

#include "StrikeCore/BinaryWriter.h"
#include "tests/Networking/Core/MessageSet.h"
#include "tests/Networking/Server/ServerHarness.h"

namespace {

using namespace servertest;

// Bytes of a message as a peer would send them: a kind byte, then the fields as given.
class Raw {
public:
    explicit Raw(MessageKind kind) { writer_.WriteByte(static_cast<std::uint8_t>(kind)); }
    Raw& Byte(std::uint8_t value) { return writer_.WriteByte(value), *this; }
    Raw& Int16(std::int16_t value) { return writer_.WriteInt16(value), *this; }
    Raw& UInt16(std::uint16_t value) { return writer_.WriteUInt16(value), *this; }
    Raw& Int32(std::int32_t value) { return writer_.WriteInt32(value), *this; }
    Raw& Double(double value) { return writer_.WriteDouble(value), *this; }
    Raw& Bytes(std::size_t count, std::uint8_t value = 0) {
        for (std::size_t i = 0; i < count; ++i) writer_.WriteByte(value);
        return *this;
    }
    operator std::vector<std::uint8_t>() const { return {writer_.Bytes().begin(), writer_.Bytes().end()}; }

private:
    PacketWriter writer_;
};

// One well-formed message of every kind, so that every truncation of each can be sent.
std::vector<std::vector<std::uint8_t>> WellFormed() {
    zvnettest::MessageSet set;
    set.chat.text = "hello";
    set.profile.profile = ProfileBlock(0x33);
    set.checksum.songCount = 3;
    set.availableSongs.AppendFlag(1);
    set.clientHashes.hashes = Songs("AB");
    set.latency.latencies = {1, 2, 3, 4};
    set.iniSync.songLength = 100;
    set.songRequest.songIndex = 1;
    set.addSong.hash = Song('A');
    set.stats.stats.score = 10;
    set.solo.finished = true;
    std::vector<std::vector<std::uint8_t>> messages;
    for (std::uint8_t kind = 1; kind <= 27; ++kind)
        if (ZVNet::INetMessage* message = set.ForKind(kind)) messages.push_back(Frame(*message));
    return messages;
}

std::vector<std::vector<std::uint8_t>> MalformedTable() {
    std::vector<std::vector<std::uint8_t>> table;
    for (const auto& message : WellFormed())
        for (std::size_t length = 0; length < message.size(); ++length)
            table.emplace_back(message.begin(), message.begin() + static_cast<std::ptrdiff_t>(length));
    const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::vector<std::uint8_t>> hostile = {
        Raw(MessageKind::Chat).Byte(0).Int32(-1),
        Raw(MessageKind::Chat).Byte(0).Int32(huge),
        Raw(MessageKind::Chat).Byte(0).Int32(10).Bytes(3),
        Raw(MessageKind::Profile).Byte(0).Int32(0),                       // an empty block
        Raw(MessageKind::Profile).Byte(0).Int32(5).Bytes(5),              // shorter than the short form
        Raw(MessageKind::Profile).Byte(0).Int32(2).Bytes(6),              // 12 bytes whose block is 2
        Raw(MessageKind::Profile).Byte(0).Int32(200000).Bytes(200000),    // beyond any profile
        Raw(MessageKind::Profile).Byte(0).Int32(6).Int32(0).Byte(127).Byte(0x80),  // a short form out of range
        Raw(MessageKind::SceneChange).Byte(255),
        Raw(MessageKind::SceneChange).Byte(static_cast<std::uint8_t>(NetScene::None)),
        Raw(MessageKind::Checksum).Int32(-1).Bytes(16),
        Raw(MessageKind::Checksum).Int32(huge).Bytes(16),
        Raw(MessageKind::AvailableSongs).Int16(-1),
        Raw(MessageKind::AvailableSongs).Int16(6401).Bytes(804),
        Raw(MessageKind::AvailableSongs).Int16(32767),
        Raw(MessageKind::ClientHashes).Byte(51).Bytes(51 * 16),
        Raw(MessageKind::ClientHashes).Byte(255).Bytes(255 * 16),
        Raw(MessageKind::ReadyStatus).Byte(200).Byte(1),
        Raw(MessageKind::GameMode).Byte(127),
        Raw(MessageKind::Latency).UInt16(5).Bytes(10),
        Raw(MessageKind::Latency).UInt16(65535),
        Raw(MessageKind::INISync).Byte(0).Byte(0).UInt16(0).Double(std::numeric_limits<double>::quiet_NaN()).Int32(0).Int32(0).Byte(0),
        Raw(MessageKind::HostMigration).Int32(-1),
        Raw(MessageKind::MatchSettings).Bytes(8),
        Raw(MessageKind::SongRequest).Int32(-1).UInt16(100),
        Raw(MessageKind::SongRequest).Int32(huge).UInt16(100),
        Raw(MessageKind::MenuMovement).Byte(255).Byte(255),
        Raw(MessageKind::GameplayUpdate).Byte(255).Int32(-1).Int32(-1).UInt16(65535).Byte(255),
        Raw(MessageKind::Stats).Byte(0).Bytes(80).Int32(-1),
        Raw(MessageKind::Stats).Byte(0).Bytes(80).Int32(1000000000),
        Raw(MessageKind::Solo).Byte(9).Byte(250).Byte(1),
        Raw(MessageKind::FirstMiss).Byte(255),
        Raw(MessageKind::ChangeTeam).Bytes(4),
        Raw(static_cast<MessageKind>(200)).Bytes(4),
        Raw(static_cast<MessageKind>(255)),
    };
    table.insert(table.end(), hostile.begin(), hostile.end());
    return table;
}

TEST(HostilePeer, MalformedMessagesInEveryScreenAndAFloodLeaveTheOtherPeersServed) {
    ServerFixture fixture;
    RawPeer& host = fixture.JoinPlayer();
    RawPeer& friendPeer = fixture.JoinPlayer();
    RawPeer& hostile = fixture.JoinPlayer();
    RawPeer& watcher = fixture.JoinSpectator();
    for (RawPeer* peer : {&host, &friendPeer, &hostile, &watcher}) fixture.ShareSongs(*peer, NumberedSongs(5));
    ASSERT_TRUE(fixture.PumpUntil([&] { return ServerFixture::Flags(watcher).size() == 5; }));
    const auto table = MalformedTable();

    int round = 0;
    // The honest peers still talk through the server: a chat line from the host reaches the others.
    const auto stillServed = [&] {
        const std::string line = "ping " + std::to_string(++round);
        host.Chat(line);
        return fixture.PumpUntil([&] {
            const auto chats = friendPeer.All<ChatMessage>();
            return std::any_of(chats.begin(), chats.end(),
                               [&](const ChatMessage& chat) { return chat.slot == 0 && chat.text == line; });
        });
    };

    for (NetScene scene : {NetScene::Lobby, NetScene::SongList, NetScene::Instrument, NetScene::Gameplay, NetScene::Stats}) {
        SCOPED_TRACE(static_cast<int>(scene));
        if (scene != NetScene::Lobby) {
            if (scene == NetScene::Instrument) {
                SongRequestMessage request;
                host.Send(request);
                ASSERT_TRUE(fixture.PumpUntil([&] { return fixture.server.SongQueue().Count() > 0; }));
            }
            ASSERT_TRUE(fixture.server.ChangeScene(scene));
        }
        for (const auto& bytes : table) hostile.SendBytes(bytes);
        for (const auto& bytes : table) hostile.SendBytes(bytes, DeliveryMethod::ReliableOrdered, 1);
        fixture.Settle(40);
        ASSERT_TRUE(hostile.Connected() || hostile.Refused());
        EXPECT_TRUE(fixture.server.IsRunning());
        EXPECT_TRUE(stillServed());
    }

    // A flood of well-formed messages: chat, gameplay updates, ready toggles, profiles and requests.
    ChatMessage chat;
    chat.text = std::string(200, 'f');
    GameplayUpdateMessage update;
    ProfileMessage profile;
    profile.profile = ProfileBlock(0x44);
    for (int i = 0; i < 3000; ++i) {
        hostile.Send(chat);
        update.score = i;
        hostile.Send(update, DeliveryMethod::Sequenced);
        hostile.Send(ReadyStatusMessage());
        if (i % 10 == 0) hostile.Send(profile);
        if (i % 100 == 0) fixture.PumpOnce();
    }
    fixture.Settle(200);
    EXPECT_TRUE(fixture.server.IsRunning());
    EXPECT_TRUE(stillServed());
    EXPECT_EQ(fixture.server.HostSlot(), 0);
    EXPECT_TRUE(host.Connected());
    EXPECT_TRUE(watcher.Connected());
    // A spectator never appears as a player: nothing relayed carries its seat or the byte 255.
    for (const auto& update : host.All<GameplayUpdateMessage>()) EXPECT_LT(update.playerSeat, 4);
}

}  // namespace
