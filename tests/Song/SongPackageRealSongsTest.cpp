// Real song folders made by others, packed by the writer tool and read back.
#include <gtest/gtest.h>

#include "Song/SongPackage.h"
#include "audio/AudioSystem.h"
#include "tests/Song/SongPackageTestSupport.h"
#include "tools/SongPackageWriter.h"

namespace {

using zanvel::PackageRating;
using zanvel::SongPackage;
using zanvel::SongPackageStream;
using zanvel::tools::SongPackageWriter;

// Relative to the test data folder; it is joined to that folder before use.
const std::filesystem::path kBoxxle = "real-songs/donnaken15-charts/pony-canyon-boxxle";

// Each folder is packed and reopened, then compared with its own files and with what the writer
// collected, so new folders are covered without a change here.
TEST(SongPackageRealSongsTest, EverySongFolderSurvivesPacking) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    testsupport::TempDir dir("real");
    int folders = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(testsupport::TestDataDir() / "real-songs")) {
        const auto folder = item.path();
        // The walk also meets plain files and grouping folders; only a directory with a song.ini
        // counts as a song.
        if (!item.is_directory() || !std::filesystem::exists(folder / "song.ini")) continue;
        SCOPED_TRACE(folder.string());
        ++folders;
        const auto writer = SongPackageWriter::FromSongFolder(folder);
        writer.Write(dir / "song.sng");
        // Destroyed at the end of each pass, before the next one writes the same song.sng again.
        SongPackage package(dir / "song.sng");
        EXPECT_EQ(package.chartBytes, songtest::ReadFile(folder / package.metadata.chartName));
        EXPECT_EQ(package.metadata.name, writer.metadata.name);
        EXPECT_FALSE(package.metadata.name.empty());
        EXPECT_EQ(package.entries.size(), writer.entries.size());
    }
    // Keeps the test from passing when the walk finds few songs or none.
    EXPECT_GE(folders, 5);
}

TEST(SongPackageRealSongsTest, RealStemsDecodeFromThePackageAsFromTheirFiles) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    // Needed before the decoding below; the matching Free is at the end of the test.
    ASSERT_TRUE(engine::AudioSystem::Init());
    const auto folder = testsupport::TestDataDir() / kBoxxle;
    testsupport::TempDir dir("boxxle");
    SongPackageWriter::FromSongFolder(folder).Write(dir / "boxxle.sng");
    SongPackage package(dir / "boxxle.sng");

    const auto& m = package.metadata;
    EXPECT_EQ(m.name, "Boxxle");
    EXPECT_EQ(m.artist, "Pony Canyon");
    EXPECT_EQ(m.charter, "donnaken15");
    EXPECT_EQ(m.year, "1989");
    EXPECT_EQ(m.previewStart, 3732);
    EXPECT_EQ(m.songLength, 59071);
    EXPECT_EQ(m.Rating(PackageRating::Band), 6);
    EXPECT_EQ(m.Rating(PackageRating::Rhythm), 3);
    EXPECT_EQ(m.Rating(PackageRating::Keys), -1);
    EXPECT_EQ(m.Rating(PackageRating::GuitarCoop), -1);

    // Slot numbers have gaps, so an entry's position in the package is not its slot: drums.ogg is
    // entry 2 but feeds slot 6.
    const std::pair<std::int32_t, const char*> stems[] = {{0, "guitar.ogg"}, {2, "rhythm.ogg"}, {6, "drums.ogg"}};
    // Stops the test on a mismatch, as the loop indexes entries by the length of this table.
    ASSERT_EQ(package.entries.size(), std::size(stems));
    for (std::size_t i = 0; i < std::size(stems); ++i) {
        SCOPED_TRACE(stems[i].second);
        auto& entry = *package.entries[i];
        EXPECT_EQ(entry.StemIndex(), stems[i].first);
        const auto fromFile = songtest::DecodeAll(engine::AudioDecoder::OpenFile(folder / stems[i].second));
        // 2,646,000 samples, which is 30 seconds of stereo at 44100 Hz. Without this, two empty
        // decodes would compare as equal.
        EXPECT_GT(fromFile.samples.size(), 44100u * 2 * 30);
        EXPECT_TRUE(songtest::DecodeAll(engine::AudioDecoder::OpenSource(entry, stems[i].second)).samples == fromFile.samples);
        // The same file as a plain folder stem.
        auto plain = SongPackageStream::OpenFile(folder / stems[i].second);
        // Asserted because the stream is dereferenced on the next line.
        ASSERT_NE(plain, nullptr);
        EXPECT_TRUE(songtest::DecodeAll(engine::AudioDecoder::OpenSource(*plain, stems[i].second)).samples == fromFile.samples);
    }
    engine::AudioSystem::Free();
}

}  // namespace
