// The byte layout of every message kind, and what the readers refuse.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "Networking/Core/ConnectionRequestData.h"
#include "Networking/Core/DiscoveryMessages.h"
#include "Networking/Core/GlobalMessages.h"
#include "Networking/Core/SceneMessages.h"
#include "StrikeCore/BasePlayerProfile.h"
#include "tests/Networking/Core/MessageSet.h"
#include "tests/Networking/Core/WireBytes.h"

namespace {

using namespace ZVNet;
using zvnettest::FromHex;
using zvnettest::ToHex;

// Each value is cut to a byte. (0, 1) gives 00 to 0f, (15, -1) gives 0f down to 00, and (0xff, 0)
// gives sixteen ff bytes.
StrikeCore::SongHash CountingHash(std::uint8_t first, int step) {
    StrikeCore::SongHash hash;
    for (int i = 0; i < 16; ++i) hash.checksum[i] = static_cast<std::uint8_t>(first + i * step);
    return hash;
}

// Every counter of the record in wire order, set to first, first + step, first + 2 * step...
void CountingStats(StrikeCore::PlayerStats& stats, int first, int step) {
    // Each of the 20 counters gets its own value, so two fields swapped on the wire change the
    // bytes. From 1 in steps of 1 the last is 20 (14 in hex); from 100 in steps of 100 it is 2000
    // (d007).
    int value = first;
    for (auto* field : {&stats.score, &stats.soloScore, &stats.combo, &stats.notesHit, &stats.starPowersHit,
                        &stats.totalStarPowers, &stats.totalNotes, &stats.starPowerAccrued, &stats.noteScore,
                        &stats.sustainScore, &stats.comboScore, &stats.starPowerScore, &stats.activations,
                        &stats.overstrums, &stats.timeInSP, &stats.fretsBetweenNotes, &stats.ghostNotes,
                        &stats.ghostNotesTotal, &stats.accentNotes, &stats.accentNotesTotal}) {
        *field = value;
        value += step;
    }
}

// The hex starts with the kind byte, followed by the message body; multi-byte numbers are
// little-endian. Spaces only group the fields. The name appears in failure output.
struct GoldenCase {
    const char* name;
    std::function<std::unique_ptr<INetMessage>()> make;
    const char* hex;
};

template <class M>
std::function<std::unique_ptr<INetMessage>()> Make(std::function<void(M&)> fill = {}) {
    // The filler is captured by copy, because the returned function outlives this call. Every run
    // builds a new message, so cases share no state.
    return [fill] {
        auto message = std::make_unique<M>();
        // Without a filler the message keeps its defaults; calling an empty std::function would
        // throw.
        if (fill) fill(*message);
        return message;
    };
}

// Built on the first call and shared by several tests. The coverage test expects at least one
// entry for each kind MessageSet knows.
const std::vector<GoldenCase>& GoldenCases() {
    static const std::vector<GoldenCase> cases = {
        {"chat", Make<ChatMessage>([](auto& m) { m.slot = 2; m.text = "hi"; }), "01 02 02000000 6869"},
        {"empty chat", Make<ChatMessage>([](auto& m) { m.slot = 255; }), "01 ff 00000000"},
        {"unicode chat", Make<ChatMessage>([](auto& m) { m.text = "\xc3\xa9"; }), "01 00 02000000 c3a9"},
        {"short profile", Make<ProfileMessage>([](auto& m) { m.slot = 1; m.profile = {0x10, 0, 0, 0, 6, 2}; }),
         "02 01 06000000 10000000 06 02"},
        {"connect", Make<ConnectMessage>([](auto& m) {
             // The tick rate takes two bytes (30 is 1e00), each slot four and the mode one.
             m.tickRate = 30; m.yourSlot = 1; m.hostSlot = 0; m.gameMode = StrikeCore::GameMode::Practice; }),
         "03 1e00 01000000 00000000 01"},
        {"connect without mode", Make<ConnectMessage>([](auto& m) { m.gameMode = StrikeCore::GameMode::None; }),
         "03 0000 00000000 00000000 ff"},
        {"peer disconnect", Make<PeerDisconnectMessage>([](auto& m) { m.slot = 3; }), "04 03"},
        {"scene change", Make<SceneChangeMessage>([](auto& m) { m.scene = NetScene::SongList; }), "05 03"},
        {"disconnect request", Make<DisconnectRequestMessage>(), "06"},
        {"checksum", Make<ChecksumMessage>([](auto& m) { m.songCount = 1234; m.checksum = CountingHash(0, 1); }),
         "07 d2040000 000102030405060708090a0b0c0d0e0f"},
        {"no available songs", Make<AvailableSongsMessage>(), "08 0000"},
        {"one cleared flag", Make<AvailableSongsMessage>([](auto& m) { m.AppendFlag(-1); }), "08 0100 00000000"},
        {"33 flags in two words", Make<AvailableSongsMessage>([](auto& m) {
             // Flags fill 32-bit words from the lowest bit up. Flags 0 and 31 make the first word
             // 80000001, written 01000080; flag 32 starts a second word with the value 1. The
             // count 33 is 2100.
             for (int i = 0; i < 33; ++i) m.AppendFlag(i == 0 || i == 31 || i == 32 ? 1 : -1); }),
         "08 2100 01000080 01000000"},
        {"no client hashes", Make<ClientHashesMessage>(), "09 00"},
        {"one client hash", Make<ClientHashesMessage>([](auto& m) { m.hashes = {CountingHash(0xff, 0)}; }),
         "09 01 ffffffffffffffffffffffffffffffff"},
        {"ready", Make<ReadyStatusMessage>([](auto& m) { m.slot = 2; m.ready = true; }), "0a 02 01"},
        {"game mode", Make<GameModeMessage>([](auto& m) { m.gameMode = StrikeCore::GameMode::Versus; }), "0b 02"},
        {"latency", Make<LatencyMessage>([](auto& m) { m.latencies = {10, 20, -1, 300}; }),
         "0c 0400 0a00 1400 ffff 2c01"},
        {"spectator count", Make<SpectatorCountMessage>([](auto& m) { m.count = 3; }), "0d 03000000"},
        {"song options", Make<INISyncMessage>([](auto& m) {
             // The song length is an eight-byte double: 123.5 is 405ee00000000000, written lowest
             // byte first. The delay is a signed four-byte number, so -50 becomes ceffffff.
             m.eighthNoteHopo = true; m.multiplierNote = 116; m.hopoFrequency = 170; m.songLength = 123.5;
             m.delay = -50; m.videoStartTime = 2000; m.endEvents = false; }),
         "0e 01 74 aa00 0000000000e05e40 ceffffff d0070000 00"},
        {"host migration", Make<HostMigrationMessage>([](auto& m) { m.slot = 2; }), "0f 02000000"},
        {"song request", Make<SongRequestMessage>([](auto& m) { m.songIndex = 7; m.speed = 150; }),
         "11 07000000 9600"},
        {"add song", Make<AddSongMessage>([](auto& m) { m.speed = 100; m.pickerSeat = 1; m.hash = CountingHash(15, -1); }),
         "12 6400 01 0f0e0d0c0b0a09080706050403020100"},
        {"remove all songs", Make<RemoveSongMessage>([](auto& m) { m.clearAll = true; }), "13 01"},
        {"menu movement", Make<MenuMovementMessage>([](auto& m) { m.action = 14; }), "14 0e 00"},
        {"gameplay update", Make<GameplayUpdateMessage>([](auto& m) {
             // The meter is expected as e703, which is 999: 0.9999 in thousandths is cut off, not
             // rounded up to 1000. A whammy position of 1.0 fills its single byte as ff.
             m.playerSeat = 1; m.score = 123456; m.combo = 50; m.starPowerMeter = 0.9999f; m.whammyPosition = 1.0f; }),
         "15 01 40e20100 32000000 e703 ff"},
        {"song start", Make<GameplayUpdateMessage>([](auto& m) { m.playerSeat = GameplayUpdateMessage::songStartSeat; }),
         "15 05 00000000 00000000 0000 00"},
        {"stats without sections", Make<StatsMessage>([](auto& m) {
             CountingStats(m.stats, 1, 1); }),
         "1600010000000200000003000000040000000500000006000000070000000800000009000000"
         "0a0000000b0000000c0000000d0000000e0000000f000000100000001100000012000000130000001400000000000000"},
        {"stats with three sections", Make<StatsMessage>([](auto& m) {
             // The section count, 3, follows the counters. Within a section the second initialiser
             // goes out first: {10, 5} is written as 5 and then 10. The section of two zeros is
             // kept, so positions do not shift.
             m.slot = 3;
             CountingStats(m.stats, 100, 100);
             m.stats.sectionNotesInfo = {{10, 5}, {0, 0}, {7, 7}}; }),
         "160364000000c80000002c01000090010000f401000058020000bc0200002003000084030000e80300004c040000b00400"
         "001405000078050000dc05000040060000a4060000080700006c070000d007000003000000050000000a0000000000000000"
         "0000000700000007000000"},
        {"next song", Make<NextSongMessage>(), "17"},
        {"solo running", Make<SoloMessage>([](auto& m) { m.slot = 1; m.percent = 50; }), "18 01 32 00"},
        {"solo finished", Make<SoloMessage>([](auto& m) {
             // The three result fields are on the wire only when finished is set. The running solo
             // above ends right after its 00 flag. The end time is a four-byte float: 12.5 is
             // 41480000, written 00004841.
             m.percent = 100; m.finished = true; m.notesHit = 40; m.notesTotal = 42; m.endTime = 12.5f; }),
         "18 00 64 01 28000000 2a000000 00004841"},
        {"first miss", Make<FirstMissMessage>([](auto& m) { m.slot = 2; }), "1a 02"},
        {"end set list", Make<EndSetlistMessage>(), "1b"},
    };
    return cases;
}

// Passing through bytes drops the grouping spaces, so expected and actual text have the same form.
std::string Normalised(const char* hex) { return ToHex(FromHex(hex)); }

// Reads framed bytes into a fresh object of their kind.
INetMessage& ReadFramed(zvnettest::MessageSet& set, std::span<const std::uint8_t> bytes) {
    // The kind must be one that MessageSet holds an object for, as the pointer is used unchecked.
    // The result refers into the set, so the set must outlive it.
    PacketReader reader(bytes);
    INetMessage* message = set.ForKind(reader.ReadByte());
    message->Deserialize(reader);
    // A reader that stops early would leave bytes behind without throwing; this check makes that
    // fail.
    EXPECT_TRUE(reader.AtEnd());
    return *message;
}

TEST(MessageWireTest, EveryKindWritesItsGoldenBytes) {
    for (const auto& golden : GoldenCases())
        EXPECT_EQ(ToHex(zvnettest::Framed(*golden.make())), Normalised(golden.hex)) << golden.name;
}

TEST(MessageWireTest, EveryKindReadsItsGoldenBytesBackUnchanged) {
    for (const auto& golden : GoldenCases()) {
        // A new set per case, so a field the reader forgets shows up as a default and not as a
        // value left by an earlier case.
        zvnettest::MessageSet set;
        const auto bytes = FromHex(golden.hex);
        INetMessage& read = ReadFramed(set, bytes);
        // A received flag message is read through its cursor, not sent on; its flags are checked below.
        if (read.MessageType() == MessageKind::AvailableSongs) continue;
        // Writing the message again compares all its fields at once, without a separate check for
        // each class.
        EXPECT_EQ(ToHex(zvnettest::Framed(read)), ToHex(bytes)) << golden.name;
    }
}

TEST(MessageWireTest, EveryKindWithAGoldenCase) {
    std::set<std::uint8_t> covered;
    for (const auto& golden : GoldenCases()) covered.insert(FromHex(golden.hex)[0]);
    zvnettest::MessageSet set;
    // 27 is the last entry of MessageSet::ForKind. A higher kind added there is not checked until
    // this bound grows with it. Reserved kinds return nullptr and need no golden case.
    for (std::uint8_t kind = 1; kind <= 27; ++kind) {
        if (set.ForKind(kind) != nullptr) {
            EXPECT_TRUE(covered.contains(kind)) << MessageKindName(kind);
        }
    }
}

TEST(MessageWireTest, FlagsReadBackInTheOrderTheyWereAppended) {
    AvailableSongsMessage sent;
    // 6400 flags fill exactly 200 words, the most a message takes, so the next append must throw.
    // The pattern repeats every 3 flags and does not line up with 32-bit words, so neighbouring
    // words differ and a swap would be noticed.
    for (int i = 0; i < 6400; ++i) sent.AppendFlag(i % 3 == 0 ? 1 : -1);
    EXPECT_THROW(sent.AppendFlag(1), std::length_error);
    zvnettest::MessageSet set;
    const auto bytes = zvnettest::Framed(sent);
    // One kind byte, two count bytes and 200 words of four bytes: 803 in all.
    EXPECT_EQ(bytes.size(), 1u + 2 + 200 * 4);
    auto& received = static_cast<AvailableSongsMessage&>(ReadFramed(set, bytes));
    // Reading goes through a cursor: rewind, take the count, then take the flags one by one.
    received.Rewind();
    ASSERT_EQ(received.ReadCount(), 6400);
    for (int i = 0; i < 6400; ++i) ASSERT_EQ(received.ReadNextFlag(), i % 3 == 0) << i;
    EXPECT_FALSE(received.ReadNextFlag());  // past the last word: no read beyond it
}

TEST(MessageWireTest, GameplayUpdateChangesOnScoreMeterAndComboButNotWhammy) {
    GameplayUpdateMessage update;
    EXPECT_FALSE(update.HasChanged());
    update.score = 10;
    EXPECT_TRUE(update.HasChanged());
    // Asking again without an edit gives false: HasChanged itself remembers the values it has just
    // compared. Each call therefore uses up the change, and a second caller would miss it.
    EXPECT_FALSE(update.HasChanged());
    // A change of whammy alone is not reported.
    update.whammyPosition = 0.5f;
    EXPECT_FALSE(update.HasChanged());
    update.starPowerMeter = 0.25f;
    EXPECT_TRUE(update.HasChanged());
    update.combo = 3;
    EXPECT_TRUE(update.HasChanged());
}

TEST(MessageWireTest, ProfileTravelsWholeOrAsItsShortFormOfTwelveBytes) {
    StrikeCore::BasePlayerProfile sender(1, 4, 2, "zvnet_profile_sender");
    sender.playerName.SetCurrentValue("Ann");
    sender.leftyFlip.SetCurrentValue(1);
    sender.instrument = StrikeCore::Instrument::Drums;
    sender.difficulty = StrikeCore::Difficulty::Hard;
    StrikeCore::BasePlayerProfile receiver(2, 4, 2, "zvnet_profile_receiver");
    // Set to 1 so that the 0 expected after the read proves the field was overwritten.
    receiver.displayName.SetCurrentValue(1);

    ProfileMessage full;
    full.WriteProfile(sender);
    zvnettest::MessageSet set;
    auto& fullRead = static_cast<ProfileMessage&>(ReadFramed(set, zvnettest::Framed(full)));
    // The length tells the two forms apart, so a full profile has to be longer than the short
    // form's fixed size.
    EXPECT_GT(zvnettest::Framed(full).size(), ProfileMessage::shortFormMessageLength);
    EXPECT_FALSE(fullRead.isShortForm);
    fullRead.ReadProfile(receiver, true);
    EXPECT_EQ(receiver.playerName.CurrentValue(), "Ann");
    EXPECT_EQ(receiver.instrument, StrikeCore::Instrument::Drums);
    EXPECT_EQ(receiver.displayName.CurrentValue(), 0);
    // The sender had this at 1, yet the receiver's stays 0: the setting is not taken over by this
    // read.
    EXPECT_EQ(receiver.leftyFlip.CurrentValue(), 0);

    // Changed after the full read, so the Bass expected below can only come from the short form.
    sender.instrument = StrikeCore::Instrument::Bass;
    ProfileMessage choices;
    choices.WriteProfileChoices(sender);
    const auto bytes = zvnettest::Framed(choices);
    // Twelve bytes: one for the kind, one for the slot, four for the block length and six for the
    // block.
    EXPECT_EQ(bytes.size(), ProfileMessage::shortFormMessageLength);
    // The set holds a single ProfileMessage, so this reads over the object behind fullRead.
    // isShortForm must therefore go from false to true and not keep its earlier value.
    auto& shortRead = static_cast<ProfileMessage&>(ReadFramed(set, bytes));
    EXPECT_TRUE(shortRead.isShortForm);
    shortRead.ReadProfileChoices(receiver);
    EXPECT_EQ(receiver.instrument, StrikeCore::Instrument::Bass);
    EXPECT_EQ(receiver.difficulty, StrikeCore::Difficulty::Hard);
}

TEST(MessageWireTest, ProfileChoicesOutsideTheirEnumerationsOrTooShortChangeNothing) {
    StrikeCore::BasePlayerProfile receiver(3, 4, 2, "zvnet_profile_hostile");
    // The first two blocks are shorter than the six bytes needed. The others have the full length
    // but one bad value each: 127 or 0x80 at index 4, then 4 or 0xff at index 5.
    const std::vector<std::vector<std::uint8_t>> blocks = {
        {}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 127, 0}, {0, 0, 0, 0, 0x80, 0}, {0, 0, 0, 0, 0, 4}, {0, 0, 0, 0, 0, 0xff}};
    for (const auto& block : blocks) {
        ProfileMessage message;
        message.profile = block;
        EXPECT_THROW(message.ReadProfileChoices(receiver), BinaryFormatError) << ToHex(block);
        EXPECT_THROW(message.ReadProfile(receiver, false), BinaryFormatError) << ToHex(block);
        // One receiver serves all blocks and must keep its starting values. A bad last byte must
        // not let the byte before it through, so both have to be checked before either is stored.
        EXPECT_EQ(receiver.instrument, StrikeCore::Instrument::Guitar);
        EXPECT_EQ(receiver.difficulty, StrikeCore::Difficulty::Expert);
    }
}

