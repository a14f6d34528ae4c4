/*
 * Exercises whole packages: what the writer tool puts in must come out of SongPackage, and damaged
 * files must fail with a specific error kind. The fixture fills a writer with a complete song,
 * three generated audio stems included. Tests then change the writer's input, its header and body
 * parts, or the finished bytes, save the result and open it. Audio is checked by decoding each
 * entry next to the file it came from, which needs the audio system that SetUp starts and TearDown
 * frees.
 */
#include "Song/SongPackage.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>

#include "Song/HashUtil.h"
#include "StrikeCore/Digest.h"
#include "audio/AudioSystem.h"
#include "tests/Song/SongPackageTestSupport.h"
#include "tools/SongPackageWriter.h"

namespace {

using zanvel::PackageImageKind;
using zanvel::PackageRating;
using zanvel::SongPackage;
using zanvel::SongPackageError;
using zanvel::SongPackageErrorKind;
using zanvel::tools::SongPackageWriter;
using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// One audio file to generate and pack: the slot it feeds, its name in the temporary folder, its
// format and its sample rate.
struct Stem {
    std::int32_t slot;
    const char* file;
    songtest::AudioFormat format;
    int sampleRate;
};
// One stem for each container format. The drums sit at index 2 but in slot 6, so mixing up index
// and slot fails a test.
const Stem kStems[] = {
    {0, "guitar.wav", songtest::AudioFormat::Wav, 44100},
    {1, "bass.ogg", songtest::AudioFormat::OggVorbis, 44100},
    {6, "drums.opus", songtest::AudioFormat::Opus, 48000},
};

class SongPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, and asserted, because the tests decode audio; TearDown frees it after each
        // test.
        ASSERT_TRUE(engine::AudioSystem::Init());
        writer_.metadata.chartName = "notes.chart";
        writer_.metadata.name = "Night Drive";
        writer_.metadata.artist = "The Testers";
        writer_.metadata.album = "Fixtures";
        writer_.metadata.genre = "Synthwave";
        writer_.metadata.charter = "zanvel";
        writer_.metadata.year = "2024";
        writer_.metadata.loadingPhrase = "Hold on tight";
        // The values run from -1 to 10, all different, so a rating read from the wrong place
        // cannot go unnoticed.
        for (int i = 0; i < 12; ++i) writer_.metadata.ratings[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(i - 1);
        writer_.metadata.previewStart = 12500;
        writer_.metadata.iconName = "custom";
        writer_.metadata.playlistTrack = 3;
        // Negative on purpose, to check that the sign survives the round trip.
        writer_.metadata.albumTrack = -7;
        writer_.metadata.songLength = 1500;
        writer_.chart = BytesOf("[Song]\n{\n  Name = \"Night Drive\"\n  Resolution = 192\n}\n");
        // Has to follow the chart assignment, since it hashes those bytes.
        writer_.metadata.checksum.ComputeHash(writer_.chart);
        // The two images differ in filler and in size, 3009 and 5010 bytes, so swapped images or
        // offsets show. They need not be real pictures, as only their raw bytes are compared.
        writer_.albumArt = BytesOf(std::string(3000, 'A') + "album art");
        writer_.background = BytesOf(std::string(5000, 'B') + "background");
        double frequency = 330.0;
        for (const auto& stem : kStems) {
            songtest::WriteTone(dir_ / stem.file, stem.format, stem.sampleRate, 1.2, frequency);
            // Stems sound at 330, 495 and 742.5 Hz, so no two of them decode alike.
            frequency *= 1.5;
            writer_.entries.push_back({stem.slot, songtest::ReadFile(dir_ / stem.file), 0x1234u + static_cast<unsigned>(stem.slot)});
        }
    }
    void TearDown() override { engine::AudioSystem::Free(); }

    std::filesystem::path Save(const Bytes& file, const std::string& name = "song.sng") {
        // Writes the bytes unchecked, which lets tests save damaged files. Without a name of its
        // own, each save replaces the previous song.sng, so a package opened from it should be
        // gone by then.
        songtest::WriteFile(dir_ / name, file);
        return dir_ / name;
    }

    testsupport::TempDir dir_{"package"};
    SongPackageWriter writer_;
};

