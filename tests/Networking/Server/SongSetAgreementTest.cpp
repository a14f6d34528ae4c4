// The server finds the songs every peer has: each peer learns, in its own list order, which of its
// songs are shared; lists come from the peer or from the disk cache, which takes only true lists.
#include <gtest/gtest.h>

#include <fstream>

#include "StrikeCore/BinaryWriter.h"
#include "tests/Networking/Server/ServerHarness.h"

namespace {

using namespace servertest;

std::vector<bool> Bits(std::initializer_list<int> flags) {
    std::vector<bool> bits;
    for (int flag : flags) bits.push_back(flag == 1);
    return bits;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> CacheFile(const std::vector<SongHash>& hashes) {
    StrikeCore::BinaryWriter writer;
    writer.WriteInt32(static_cast<std::int32_t>(hashes.size()));
    for (const auto& hash : hashes) writer.WriteBytes(hash.checksum);
    return writer.Take();
}

TEST(SongSetAgreement, HostABCDAndPeerBDShareBAndD) {
    ServerFixture fixture;
    RawPeer& host = fixture.JoinPlayer();
    RawPeer& peer = fixture.JoinPlayer();
    fixture.ShareSongs(host, Songs("ABCD"));
    fixture.ShareSongs(peer, Songs("BD"));
    ASSERT_TRUE(fixture.PumpUntil([&] { return ServerFixture::Flags(host).size() == 4 && ServerFixture::Flags(peer).size() == 2; }));
    fixture.Settle();
    EXPECT_EQ(fixture.server.Validator().Record(0)->Results(), (std::vector<std::int8_t>{-1, 1, -1, 1}));
    EXPECT_EQ(fixture.server.Validator().Record(1)->Results(), (std::vector<std::int8_t>{1, 1}));
    EXPECT_EQ(fixture.server.Validator().SharedCount(), 2);
    EXPECT_EQ(ServerFixture::Flags(host), Bits({0, 1, 0, 1}));
    EXPECT_EQ(ServerFixture::Flags(peer), Bits({1, 1}));
    const auto notices = peer.Notices();
    ASSERT_GE(notices.size(), 2u);
    EXPECT_EQ(notices[notices.size() - 2], "servervalidationcomplete");
    EXPECT_EQ(notices.back(), "%2%");

    // A song request is judged by these results: only shared songs can be added.
    ASSERT_TRUE(fixture.server.ChangeScene(NetScene::SongList));
    SongRequestMessage request;
    request.songIndex = 0;  // A: not shared
    host.Send(request);
    request.songIndex = 3;  // D
    host.Send(request);
    ASSERT_TRUE(fixture.PumpUntil([&] { return peer.Count<AddSongMessage>() == 1; }));
    fixture.Settle();
    EXPECT_EQ(peer.Count<AddSongMessage>(), 1u);
    EXPECT_EQ(peer.All<AddSongMessage>().back().hash, Song('D'));
}

TEST(SongSetAgreement, AHostAloneSharesEverySongAndMoreThan6400FlagsTakeTwoMessages) {
    ServerFixture fixture;
    RawPeer& host = fixture.JoinPlayer();
    // From the cache the whole list is there at once, so every result is decided in one step.
    const auto songs = NumberedSongs(6401);
    WriteFile(fixture.Dir() / "hashcache" / ServerFixture::Announcement(songs).checksum.ToString(), CacheFile(songs));
    host.Send(ServerFixture::Announcement(songs));
    ASSERT_TRUE(fixture.PumpUntil([&] { return host.Count<AvailableSongsMessage>() == 2; }));
    const auto messages = host.All<AvailableSongsMessage>();
    EXPECT_EQ(messages[0].ReadCount(), 6400);
    EXPECT_EQ(messages[1].ReadCount(), 1);
    const auto flags = ServerFixture::Flags(host);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 6401);
    EXPECT_EQ(host.Notices().back(), "%6401%");
}

TEST(SongSetAgreement, WhenAPeerLeavesOrASpectatorJoinsTheComparisonRestartsAfterTheCountArrives) {
    ServerFixture fixture;
    RawPeer& host = fixture.JoinPlayer();
    RawPeer& leaver = fixture.JoinPlayer();
    fixture.ShareSongs(host, Songs("ABC"));
    fixture.ShareSongs(leaver, Songs("B"));
    ASSERT_TRUE(fixture.PumpUntil([&] { return ServerFixture::Flags(host).size() == 3; }));
    EXPECT_EQ(ServerFixture::Flags(host), Bits({0, 1, 0}));

    host.Forget();
    leaver.Disconnect();
    ASSERT_TRUE(fixture.PumpUntil([&] { return ServerFixture::Flags(host).size() == 3; }));
    EXPECT_EQ(ServerFixture::Flags(host), Bits({1, 1, 1}));  // from the first song again, host alone
    EXPECT_EQ(host.Notices().front(), "servercomparingsongs");

    // A spectator's list restarts the comparison too; the spectator count reaches every peer
    // before the flags that start again from the first song, so a client knows to start over.
    host.Forget();
    RawPeer& watcher = fixture.JoinSpectator();
    fixture.ShareSongs(watcher, Songs("AC"));
    ASSERT_TRUE(fixture.PumpUntil([&] { return ServerFixture::Flags(host).size() == 3; }));
    EXPECT_EQ(ServerFixture::Flags(host), Bits({1, 0, 1}));
    const auto kinds = host.Kinds();
    const auto count = std::find(kinds.begin(), kinds.end(), MessageKind::SpectatorCount);
    const auto flags = std::find(kinds.begin(), kinds.end(), MessageKind::AvailableSongs);
    EXPECT_LT(count, flags);
}

TEST(SongSetAgreement, TheCacheSparesAReturningPeerItsUploadButAForgedFileIsNotUsed) {
    ServerFixture fixture;
    RawPeer& host = fixture.JoinPlayer();
    const auto good = Songs("ACE");
    const auto forgedFor = Songs("BDF");
    WriteFile(fixture.Dir() / "hashcache" / ServerFixture::Announcement(good).checksum.ToString(), CacheFile(good));
    // The file under the checksum of BDF holds another list of the same size.
    WriteFile(fixture.Dir() / "hashcache" / ServerFixture::Announcement(forgedFor).checksum.ToString(),
              CacheFile(Songs("XYZ")));

    host.Send(ServerFixture::Announcement(good));
    ASSERT_TRUE(fixture.PumpUntil([&] { return ServerFixture::Flags(host).size() == 3; }));
    EXPECT_EQ(host.Count<ChecksumMessage>(), 0u);  // nothing asked: the list came from the cache

    RawPeer& other = fixture.JoinPlayer();
    other.Send(ServerFixture::Announcement(forgedFor));
    ASSERT_TRUE(fixture.PumpUntil([&] { return other.Count<ChecksumMessage>() == 1; }));  // asked for its list
    EXPECT_FALSE(fixture.server.Validator().Record(1)->IsComplete());
    fixture.ShareSongs(other, forgedFor);
    EXPECT_EQ(fixture.server.Validator().Record(1)->Hashes(), forgedFor);
}

TEST(SongSetAgreement, ListsThatAreOutOfBoundsOrComeUnannouncedChangeNothing) {
    ServerFixture fixture;
    RawPeer& host = fixture.JoinPlayer();
    ClientHashesMessage early;
    early.hashes = Songs("AB");
    host.Send(early, DeliveryMethod::ReliableOrdered, 1);  // before any announcement
    ChecksumMessage huge;
    huge.songCount = PeerChecksum::maxSongs + 1;
    host.Send(huge);
    fixture.Settle();
    EXPECT_EQ(fixture.server.Validator().Record(0), nullptr);
    EXPECT_EQ(host.Count<ChecksumMessage>(), 0u);

    fixture.ShareSongs(host, Songs("AB"));
    host.Send(early, DeliveryMethod::ReliableOrdered, 1);  // more than announced
    fixture.Settle();
    EXPECT_EQ(fixture.server.Validator().Record(0)->Hashes(), Songs("AB"));
}

}  // namespace