TEST(MessageWireTest, ConnectionRequestAndRejectionBytes) {
    // The flag after version and password decides what follows: a spectator (01) sends the name, a
    // player (00) the profile block. An empty password still takes its four length bytes.
    ConnectionRequestData spectator{"1.0", "", true, "Ann", {}};
    PacketWriter writer;
    spectator.Write(writer);
    EXPECT_EQ(ToHex(writer.Bytes()), Normalised("03000000 312e30 00000000 01 03000000 416e6e"));

    ConnectionRequestData player{"1.0", "pw", false, "", {1, 2, 3}};
    PacketWriter playerWriter;
    player.Write(playerWriter);
    EXPECT_EQ(ToHex(playerWriter.Bytes()), Normalised("03000000 312e30 02000000 7077 00 03000000 010203"));

    PacketReader reader(playerWriter.Bytes());
    ConnectionRequestData read;
    // The two parts must be read in this order from one reader, since the identity starts where
    // the header ended.
    ASSERT_TRUE(read.TryReadHeader(reader));
    ASSERT_TRUE(read.TryReadIdentity(reader));
    EXPECT_EQ(read.version, "1.0");
    EXPECT_EQ(read.password, "pw");
    EXPECT_EQ(read.profile, player.profile);

    EXPECT_EQ(ToHex(RejectionData(ConnectRejectReason::WrongPassword)), "06");
    EXPECT_EQ(ReadRejectReason(std::vector<std::uint8_t>{4}), ConnectRejectReason::WrongVersion);
    // An empty answer is not an error; it reads as no reason given.
    EXPECT_EQ(ReadRejectReason({}), ConnectRejectReason::None);
}

