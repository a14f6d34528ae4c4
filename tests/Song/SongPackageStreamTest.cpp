/*
 * Checks the byte stream over one mapped region, either an enciphered package entry or a whole
 * plain file. The fixture enciphers a plaintext, surrounds it with filler, maps the file and
 * leaves the block in entry_; tests then create a stream at kPrefix with a region size taken from
 * that block. Reads are compared with the plaintext, so a wrong offset, keystream or length shows
 * as wrong bytes. MapEntry has to run before entry_ is used.
 */
#include "Song/SongPackageStream.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

#include "Song/SongPackageError.h"
#include "tests/Song/SongPackageTestSupport.h"
#include "tools/SongPackageWriter.h"

namespace {

using zanvel::MemoryMappedFile;
using zanvel::SongPackageError;
using zanvel::SongPackageErrorKind;
using zanvel::SongPackageStream;
using zanvel::tools::SongPackageWriter;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint64_t kPrefix = 7;  // the entry does not start at a round offset of the file

class SongPackageStreamTest : public ::testing::Test {
protected:
    // A file holding `kPrefix` filler bytes, the entry block of `plaintext` and `trailing` more.
    std::shared_ptr<const MemoryMappedFile> MapEntry(const Bytes& plaintext, std::size_t trailing = 0,
                                                     std::int32_t stemIndex = 5) {
        // Kept in a member because its size is the region size passed to Create, and because one
        // test patches its header bytes.
        entry_ = SongPackageWriter::EncipherEntry(stemIndex, plaintext);
        Bytes file(kPrefix, 0xEE);
        file.insert(file.end(), entry_.begin(), entry_.end());
        file.insert(file.end(), trailing, 0xDD);
        return MapBytes(file);
    }
    std::shared_ptr<const MemoryMappedFile> MapBytes(const Bytes& file) {
        // A new name each time, so a mapping made earlier keeps its own file.
        const auto path = dir_ / ("file" + std::to_string(files_++));
        songtest::WriteFile(path, file);
        return MemoryMappedFile::Open(path);
    }
    static Bytes ReadAt(SongPackageStream& stream, std::int64_t position, std::int64_t count) {
        EXPECT_TRUE(stream.Seek(position));
        Bytes out(static_cast<std::size_t>(count), 0);
        // Cut to the count actually read, so a short read shows in the size of the result: 20
        // bytes asked for at 90 of 100 come back as 10.
        out.resize(static_cast<std::size_t>(stream.Read(out.data(), count)));
        return out;
    }