TEST_F(SongPackageTest, RoundTripsMetadataChartImagesAndAudioEntries) {
    writer_.Write(dir_ / "song.sng");
    SongPackage package(dir_ / "song.sng");

    const auto& m = package.metadata;
    const auto& w = writer_.metadata;
    EXPECT_EQ(package.version, 20210228);
    EXPECT_EQ(std::tie(m.chartName, m.name, m.artist, m.album, m.genre, m.charter, m.year, m.loadingPhrase, m.iconName),
              std::tie(w.chartName, w.name, w.artist, w.album, w.genre, w.charter, w.year, w.loadingPhrase, w.iconName));
    EXPECT_EQ(m.ratings, w.ratings);
    // With the values i - 1 set in SetUp, this is the rating at index 0 and the next one that at
    // index 11, the two ends of the table.
    EXPECT_EQ(m.Rating(PackageRating::Band), -1);
    EXPECT_EQ(m.Rating(PackageRating::SixFretCoop), 10);
    EXPECT_EQ(std::tie(m.previewStart, m.playlistTrack, m.albumTrack, m.songLength),
              std::tie(w.previewStart, w.playlistTrack, w.albumTrack, w.songLength));
    EXPECT_EQ(m.checksum, w.checksum);
    EXPECT_EQ(package.chartBytes, writer_.chart);

    EXPECT_TRUE(package.HasFile(PackageImageKind::ALBUM_ART));
    EXPECT_TRUE(package.HasFile(PackageImageKind::BACKGROUND));
    EXPECT_EQ(package.imageCount, 2);
    // Image bytes come back exactly as packed, without any decoding.
    EXPECT_EQ(package.LoadImageBytes(PackageImageKind::ALBUM_ART), writer_.albumArt);
    EXPECT_EQ(package.LoadImageBytes(PackageImageKind::BACKGROUND), writer_.background);

    // Asserted because the loop below indexes the entries.
    ASSERT_EQ(package.entries.size(), 3u);
    // Each tag is 0x1234 plus the slot, so slot 6 gives 0x123A, in the order the entries were
    // added.
    EXPECT_EQ(package.entryTags, (std::vector<std::uint64_t>{0x1234, 0x1235, 0x123A}));
    for (std::size_t i = 0; i < 3; ++i) {
        auto& entry = *package.entries[i];
        SCOPED_TRACE(kStems[i].file);
        EXPECT_EQ(entry.StemIndex(), kStems[i].slot);
        // The plaintext size, without the header that precedes it in the package.
        EXPECT_EQ(entry.Length(), static_cast<std::int64_t>(writer_.entries[i].bytes.size()));
        const auto fromPackage = songtest::DecodeAll(engine::AudioDecoder::OpenSource(entry, kStems[i].file));
        const auto fromFile = songtest::DecodeAll(engine::AudioDecoder::OpenFile(dir_ / kStems[i].file));
        EXPECT_EQ(fromPackage.sampleRate, kStems[i].sampleRate);
        EXPECT_EQ(fromPackage.channels, 2);
        // 1.2 seconds of stereo at 44100 Hz is 105,840 samples, so this catches an empty or
        // shortened decode that the comparison below could miss.
        EXPECT_GT(fromPackage.samples.size(), 100000u);
        EXPECT_TRUE(fromPackage.samples == fromFile.samples);
    }
}

// A decoder seek turns into byte seeks in the entry. The same seeks are made on the plain file,
// and both must give the same samples.
TEST_F(SongPackageTest, SeeksInsideEncipheredEntriesLandOnTheRightSample) {
    writer_.Write(dir_ / "song.sng");
    SongPackage package(dir_ / "song.sng");
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(kStems[i].file);
        auto inPackage = engine::AudioDecoder::OpenSource(*package.entries[i], kStems[i].file).decoder;
        auto onDisk = engine::AudioDecoder::OpenFile(dir_ / kStems[i].file).decoder;
        // Both decoders are dereferenced from here on.
        ASSERT_TRUE(inPackage && onDisk);
        const std::int64_t frames = onDisk->Frames();
        ASSERT_EQ(inPackage->Frames(), frames);
        // Decoded before the seeks, as a reference from one continuous run.
        const auto whole = songtest::DecodeAt(*onDisk, 0, frames);
        // Forwards, backwards and to places whose bytes start inside an AES block.
        for (const std::int64_t frame : {frames / 2, std::int64_t{1}, std::int64_t{12345}, frames - 300, std::int64_t{4097}, std::int64_t{0}}) {
            // 256 frames fit at every position tried, as the last one starts 300 before the end.
            const auto got = songtest::DecodeAt(*inPackage, frame, 256);
            EXPECT_EQ(got, songtest::DecodeAt(*onDisk, frame, 256)) << "frame " << frame;
            // Only the uncompressed format is also held against the continuous run, because a
            // lossy decoder need not give identical samples after a seek.
            if (kStems[i].format == songtest::AudioFormat::Wav) {
                // Samples are interleaved stereo, hence the factor 2: frame 12345 starts at sample
                // 24690.
                const std::vector<float> expected(whole.begin() + frame * 2, whole.begin() + (frame + 256) * 2);
                EXPECT_EQ(got, expected) << "frame " << frame;
            }
        }
    }
}