TEST(MessageWireTest, ConnectionRequestReadsFailSoftlyPartByPart) {
    ConnectionRequestData player{"1.0", "pw", false, "", {1, 2, 3}};
    PacketWriter writer;
    player.Write(writer);
    const auto bytes = writer.Bytes();
    // Version (4 + 3), password (4 + 2) and the spectator flag make 14 bytes. The whole request
    // has 21, with the profile block as the remaining 4 + 3.
    const std::size_t headerLength = 4 + 3 + 4 + 2 + 1;
    // Stops before the full length, so the identity is cut each time. At 13 bytes the header
    // already fails; from 14 to 20 it succeeds and only the identity fails. Both report this by
    // returning false.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        PacketReader reader(bytes.first(length));
        ConnectionRequestData read;
        const bool header = read.TryReadHeader(reader);
        EXPECT_EQ(header, length >= headerLength) << length;
        if (header) {
            EXPECT_FALSE(read.TryReadIdentity(reader)) << length;
        }
    }
}

TEST(MessageWireTest, DiscoveryRequestAndAnswerBytes) {
    PacketWriter request;
    // The key is sent as a string with a four-byte length (18 is 24 bytes) and starts with the
    // version, so different versions give different keys.
    request.WriteString(DiscoveryKey("1.0"));
    EXPECT_EQ(ToHex(request.Bytes()), "18000000312e30207a616e76656c206c616e20646973636f76657279");

    DiscoveryAnswer answer;
    answer.serverId = CountingHash(0, 1).checksum;
    answer.serverName = "Srv";
    answer.hasPassword = true;
    answer.playerCount = 2;
    answer.maxPlayers = 4;
    answer.spectatorCount = 1;
    answer.maxSpectators = 4;
    answer.gameMode = StrikeCore::GameMode::Quickplay;
    answer.acceptingNewPeers = true;
    PacketWriter writer;
    answer.Write(writer);
    // Player counts take one byte each and spectator counts two, hence 02 04 against 0100 0400.
    // The id carries its own length, 10 in hex for 16 bytes.
    const char* golden = "10000000 000102030405060708090a0b0c0d0e0f 03000000 537276 01 02 04 0100 0400 00 01";
    EXPECT_EQ(ToHex(writer.Bytes()), Normalised(golden));

    const auto bytes = FromHex(golden);
    PacketReader reader(bytes);
    DiscoveryAnswer read;
    read.Read(reader);
    EXPECT_EQ(read.serverName, "Srv");
    EXPECT_EQ(read.serverId, answer.serverId);
    // Unlike the connection request, a cut answer throws instead of returning false, so a caller
    // has to catch it.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        PacketReader shortReader(std::span<const std::uint8_t>(bytes).first(length));
        EXPECT_THROW(read.Read(shortReader), BinaryFormatError) << length;
    }
    // The id says 15 bytes and really has 15, so nothing runs short: it must be refused for not
    // being 16 long.
    const auto wrongId = FromHex("0f000000 000102030405060708090a0b0c0d0e 03000000 537276 01 02 04 0100 0400 00 01");
    PacketReader wrongIdReader(wrongId);
    EXPECT_THROW(read.Read(wrongIdReader), BinaryFormatError);
}

