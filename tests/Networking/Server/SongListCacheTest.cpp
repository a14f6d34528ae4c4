// A peer's song list on the server: chunks and their bounds, the disk cache that spares a returning
// peer from sending its list again (and never takes a list that does not match its checksum), and
// the results streamed back in list order.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Networking/Server/HashDiskCache.h"
#include "Networking/Server/PeerChecksum.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/Digest.h"
#include "StrikeCore/TextFile.h"
#include "tests/Networking/Core/LogLines.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace ZVNet;
using StrikeCore::SongHash;
using zvnettest::LogLines;

std::vector<SongHash> Hashes(int count, std::uint8_t salt = 0) {
    std::vector<SongHash> hashes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        hashes[static_cast<std::size_t>(i)].checksum[0] = static_cast<std::uint8_t>(i >> 8);
        hashes[static_cast<std::size_t>(i)].checksum[1] = static_cast<std::uint8_t>(i);
        hashes[static_cast<std::size_t>(i)].checksum[15] = salt;
    }
    return hashes;
}

// The announcement a peer with this list makes.
ChecksumMessage Announce(const std::vector<SongHash>& hashes, std::int32_t count = -1) {
    StrikeCore::Digest md5 = StrikeCore::Digest::Md5();
    for (const auto& hash : hashes) md5.Update(hash.checksum);
    ChecksumMessage message;
    message.songCount = count < 0 ? static_cast<std::int32_t>(hashes.size()) : count;
    message.checksum.SetData(md5.Final());
    return message;
}

std::vector<std::uint8_t> CacheFile(const std::vector<SongHash>& hashes, std::int32_t count) {
    StrikeCore::BinaryWriter writer;
    writer.WriteInt32(count);
    for (const auto& hash : hashes) writer.WriteBytes(hash.checksum);
    return writer.Take();
}

void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(SongListCache, AListComesInChunksAndIsCachedOnlyWhenItMatchesItsChecksum) {
    LogLines::Instance();
    testsupport::TempDir dir("hashcache");
    HashDiskCache cache(dir / "cache");
    ASSERT_TRUE(cache.Enabled());
    const auto list = Hashes(120);
    const ChecksumMessage announced = Announce(list);

    PeerChecksum peer(announced, 2, cache);
    EXPECT_FALSE(peer.IsComplete());
    peer.AddHashes(std::span(list).first(50));
    peer.AddHashes(std::span(list).subspan(50, 50));
    peer.AddHashes(Hashes(21));  // one more than is left
    EXPECT_EQ(LogLines::Instance().Count("Peer sent too many hashes!"), 1);
    EXPECT_EQ(peer.Received(), 100);
    peer.AddHashes(std::span(list).subspan(100));
    ASSERT_TRUE(peer.IsComplete());
    EXPECT_EQ(peer.Hashes(), list);
    const std::string stored = StrikeCore::TextFile::ReadAllBytes(dir.path() / "cache" / announced.checksum.ToString());
    EXPECT_EQ(std::vector<std::uint8_t>(stored.begin(), stored.end()), CacheFile(list, 120));

    // The same peer comes back: its list is complete from the start.
    EXPECT_TRUE(PeerChecksum(announced, 0, cache).IsComplete());

    // A peer announcing another library's checksum and sending its own list plants nothing.
    const auto other = Hashes(5, 9);
    const ChecksumMessage forged = Announce(Hashes(5, 7));
    PeerChecksum liar(forged, 1, cache);
    liar.AddHashes(other);
    EXPECT_TRUE(liar.IsComplete());
    EXPECT_FALSE(cache.ContainsKey(forged.checksum.ToString()));
}

TEST(SongListCache, ACacheFileIsUsedOnlyWhenItsLengthCountAndContentFit) {
    testsupport::TempDir dir("hashcache");
    HashDiskCache cache(dir.path());
    const auto list = Hashes(10);
    const ChecksumMessage announced = Announce(list);
    const auto file = dir.path() / announced.checksum.ToString();

    Write(file, CacheFile(list, 10));
    EXPECT_TRUE(PeerChecksum(announced, 0, cache).IsComplete());
    EXPECT_FALSE(PeerChecksum(Announce(list, 11), 0, cache).IsComplete());  // announced with another count

    auto longer = CacheFile(list, 10);
    longer.push_back(0);
    Write(file, longer);
    EXPECT_FALSE(PeerChecksum(announced, 0, cache).IsComplete());

    auto changed = CacheFile(list, 10);
    changed.back() ^= 1;  // the right size, but not the list its name promises
    Write(file, changed);
    EXPECT_FALSE(PeerChecksum(announced, 0, cache).IsComplete());
}

TEST(SongListCache, KeysThatAreNoChecksumNameNoFile) {
    testsupport::TempDir dir("hashcache");
    HashDiskCache cache(dir / "cache");
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    for (const std::string key : {"../escape", "0123456789abcdef0123456789ABCDEF", "", "/tmp/x",
                                  "0123456789ABCDEF0123456789ABCDE"}) {
        cache.SetValue(key, bytes);
        EXPECT_FALSE(cache.ContainsKey(key)) << key;
        EXPECT_FALSE(cache.TryGetKey(key)) << key;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir / "cache"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape"));

    // A folder that cannot be made leaves the cache off.
    Write(dir / "file", bytes);
    LogLines::Instance();
    HashDiskCache blocked(dir / "file" / "cache");
    EXPECT_FALSE(blocked.Enabled());
    EXPECT_EQ(LogLines::Instance().CountStarting("Failed to initialize disk HashCache Provider"), 1);
}

TEST(SongListCache, DecidedResultsGoOutInListOrderAtMost6400AMessage) {
    testsupport::TempDir dir("hashcache");
    HashDiskCache cache(dir.path());
    std::vector<std::int32_t> sentSizes;
    std::vector<bool> flags;
    const auto send = [&](const AvailableSongsMessage& message) {
        sentSizes.push_back(message.AppendedCount());
        AvailableSongsMessage copy = message;
        copy.Rewind();  // reading starts from the first flag
        for (std::int32_t i = 0; i < message.AppendedCount(); ++i) flags.push_back(copy.ReadNextFlag());
    };
    AvailableSongsMessage message;

    // Songs 0 and 2 shared, 1 not, 3 undecided: the first three go out, and nothing more until
    // song 3 is decided.
    PeerChecksum few(Announce(Hashes(4)), 0, cache);
    few.matchPosition = 0;
    few.SetResult(1);
    few.matchPosition = 2;
    few.SetResult(1);
    few.FillAvailability(message, send);
    few.FillAvailability(message, send);
    EXPECT_EQ(sentSizes, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));
    few.MarkRemaining();
    few.FillAvailability(message, send);
    EXPECT_EQ(sentSizes, (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(few.Results(), (std::vector<std::int8_t>{1, -1, 1, -1}));

    // 6401 decided results: one message of 6400 flags and one of 1.
    sentSizes.clear();
    flags.clear();
    PeerChecksum many(Announce(Hashes(6401)), 0, cache);
    many.matchPosition = 6400;
    many.SetResult(1);
    many.FillAvailability(message, send);
    EXPECT_EQ(sentSizes, (std::vector<std::int32_t>{6400, 1}));
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
    EXPECT_TRUE(flags.back());
}

}  // namespace