// Follows an entry through creating, disposing and creating its stream again. Disposing drops only
// the playback stream, so the entry's data can still be read afterwards.
TEST_F(SongPackageTest, EntriesPlayAgainAfterTheAudioManagerDisposesThem) {
    writer_.Write(dir_ / "song.sng");
    SongPackage package(dir_ / "song.sng");
    auto& entry = *package.entries[1];
    // There is no handle before CreateStream.
    EXPECT_THROW(entry.Handle(), std::logic_error);
    entry.CreateStream();
    const auto first = entry.Handle();
    const auto length = engine::AudioSystem::GetLength(first);
    EXPECT_GT(length, 0);
    entry.CreateStream();  // a second call keeps the stream it has
    EXPECT_EQ(entry.Handle(), first);
    entry.Dispose();
    EXPECT_THROW(entry.Handle(), std::logic_error);
    // The length must match the first stream's, which shows that the new one covers the whole
    // entry again.
    entry.CreateStream();
    EXPECT_EQ(engine::AudioSystem::GetLength(entry.Handle()), length);
    entry.Dispose();
    // The entry has a single read position, which playback may have moved, so it goes back to 0
    // before the decoder reads it.
    ASSERT_TRUE(entry.Seek(0));  // one reader at a time: this one takes over from the start
    EXPECT_TRUE(songtest::DecodeAll(engine::AudioDecoder::OpenSource(entry, "bass")).samples ==
                songtest::DecodeAll(engine::AudioDecoder::OpenFile(dir_ / "bass.ogg")).samples);

    // A plain file stream is released by the same call.
    auto plain = zanvel::SongPackageStream::OpenFile(dir_ / "guitar.wav");
    ASSERT_NE(plain, nullptr);
    plain->CreateStream();
    plain->Dispose();
    // For a plain file, disposing also gives up the data: the length drops to 0, whereas the entry
    // above could be used again.
    EXPECT_EQ(plain->Length(), 0);
}

// Bit 0 of the flags stands for the background and bit 1 for the album art, so both together give
// 3.
TEST_F(SongPackageTest, ImageTablesFollowTheFlags) {
    struct Case {
        const char* name;
        bool albumArt, background;
        std::uint8_t flags;
        std::int32_t imageCount;
    };
    const Case cases[] = {
        {"none", false, false, 0, 0},
        {"background only", false, true, 1, 1},
        {"album art only", true, false, 2, 1},
        {"both", true, true, 3, 2},
    };
    // Copies, because the loop overwrites the writer's images in every pass.
    const auto art = writer_.albumArt, background = writer_.background;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writer_.albumArt = c.albumArt ? art : Bytes{};
        writer_.background = c.background ? background : Bytes{};
        const auto path = Save(writer_.Build(), std::string(c.name) + ".sng");
        SongPackage package(path);
        EXPECT_EQ(package.flags, c.flags);
        EXPECT_EQ(package.imageCount, c.imageCount);
        EXPECT_EQ(package.HasFile(PackageImageKind::ALBUM_ART), c.albumArt);
        EXPECT_EQ(package.HasFile(PackageImageKind::BACKGROUND), c.background);
        // Holds for absent images too: the writer's vector is then empty, and so is the result.
        EXPECT_EQ(package.LoadImageBytes(PackageImageKind::ALBUM_ART), writer_.albumArt);
        EXPECT_EQ(package.LoadImageBytes(PackageImageKind::BACKGROUND), writer_.background);
        // Entries start right after the images, whatever their number.
        EXPECT_EQ(songtest::DecodeAll(engine::AudioDecoder::OpenSource(*package.entries[0], "guitar")).samples,
                  songtest::DecodeAll(engine::AudioDecoder::OpenFile(dir_ / "guitar.wav")).samples);
    }
}