// Every truncation of every message is refused whole, and the object keeps the message it read last.
TEST(MalformedMessageTest, EveryTruncationOfEveryKindIsRefused) {
    for (const auto& golden : GoldenCases()) {
        const auto bytes = FromHex(golden.hex);
        // Starts at 1 because the kind byte is needed to find the object. Messages that are only a
        // kind byte have no shorter form to test and skip the loop.
        for (std::size_t length = 1; length < bytes.size(); ++length) {
            zvnettest::MessageSet set;
            PacketReader reader(std::span<const std::uint8_t>(bytes).first(length));
            INetMessage* message = set.ForKind(reader.ReadByte());
            // The encoded form serves as a snapshot of the object. To match it after the throw,
            // Deserialize must not leave fields half assigned when the data ends early.
            const auto before = zvnettest::Framed(*message);
            EXPECT_THROW(message->Deserialize(reader), BinaryFormatError) << golden.name << " cut at " << length;
            EXPECT_EQ(zvnettest::Framed(*message), before) << golden.name << " cut at " << length;
        }
    }
}

std::string Repeat(const char* hex, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += hex;
    return text;
}

TEST(MalformedMessageTest, HostileCountsAndValuesAreRefused) {
    // 32 hex digits, which make one 16-byte hash.
    const std::string hash(32, 'a');
    // Numbers are little-endian: 0119 is 6401 and 00ca9a3b is 10^9. Several cases supply all the
    // data their count asks for, such as 51 hashes or the 201 words for 6401 flags. There the
    // reader cannot simply run out of bytes, so the limit itself must refuse them.
    const struct {
        const char* name;
        std::string hex;
    } cases[] = {
        {"chat count -1", "01 00 ffffffff 6869"},
        {"chat count 2^31-1", "01 00 ffffff7f 6869"},
        {"chat count beyond the rest", "01 00 05000000 6869"},
        {"profile block count -1", "02 00 ffffffff"},
        {"profile block beyond the rest", "02 00 00001000 00"},
        {"connect with an unknown mode", "03 1e00 00000000 00000000 07"},
        {"scene beyond NextSong", "05 07"},
        {"checksum count -1", "07 ffffffff " + hash},
        {"available flags -1", "08 ffff " + Repeat("00000000", 200)},
        {"available flags 6401", "08 0119 " + Repeat("00000000", 201)},
        {"available flags 32767", "08 ff7f " + Repeat("00000000", 1024)},
        {"51 client hashes", "09 33 " + Repeat(hash.c_str(), 51)},
        {"255 client hashes", "09 ff " + Repeat(hash.c_str(), 255)},
        {"game mode 3", "0b 03"},
        {"game mode -2", "0b fe"},
        {"5 latencies", "0c 0500 " + Repeat("0100", 5)},
        {"65535 latencies", "0c ffff " + Repeat("0100", 8)},
        {"spectator count -1", "0d ffffffff"},
        {"song length NaN", "0e 01 74 aa00 000000000000f87f 00000000 00000000 00"},
        {"song length infinite", "0e 01 74 aa00 000000000000f07f 00000000 00000000 00"},
        {"song index -1", "11 ffffffff 6400"},
        {"stats sections -1", "16 00 " + Repeat("00000000", 20) + "ffffffff"},
        {"stats sections 10^9", "16 00 " + Repeat("00000000", 20) + "00ca9a3b" + Repeat("00000000", 16)},
    };
    for (const auto& hostile : cases) {
        zvnettest::MessageSet set;
        const auto bytes = FromHex(hostile.hex);
        PacketReader reader(bytes);
        INetMessage* message = set.ForKind(reader.ReadByte());
        // Stops the test here if a case names a reserved kind, before the pointer is used.
        ASSERT_NE(message, nullptr) << hostile.name;
        EXPECT_THROW(message->Deserialize(reader), BinaryFormatError) << hostile.name;
    }
}

TEST(MalformedMessageTest, FewerLatenciesThanSeatsReadAsZero) {
    zvnettest::MessageSet set;
    // Filled with 9 beforehand, so seats the message does not mention must be reset to 0 and not
    // keep old values. A count of 2 with 10 and 20 gives 10, 20, 0, 0.
    set.latency.latencies = {9, 9, 9, 9};
    auto& read = static_cast<LatencyMessage&>(ReadFramed(set, FromHex("0c 0200 0a00 1400")));
    EXPECT_EQ(read.latencies, (std::array<std::int16_t, 4>{10, 20, 0, 0}));
}

}  // namespace