    testsupport::TempDir dir_{"stream"};
    Bytes entry_;
    int files_ = 0;
};

Bytes RandomBytes(std::size_t count, unsigned seed) {
    // A fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

TEST_F(SongPackageStreamTest, ReadsAnyRangeOfAnEncipheredEntryWithoutWhatComesBefore) {
    const Bytes plain = RandomBytes(100, 1);
    const auto mapping = MapEntry(plain);
    // The region is 132 bytes, a 32-byte header and 100 of ciphertext, yet the length reported is
    // that of the plaintext.
    auto stream = SongPackageStream::Create(mapping, kPrefix, entry_.size(), true);
    EXPECT_EQ(stream->Length(), 100);
    EXPECT_EQ(stream->StemIndex(), 5);
    struct Case {
        std::int64_t position, count, expected;
    };
    const Case cases[] = {
        {0, 100, 100},  // all of it from the IV on
        {16, 16, 16},   // block 1 alone: its keystream comes from ciphertext block 0
        {12, 10, 10},   // crosses from block 0 into block 1
        {15, 2, 2},
        {47, 33, 33},   // ends on the last, partial block
        {90, 20, 10},   // cut at the end
        {99, 1, 1},
        {100, 5, 0},    // at the end
    };
    for (const auto& c : cases) {
        const Bytes got = ReadAt(*stream, c.position, c.count);
        const Bytes want(plain.begin() + c.position, plain.begin() + c.position + c.expected);
        EXPECT_EQ(got, want) << "read " << c.count << " at " << c.position;
        // The position moves by what was delivered, not by what was asked: the read of 20 at 90
        // ends at 100.
        EXPECT_EQ(stream->Tell(), c.position + c.expected);
    }
    // Small sequential reads give the same bytes as one large read.
    ASSERT_TRUE(stream->Seek(0));
    Bytes pieces;
    // The first five reads take 63 bytes, stopping both on and inside 16-byte blocks; the last
    // asks for 50 and gets the remaining 37.
    for (std::int64_t n : {3, 13, 16, 1, 30, 50}) {
        Bytes piece(static_cast<std::size_t>(n));
        piece.resize(static_cast<std::size_t>(stream->Read(piece.data(), n)));
        pieces.insert(pieces.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(pieces, plain);
}

TEST_F(SongPackageStreamTest, SeeksInsideTheLengthOnly) {
    const auto mapping = MapEntry(RandomBytes(40, 2));
    auto stream = SongPackageStream::Create(mapping, kPrefix, entry_.size(), true);
    // The end itself is a valid position, where a read gives 0 bytes; one past it is refused.
    EXPECT_TRUE(stream->Seek(40));
    std::uint8_t byte = 0;
    EXPECT_EQ(stream->Read(&byte, 1), 0);
    EXPECT_FALSE(stream->Seek(41));
    EXPECT_FALSE(stream->Seek(-1));
    // The two refused seeks left the position where it was.
    EXPECT_EQ(stream->Tell(), 40);
}

TEST_F(SongPackageStreamTest, AnEmptyEntryEndsAtOnce) {
    // No plaintext leaves a block that is only its header.
    const auto mapping = MapEntry({});
    auto stream = SongPackageStream::Create(mapping, kPrefix, entry_.size(), true);
    std::uint8_t byte = 0;
    EXPECT_EQ(stream->Length(), 0);
    EXPECT_EQ(stream->Read(&byte, 1), 0);
}

TEST_F(SongPackageStreamTest, IgnoresBit63OfTheLengthAndTheHighHalfOfTheStemSlot) {
    const Bytes plain = RandomBytes(50, 3);
    // Called only to fill entry_; the file it maps is not used, as the patched block goes into a
    // new one below.
    MapEntry(plain, 0, 9);
    Bytes file(kPrefix, 0);
    // Values are little-endian, so byte 4 of the slot is bit 32, in the half that is ignored.
    entry_[4] = 0x01;         // stem slot 0x0000000100000009
    // The length starts at byte 24, and its eighth byte holds bit 63.
    entry_[24 + 7] |= 0x80;   // length with bit 63 set
    file.insert(file.end(), entry_.begin(), entry_.end());
    auto stream = SongPackageStream::Create(MapBytes(file), kPrefix, entry_.size(), true);
    EXPECT_EQ(stream->StemIndex(), 9);
    EXPECT_EQ(stream->Length(), 50);
    EXPECT_EQ(ReadAt(*stream, 0, 50), plain);
}

TEST_F(SongPackageStreamTest, RegionsTooSmallForTheirHeaderOrLengthAreRefused) {
    const auto mapping = MapEntry(RandomBytes(20, 4), 10);
    // With the 7 bytes before and the 10 after, the file has 69 bytes. A region of 62 ends exactly
    // there, and 63 is one too many.
    const std::uint64_t exact = entry_.size();  // 32 + 20
    struct Case {
        std::uint64_t size;
        std::optional<SongPackageErrorKind> error;
    };
    const Case cases[] = {
        {31, SongPackageErrorKind::SizeTooSmall},     // no room for the header
        {exact - 1, SongPackageErrorKind::SizeTooSmall},  // no room for the stated length
        {exact, std::nullopt},
        {exact + 10, std::nullopt},                    // excess is ignored
        {exact + 11, SongPackageErrorKind::Damaged},   // past the end of the file
    };
    for (const auto& c : cases) {
        if (!c.error) {
            EXPECT_EQ(SongPackageStream::Create(mapping, kPrefix, c.size, true)->Length(), 20) << c.size;
            continue;
        }
        try {
            SongPackageStream::Create(mapping, kPrefix, c.size, true);
            // Reached only when Create did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "size " << c.size << " was accepted";
        } catch (const SongPackageError& error) {
            EXPECT_EQ(error.Kind(), *c.error) << c.size << ": " << error.what();
        }
    }
}

TEST_F(SongPackageStreamTest, OpensWholePlainFilesAndGivesNullForWhatCannotBeMapped) {
    const Bytes bytes = RandomBytes(1000, 5);
    songtest::WriteFile(dir_ / "stem.ogg", bytes);
    songtest::WriteFile(dir_ / "empty.ogg", {});
    auto stream = SongPackageStream::OpenFile(dir_ / "stem.ogg");
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->IsEnciphered());
    // Asking for twice the file's size gives the whole file and no more.
    EXPECT_EQ(ReadAt(*stream, 0, 2000), bytes);
    EXPECT_EQ(ReadAt(*stream, 998, 10), Bytes(bytes.end() - 2, bytes.end()));
    EXPECT_THROW(stream->StemIndex(), std::logic_error);  // plain files feed no slot of their own
    EXPECT_THROW(stream->Handle(), std::logic_error);

    // A missing file, an empty file and a directory give null rather than an exception, so callers
    // have to test the pointer.
    EXPECT_EQ(SongPackageStream::OpenFile(dir_ / "missing.ogg"), nullptr);
    EXPECT_EQ(SongPackageStream::OpenFile(dir_ / "empty.ogg"), nullptr);
    EXPECT_EQ(SongPackageStream::OpenFile(dir_.path()), nullptr);
}

}  // namespace