// Only the chart is left in the body, so the entry list must come out empty without disturbing the
// chart.
TEST_F(SongPackageTest, APackageWithoutEntriesOpens) {
    writer_.entries.clear();
    writer_.albumArt.clear();
    writer_.background.clear();
    SongPackage package(Save(writer_.Build()));
    EXPECT_TRUE(package.entries.empty());
    EXPECT_EQ(package.chartBytes, writer_.chart);
}

TEST_F(SongPackageTest, AnotherHeaderVersionGivesAnEmptyPackageWithoutError) {
    auto parts = writer_.BuildParts();
    // One less than the version the writer uses. The version is still reported, but nothing after
    // it is read, so callers have to look at it to tell this from a real package.
    parts.header.version = 20210227;
    SongPackage package(Save(SongPackageWriter::Assemble(parts.header.Encode(), parts.body)));
    EXPECT_EQ(package.version, 20210227);
    EXPECT_TRUE(package.metadata.name.empty());
    EXPECT_TRUE(package.chartBytes.empty());
    EXPECT_TRUE(package.entries.empty());
}

TEST_F(SongPackageTest, MetadataTextIsReadAsAscii) {
    // The letter takes two bytes in UTF-8, and each becomes a question mark of its own, hence two
    // in the result.
    writer_.metadata.artist = "Mot\xC3\xB6rhead";
    SongPackage package(Save(writer_.Build()));
    EXPECT_EQ(package.metadata.artist, "Mot??rhead");
}

// Offset within the body of entry `index`'s block.
std::size_t EntryOffset(const zanvel::tools::SongPackageHeader& header, std::size_t index) {
    // The body holds the chart, then the images, then the entries, so the offset is the sum of
    // everything before the block.
    std::uint64_t offset = header.chartSize;
    for (const auto size : header.imageSizes) offset += size;
    for (std::size_t i = 0; i < index; ++i) offset += header.entrySizes[i];
    return static_cast<std::size_t>(offset);
}

// A table of ways to spoil a package, each with the error kind it must give, or none when the
// reader tolerates it. Cases that edit the header encode it again, so the file is well formed
// apart from the one change; the others edit a finished file.
TEST_F(SongPackageTest, DamagedPackagesAreErrorsOfTheirOwn) {
    using Parts = SongPackageWriter::Parts;
    const auto assemble = [](const Parts& parts) { return SongPackageWriter::Assemble(parts.header.Encode(), parts.body); };
    // Built once and captured by reference; the cases that change it work on a copy.
    const Bytes good = writer_.Build();
    struct Case {
        const char* name;
        // Gets freshly built parts it may change, and returns the bytes of the whole file.
        std::function<Bytes(Parts&)> make;
        std::optional<SongPackageErrorKind> error;  // none: it opens
    };
    const Case cases[] = {
        {"empty file", [](Parts&) { return Bytes{}; }, SongPackageErrorKind::Damaged},
        {"cut inside the header words", [&](Parts&) { return Bytes(good.begin(), good.begin() + 10); },
         SongPackageErrorKind::Damaged},
        {"header words with no valid length",
         [&](Parts&) {
             Bytes file = good;
             // The header words fill the first 16 bytes. Flipping the top bit of the last one
             // leaves a length that is out of range.
             file[15] ^= 0x80;
             return file;
         },
         SongPackageErrorKind::Overflow},
        {"cut inside the header block", [&](Parts&) { return Bytes(good.begin(), good.begin() + 40); },
         SongPackageErrorKind::Damaged},
        {"header block that does not inflate",
         [&](Parts&) {
             Bytes file = good;
             // The deflate data starts here. Its lowest bit marks the final block and the next two
             // give the block type, where 3 is reserved, so 0x07 sets all three.
             file[16] = 0x07;  // a final block of the reserved type
             return file;
         },
         SongPackageErrorKind::Damaged},
        {"header inflating past its limit",
         [&](Parts& parts) {
             Bytes header = parts.header.Encode();
             // One byte over the limit once inflated, even though the zeros compress to very
             // little.
             header.resize(SongPackage::maxHeaderSize + 1);  // trailing bytes are allowed, just not this many
             return SongPackageWriter::Assemble(header, parts.body);
         },
         SongPackageErrorKind::Damaged},
        {"negative string length",
         [&](Parts& parts) {
             Bytes header = parts.header.Encode();
             // Four bytes of 0xFF read as -1 in a signed 32-bit length.
             std::fill(header.begin() + 4, header.begin() + 8, 0xFF);  // the chart name's length
             return SongPackageWriter::Assemble(header, parts.body);
         },
         SongPackageErrorKind::Damaged},
        {"string past the header",
         [&](Parts& parts) {
             Bytes header = parts.header.Encode();
             // Third byte of the chart name's length, worth 0x10 << 16: the 11 characters become
             // 1,048,587, far past the header.
             header[6] = 0x10;
             return SongPackageWriter::Assemble(header, parts.body);
         },
         SongPackageErrorKind::Damaged},
        {"negative file count",
         [&](Parts& parts) {
             parts.header.fileCount = -1;
             return assemble(parts);
         },
         SongPackageErrorKind::Overflow},
        {"file count past the header",
         [&](Parts& parts) {
             // Entry sizes are 64-bit, so 2^28 of them alone would need 2 GiB of header.
             parts.header.fileCount = 1 << 28;
             return assemble(parts);
         },
         SongPackageErrorKind::Damaged},
        {"chart size past the end",
         [&](Parts& parts) {
             parts.header.chartSize = 1u << 30;
             return assemble(parts);
         },
         SongPackageErrorKind::Damaged},
        {"image sizes adding past 2^64",
         [&](Parts& parts) {
             // The largest 64-bit value: added to a chart that is not empty, it wraps, so the sum
             // itself has to be checked and not just its result.
             parts.header.imageSizes[1] = ~std::uint64_t{0};
             return assemble(parts);
         },
         SongPackageErrorKind::Overflow},
        {"entry size past the end",
         [&](Parts& parts) {
             // The last entry ends at the end of the file, so one byte more is already outside it.
             parts.header.entrySizes[2] += 1;
             return assemble(parts);
         },
         SongPackageErrorKind::Damaged},
        {"entry size of 2^63",
         [&](Parts& parts) {
             // Does not fit a signed 64-bit size, so it is refused as an overflow before any
             // comparison with the file.
             parts.header.entrySizes[2] = std::uint64_t{1} << 63;
             return assemble(parts);
         },
         SongPackageErrorKind::Overflow},
        {"entry too small for its header",
         [&](Parts& parts) {
             // Half of the 32 bytes an entry's header takes.
             parts.header.entrySizes[1] = 16;
             return assemble(parts);
         },
         SongPackageErrorKind::SizeTooSmall},
        {"entry stating more than its region",
         [&](Parts& parts) {
             // The length field starts at byte 24 of the block, and its fifth byte counts units of
             // 2^32. The region in the header is unchanged, so the two disagree.
             parts.body[EntryOffset(parts.header, 0) + 24 + 4] = 0x01;  // length += 2^32
             return assemble(parts);
         },
         SongPackageErrorKind::SizeTooSmall},
        {"file cut inside the last entry", [&](Parts&) { return Bytes(good.begin(), good.end() - 1); },
         SongPackageErrorKind::Damaged},
        {"negative image count means no images",
         [&](Parts& parts) {
             parts.header.imageCount = -1;
             parts.header.flags = 0;
             // Summed before the table is cleared below, since the erase needs it.
             const auto images = parts.header.imageSizes[0] + parts.header.imageSizes[1];
             // The image bytes have to go as well; the entries are expected right after the chart
             // when there are no images.
             parts.body.erase(parts.body.begin() + static_cast<std::ptrdiff_t>(parts.header.chartSize),
                              parts.body.begin() + static_cast<std::ptrdiff_t>(parts.header.chartSize + images));
             parts.header.imageSizes.clear();
             return assemble(parts);
         },
         std::nullopt},
        {"trailing bytes after the entries",
         [&](Parts&) {
             Bytes file = good;
             // Data after the last entry is ignored rather than refused.
             file.resize(file.size() + 100, 0xAB);
             return file;
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built again for every case, so one case's changes do not reach the next.
        auto parts = writer_.BuildParts();
        const auto path = Save(c.make(parts));
        try {
            SongPackage package(path);
            EXPECT_FALSE(c.error) << "opened";
            if (!c.error) {
                EXPECT_EQ(package.entries.size(), 3u);
            }
        } catch (const SongPackageError& error) {
            // The fallback kind only keeps an empty optional from being read when a case that
            // should open throws; the line after it then reports the failure.
            EXPECT_EQ(error.Kind(), c.error.value_or(SongPackageErrorKind::Damaged)) << error.what();
            EXPECT_TRUE(c.error) << error.what();
        }
    }
}

TEST_F(SongPackageTest, ImageIndexesOutsideTheTableGiveNoImage) {
    auto parts = writer_.BuildParts();
    // The table has two images, at 0 and 1, so 2 is just past it and the -1 below just before.
    // Both give empty bytes instead of an error, although the flags still announce the images.
    parts.header.albumArtIndex = 2;
    parts.header.backgroundIndex = -1;
    SongPackage package(Save(SongPackageWriter::Assemble(parts.header.Encode(), parts.body)));
    EXPECT_TRUE(package.LoadImageBytes(PackageImageKind::ALBUM_ART).empty());
    EXPECT_TRUE(package.LoadImageBytes(PackageImageKind::BACKGROUND).empty());
}

TEST_F(SongPackageTest, PackagesOfAnotherLayoutAreReportedAsUnsupported) {
    Bytes foreign = BytesOf("SNGPKG");
    // The foreign signature is followed by zeros, so the signature alone has to decide the error
    // kind.
    foreign.resize(200, 0);
    try {
        SongPackage package(Save(foreign));
        ADD_FAILURE() << "opened";
    } catch (const SongPackageError& error) {
        EXPECT_EQ(error.Kind(), SongPackageErrorKind::UnsupportedFormat);
        // The wording is checked too, so changing the message means changing this test.
        EXPECT_NE(std::string(error.what()).find("unsupported package format"), std::string::npos) << error.what();
    }
    // Random bytes are no package at all.
    std::mt19937 random(7);
    Bytes noise(4096);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    // Any kind of package error will do here, since which check fails first depends on the noise.
    EXPECT_THROW(SongPackage package(Save(noise, "noise.sng")), SongPackageError);
    // A file that cannot be opened is a system error and does not count as a damaged package.
    EXPECT_THROW(SongPackage package(dir_ / "missing.sng"), std::system_error);
}

}  // namespace

// A package made once by the writer tool and kept: the header scramble and the entry key must never
// change, or the packages already made could no longer be read.
TEST(SongPackageFixtureTest, ReadsAKeptPackage) {
    const auto fixture = testsupport::FixturesDir() / "sng";
    // The unpacked files the package was made from; chart, album art and stems are compared with
    // them byte for byte.
    const auto source = fixture / "demo-source";
    SongPackage package(fixture / "demo.sng");
    EXPECT_EQ(package.metadata.name, "Fixture Song");
    EXPECT_EQ(package.metadata.loadingPhrase, "Packed by the writer tool");
    EXPECT_EQ(package.metadata.Rating(PackageRating::Guitar), 2);
    EXPECT_EQ(package.metadata.Rating(PackageRating::Drums), 1);
    EXPECT_EQ(package.metadata.Rating(PackageRating::Bass), -1);
    EXPECT_EQ(package.metadata.albumTrack, 2);
    EXPECT_EQ(package.metadata.chartName, "notes.chart");
    EXPECT_EQ(package.chartBytes, songtest::ReadFile(source / "notes.chart"));
    // The stored checksum is the MD5 of the chart bytes, in the same hex form.
    EXPECT_EQ(package.metadata.checksum.ToString(), zanvel::HashUtil::ToHexString(StrikeCore::Digest::Md5Of(package.chartBytes)));
    EXPECT_EQ(package.LoadImageBytes(PackageImageKind::ALBUM_ART), songtest::ReadFile(source / "album.png"));
    EXPECT_FALSE(package.HasFile(PackageImageKind::BACKGROUND));
    ASSERT_EQ(package.entries.size(), 2u);
    const std::pair<std::int32_t, const char*> stems[] = {{0, "guitar.wav"}, {6, "drums.wav"}};
    for (std::size_t i = 0; i < 2; ++i) {
        auto& entry = *package.entries[i];
        EXPECT_EQ(entry.StemIndex(), stems[i].first);
        Bytes plain(static_cast<std::size_t>(entry.Length()));
        // One read covers the whole entry and must return its full length, so no loop is needed.
        EXPECT_EQ(entry.Read(plain.data(), entry.Length()), entry.Length());
        EXPECT_EQ(plain, songtest::ReadFile(source / stems[i].second)) << stems[i].second;
    }
}
