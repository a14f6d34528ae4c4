/*
 * Checks SongEntry with small song folders and packages made for each case. An entry is built from
 * a path and fills its fields from song.ini, a chart header or a package; BuildMetadata then turns
 * the texts into library items, and WriteMetadata puts them back into song.ini. Options such as
 * the delay travel through the shared SongEnvironment instead of the entry. The fixture therefore
 * resets the environment and the library after each test, and it collects the chart log so that
 * messages can be checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Song/SongEntry.h"
#include "Song/SongEnvironment.h"
#include "Song/SongLibrary.h"
#include "StrikeCore/INIParser.h"
#include "StrikeCore/TextFile.h"
#include "charts/Chart.h"
#include "charts/ChartLog.h"
#include "tests/support/TestEnvironment.h"
#include "tools/SongPackageWriter.h"

using namespace zanvel;
using StrikeCore::Instrument;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends and byte-order marks as given. An existing file is replaced, but the
// folder must already exist, as the stream does not create it.
void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const fs::path& path) { return StrikeCore::TextFile::ReadAllBytes(path); }

const std::string& Text(const SongEntry& entry, MetadataKind kind) {
    // Static because a reference is returned; it marks a text that was not set, as opposed to an
    // empty one.
    static const std::string none = "<unset>";
    const auto& text = entry.metadataCache[static_cast<int>(kind)];
    return text ? *text : none;
}

class SongEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ChartLog::SetHandler([this](ChartLogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed.
        ChartLog::SetHandler({});
        // The environment and the library outlive a test. Song folders, callbacks or songs left in
        // them would reach the next one.
        SongEnvironment::Reset();
        SongLibrary::Clear();
    }
    // A song folder holding the given files.
    fs::path Folder(const std::vector<std::pair<std::string, std::string>>& files) {
        // The counter gives each call a new folder, so files of an earlier case cannot be picked
        // up.
        const fs::path folder = root / ("song" + std::to_string(count++));
        fs::create_directories(folder);
        for (const auto& [name, bytes] : files) WriteFile(folder / name, bytes);
        return folder;
    }
    // Looks for a part of a line, so tests need not repeat the whole message.
    bool Logged(const std::string& text) const {
        for (const auto& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    testsupport::TempDir root{"songs"};
    int count = 0;
    std::vector<std::string> log;
};

}  // namespace

// The forms other tools write into song.ini, each with the value the entry must take.
TEST_F(SongEntryTest, ReadsSongIniAsToolsWriteIt) {
    struct Case {
        const char* what;
        // A std::string with its own length, because the UTF-16 case contains zero bytes. Its 30
        // bytes are 2 for the mark and 14 characters of 2 bytes each; a plain literal would end at
        // the first zero.
        std::string ini;
        std::function<void(const SongEntry&)> check;
    };
    const std::vector<Case> cases{
        {"no blanks around =", "[song]\nname=Boxxle\nartist=Pony Canyon\ndiff_guitar=4\n",
         [](const SongEntry& e) {
             EXPECT_EQ(Text(e, MetadataKind::Name), "Boxxle");
             EXPECT_EQ(Text(e, MetadataKind::Artist), "Pony Canyon");
             // Slot 0 is the guitar: the array is indexed by the Instrument value.
             EXPECT_EQ(e.intensities[0], 4);
         }},
        {"capital section, CRLF, empty values", "[Song]\r\nname = X\r\nalbum = \r\nplaylist_track = \r\nicon = \r\n",
         [](const SongEntry& e) {
             EXPECT_EQ(Text(e, MetadataKind::Album), "");
             // An empty number counts as not given and yields the default, whereas an empty text
             // stays an empty text.
             EXPECT_EQ(e.playlistTrack, 16000);
             EXPECT_EQ(e.iconName, "");
             EXPECT_EQ(Text(e, MetadataKind::Genre), "");  // absent keys read as empty too
             EXPECT_EQ(e.previewStart, -1);
             EXPECT_EQ(e.albumTrack, 16000);
         }},
        {"booleans", "[song]\nname = X\npro_drums = True\nfive_lane_drums = 1\nmodchart = false\n",
         [](const SongEntry& e) {
             // The words are read without regard to case, and numbers are accepted beside them.
             EXPECT_TRUE(e.forceProDrums);
             EXPECT_TRUE(e.forceFiveLane);
             EXPECT_FALSE(e.modchart);
         }},
        {"booleans 0 and FALSE", "[song]\nname = X\npro_drums = 0\nfive_lane_drums = FALSE\nmodchart = 2\n",
         [](const SongEntry& e) {
             EXPECT_FALSE(e.forceProDrums);
             EXPECT_FALSE(e.forceFiveLane);
             // A number other than 0 is true, not just 1.
             EXPECT_TRUE(e.modchart);
         }},
        {"leading zeros and low bytes", "[song]\nname = X\ndiff_drums = 05\ndiff_bass = 300\nsong_length = 0059071\n"
                                        "playlist_track = 65537\npreview_start_time = 0003732\n",
         [](const SongEntry& e) {
             // Leading zeros do not make the number octal.
             EXPECT_EQ(e.intensities[static_cast<int>(Instrument::Drums)], 5);
             // Ratings keep the low byte only: 300 - 256 = 44.
             EXPECT_EQ(e.intensities[static_cast<int>(Instrument::Bass)], 44);
             EXPECT_EQ(e.songLength, 59071);
             // Track numbers keep the low 16 bits: 65537 - 65536 = 1. They wrap and are not
             // limited to the largest value.
             EXPECT_EQ(e.playlistTrack, 1);
             EXPECT_EQ(e.previewStart, 3732);
         }},
        {"a value that is no number", "[song]\nname = X\ndiff_keys = hard\nsong_length = 1:30\n",
         [](const SongEntry& e) {
             EXPECT_EQ(e.intensities[static_cast<int>(Instrument::Keys)], -1);
             // The number is not read up to the colon: 1:30 gives the default 0 and not 1.
             EXPECT_EQ(e.songLength, 0);
         }},
        {"older keys", "[song]\nname = X\nfrets = Old Charter\ntrack = 7\ndiff_coop = 3\ndiff_coopghl = 2\ndiff_rhythmghl = 5\n",
         [](const SongEntry& e) {
             // An older key is used when the current one is absent from the file.
             EXPECT_EQ(Text(e, MetadataKind::Charter), "Old Charter");
             EXPECT_EQ(e.albumTrack, 7);
             EXPECT_EQ(e.intensities[static_cast<int>(Instrument::GuitarCoop)], 3);
             EXPECT_EQ(e.intensities[static_cast<int>(Instrument::GHLGuitarCoop)], 2);
             EXPECT_EQ(e.intensities[static_cast<int>(Instrument::GHLRhythm)], 5);
         }},
        {"current keys win over older ones",
         "[song]\nname = X\ncharter = New\nfrets = Old\nalbum_track = 2\ntrack = 7\ndiff_rhythm_ghl = 1\ndiff_rhythmghl = 5\n",
         [](const SongEntry& e) {
             // The older keys stand after the current ones here, so a reader that let the last
             // line win would fail.
             EXPECT_EQ(Text(e, MetadataKind::Charter), "New");
             EXPECT_EQ(e.albumTrack, 2);
             EXPECT_EQ(e.intensities[static_cast<int>(Instrument::GHLRhythm)], 1);
         }},
        {"empty album_track does not fall back on track", "[song]\nname = X\nalbum_track = \ntrack = 7\n",
         [](const SongEntry& e) { EXPECT_EQ(e.albumTrack, 16000); }},
        {"lower-cased texts", "[song]\nname = X\nicon = GameBoy\nplaylist = My Pack\nsub_playlist = Disc ONE\n",
         [](const SongEntry& e) {
             // The icon and both playlist texts are lowered on reading, while names and artists
             // keep their case.
             EXPECT_EQ(e.iconName, "gameboy");
             EXPECT_EQ(e.topLevelPlaylist, "my pack");
             EXPECT_EQ(e.subPlaylist, "disc one");
         }},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[song]\nname = Mot\xC3\xB6rhead\n",
         [](const SongEntry& e) { EXPECT_EQ(Text(e, MetadataKind::Name), "Mot\xC3\xB6rhead"); }},
        {"UTF-16 with byte-order mark", std::string("\xFF\xFE[\0s\0o\0n\0g\0]\0\n\0n\0a\0m\0e\0=\0\xE9\0\n\0", 30),
         [](const SongEntry& e) { EXPECT_EQ(Text(e, MetadataKind::Name), "\xC3\xA9"); }},
        {"Windows-1252 bytes", "[song]\nname = Caf\xE9\nartist = Bj\xF6rk \x96 Live\n",
         [](const SongEntry& e) {
             // The byte E9 alone is not valid UTF-8, so the file is taken as Windows-1252 and
             // becomes the two bytes C3 A9.
             EXPECT_EQ(Text(e, MetadataKind::Name), "Caf\xC3\xA9");
             // Byte 96 tells Windows-1252 from Latin-1: it is an en dash, U+2013 or E2 80 93,
             // where Latin-1 has a control character.
             EXPECT_EQ(Text(e, MetadataKind::Artist), "Bj\xC3\xB6rk \xE2\x80\x93 Live");
         }},
        {"comments and other sections", "; made by hand\n[other]\nname = Wrong\n[song]\n# note\nname = Right\n",
         [](const SongEntry& e) { EXPECT_EQ(Text(e, MetadataKind::Name), "Right"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SongEntry entry(Folder({{"song.ini", c.ini}}).string());
        EXPECT_TRUE(entry.metadataLoaded);
        c.check(entry);
    }
}

TEST_F(SongEntryTest, FallsBackOnTheChartHeader) {
    // Each line tests one rule: quotes are removed, a value without quotes works, the year loses
    // its leading comma, and the Name in the later section must not replace the first.
    const std::string chart = "[Song]\n{\n  Name = \"Two = Parts = Here\"\n  Artist = \"Some Band\"\n"
                              "  Charter = Me\n  Year = \", 1998\"\n  Offset = 0.0015\n}\n[SyncTrack]\n{\n  Name = Late\n}\n";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        bool loaded;
    };
    // The last six cases must leave the entry unloaded. Some have a Name that does not count as a
    // title, and one has a good name but an offset that cannot be read.
    const std::vector<Case> cases{
        {"no song.ini", {{"notes.chart", chart}}, true},
        {"song.ini without a song section", {{"song.ini", "[other]\nname = X\n"}, {"notes.chart", chart}}, true},
        {"tempo track name", {{"notes.chart", "[Song]\n{\n Artist = A\n Name = \"TEMPO TRACK\"\n}\n"}}, false},
        {"exported name", {{"notes.chart", "[Song]\n{\n Name = midi_export\n}\n"}}, false},
        {"empty name", {{"notes.chart", "[Song]\n{\n Name = \"\"\n}\n"}}, false},
        {"offset that is no number", {{"notes.chart", "[Song]\n{\n Name = A\n Offset = soon\n}\n"}}, false},
        {"no name", {{"notes.chart", "[Song]\n{\n Artist = A\n}\n"}}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A value that no case yields, so a delay left from the case before cannot pass for a
        // result.
        SongEnvironment::Current().currentOptions->delay = 99;
        SongEntry entry(Folder(c.files).string());
        EXPECT_EQ(entry.metadataLoaded, c.loaded);
        if (!c.loaded) continue;
        EXPECT_EQ(Text(entry, MetadataKind::Name), "Two");  // only the part before the second "="
        EXPECT_EQ(Text(entry, MetadataKind::Artist), "Some Band");
        EXPECT_EQ(Text(entry, MetadataKind::Charter), "Me");
        EXPECT_EQ(Text(entry, MetadataKind::Year), "1998");
        EXPECT_EQ(SongEnvironment::Current().currentOptions->delay, 2);  // 1.5 ms rounded up
        // A chart header carries no ratings, so the guitar stays unrated.
        EXPECT_EQ(entry.GetIntensity(Instrument::Guitar), -1);
    }
}

TEST_F(SongEntryTest, OffsetToDelay) {
    // Rounding goes up towards plus infinity: 1.5 ms becomes 2, and -1.5 ms becomes -1. Decimals
    // such as 2.007 have no exact binary form, so careless arithmetic could be one off. 1e9
    // seconds would be 10^12 ms and is held at the largest 32-bit value.
    const std::vector<std::pair<std::string, std::int32_t>> cases{
        {"0.3", 300}, {"0.58", 580}, {"2.007", 2007}, {"0.0015", 2}, {"-0.0015", -1}, {"0", 0}, {"1e9", 2147483647}};
    for (const auto& [offset, delay] : cases) {
        SCOPED_TRACE(offset);
        SongEntry entry(Folder({{"notes.chart", "[Song]\n{\nName = A\nOffset = " + offset + "\n}\n"}}).string());
        EXPECT_TRUE(entry.metadataLoaded);
        EXPECT_EQ(SongEnvironment::Current().currentOptions->delay, delay);
    }
}

TEST_F(SongEntryTest, IntensityAvailabilityAndChecksum) {
    SongEntry entry(Folder({{"song.ini", "[song]\nname = X\ndiff_drums = 4\n"}}).string());
    EXPECT_EQ(entry.GetIntensity(Instrument::ProDrums), 4);  // unrated pro drums reports drums
    // A rating of its own takes the place of the drums rating.
    entry.intensities[static_cast<int>(Instrument::ProDrums)] = 6;
    EXPECT_EQ(entry.GetIntensity(Instrument::ProDrums), 6);
    // None has no rating to look up and must give the unrated value.
    EXPECT_EQ(entry.GetIntensity(Instrument::None), -1);

    ChartAvailability charts;
    charts.Set(Instrument::GHLGuitarCoop, StrikeCore::Difficulty::Expert);
    // The constant is 64 bits wide because bit 47 does not fit into an int.
    EXPECT_EQ(charts.mask, std::int64_t{1} << 47);

    // The checksum is the MD5 of the chart bytes, shown as 32 upper-case hex digits, and the
    // scores carry the same hash.
    const std::string abc = "abc";
    entry.SetChecksum({reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()});
    // The well-known MD5 test value for the text "abc".
    EXPECT_EQ(entry.checksumString(), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(entry.scores->hash, entry.checksum);
    EXPECT_TRUE(charts.HasInstrument(Instrument::GHLGuitarCoop));
    EXPECT_FALSE(charts.HasInstrument(Instrument::GHLRhythm));
    // HasInstrument is satisfied by the one difficulty set above, while Has asks for exactly the
    // one given.
    EXPECT_FALSE(charts.Has(Instrument::GHLGuitarCoop, StrikeCore::Difficulty::Hard));
}

TEST_F(SongEntryTest, DefaultPlaylistFromTheFolder) {
    const fs::path songs = root / "library";
    // The matching song folder stands second, so the search has to go beyond the first.
    SongEnvironment::Current().songFolders = {(root / "other").string(), songs.string()};
    struct Case {
        std::string relative;
        std::string topLevel;
        std::string playlistText;
    };
    // The playlist is the path between the song folder and the song's own folder, so a song
    // directly in it has none. The trailing slash in the second case must not count as another
    // level.
    const std::vector<Case> cases{
        {"Song", "", "Unknown Playlist"},  // an empty text, which the library stands in for
        {"Pack/Song/", "Pack", "Pack"},
        {"Pack/Artist/Song", "Pack/Artist", "Pack/Artist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        fs::create_directories(songs / c.relative);
        WriteFile(songs / c.relative / "song.ini", "[song]\nname = X\n");
        SongEntry entry((songs / c.relative).string());
        // The default playlist is checked after this call, which also creates the item that
        // Playlist() returns.
        entry.BuildMetadata();
        EXPECT_EQ(entry.topLevelPlaylist, c.topLevel);
        EXPECT_EQ(entry.Playlist()->text, c.playlistText);
    }

    SongEntry given(Folder({{"song.ini", "[song]\nname = X\nplaylist = Pack\nsub_playlist = Disc 2\n"}}).string());
    given.BuildMetadata();
    // Given keys are lower-cased and joined with a backslash, unlike the folder names above, which
    // keep their case and their slash.
    EXPECT_EQ(given.Playlist()->text, "pack\\disc 2");
    EXPECT_EQ(given.Name()->text, "X");
    EXPECT_EQ(given.ToString(), "Unknown Artist - X - " + given.folderPath);
}

TEST_F(SongEntryTest, WriteBackKeepsTheFileAndRenamesOlderKeys) {
    // Holds one example of each thing to be kept or changed: a comment, an empty text, two older
    // keys, keys of no concern to the entry, and a second section.
    const std::string ini =
        "; comment kept\n[song]\nname = Caf\xC3\xA9\nalbum = \ndiff_coop = 3\ndiff_coopghl = -1\n"
        "custom_key = keep me\ndiff_drums = 4\nloading_phrase = Hello\n\n[extra]\nthing = 1\n";
    const fs::path folder = Folder({{"song.ini", ini}});
    // The library stands in "Unknown ..." for blank texts; that must not land in the file.
    SongEnvironment::Current().currentOptions->delay = 250;
    SongEnvironment::Current().currentOptions->endEvents = false;
    // In seconds. The file gets milliseconds with the rest cut off: 61234.9 becomes 61234, where
    // rounding would give 61235.
    SongEnvironment::Current().loadedSongLength = [] { return 61.2349; };
    std::vector<fs::path> released;
    // Records each path that WriteMetadata asks to have released; one call, for song.ini alone, is
    // expected below.
    SongEnvironment::Current().releaseFile = [&](const fs::path& path) { released.push_back(path); };

    SongEntry entry(folder.string());
    entry.BuildMetadata();
    EXPECT_EQ(entry.Album()->text, "Unknown Album");
    EXPECT_TRUE(entry.WriteMetadata(true));
    EXPECT_EQ(released, std::vector<fs::path>{folder / "song.ini"});

    const std::string written = ReadFile(folder / "song.ini");
    // Searched for in the raw text, because the parser is asked only for keys and values.
    EXPECT_NE(written.find("; comment kept"), std::string::npos);
    StrikeCore::INIParser check;
    check.OpenFromString(written);
    EXPECT_EQ(check.ReadValue("song", "name", ""), "Caf\xC3\xA9");
    // The fallback "x" differs from the expected empty text, so a missing key cannot pass for an
    // empty one. Several checks below choose their fallback the same way.
    EXPECT_EQ(check.ReadValue("song", "album", "x"), "");
    EXPECT_EQ(check.ReadValue("song", "genre", "x"), "");
    EXPECT_EQ(check.ReadValue("song", "custom_key", ""), "keep me");
    EXPECT_EQ(check.ReadValue("song", "loading_phrase", ""), "Hello");
    EXPECT_EQ(check.ReadValue("extra", "thing", 0), 1);
    // Renaming moves the value and removes the old key, even for a rating of -1.
    EXPECT_FALSE(check.IsKeyExists("song", "diff_coop"));
    EXPECT_FALSE(check.IsKeyExists("song", "diff_coopghl"));
    EXPECT_EQ(check.ReadValue("song", "diff_guitar_coop", 0), 3);
    EXPECT_EQ(check.ReadValue("song", "diff_guitar_coop_ghl", 0), -1);
    // Pro drums has no rating in the file, so the one reported by GetIntensity is written.
    EXPECT_EQ(check.ReadValue("song", "diff_drums_real", 0), 4);  // the drums rating
    EXPECT_EQ(check.ReadValue("song", "song_length", 0), 61234);
    EXPECT_EQ(check.ReadValue("song", "end_events", true), false);
    EXPECT_EQ(check.ReadValue("song", "delay", 0), 250);
    EXPECT_EQ(check.ReadValue("song", "video_start_time", -1), 0);
    // The default is written out although the file had no such key.
    EXPECT_EQ(check.ReadValue("song", "album_track", 0), 16000);
    // A playlist worked out for the entry is not put into the file as if the user had set it.
    EXPECT_FALSE(check.IsKeyExists("song", "playlist"));
    EXPECT_EQ(entry.GetLoadingPhrase(), "Hello");

    // Without writeOptions the delay stays as it is in the file.
    SongEnvironment::Current().currentOptions->delay = 7;
    EXPECT_TRUE(entry.WriteMetadata(false));
    check.OpenFromString(ReadFile(folder / "song.ini"));
    // The current option is 7 by now, so 250 shows that the option was not written.
    EXPECT_EQ(check.ReadValue("song", "delay", 0), 250);
}

TEST_F(SongEntryTest, ChartOnlyFolderGetsASongIni) {
    const fs::path folder = Folder({{"notes.chart", "[Song]\n{\n  Name = \"Tune\"\n  Artist = \"Band\"\n}\n"}});
    SongEntry entry(folder.string());
    // Set by hand, as a chart header has no length. Reading 1000 again below shows that the values
    // came from the new song.ini and not from the chart.
    entry.songLength = 1000;
    entry.BuildMetadata();
    EXPECT_TRUE(entry.WriteMetadata(true));
    SongEntry reread(folder.string());
    EXPECT_EQ(Text(reread, MetadataKind::Name), "Tune");
    EXPECT_EQ(Text(reread, MetadataKind::Artist), "Band");
    EXPECT_EQ(reread.songLength, 1000);
}

// Text that is not UTF-8 would come back as replacement characters: the file stays byte for byte.
TEST_F(SongEntryTest, SongIniThatIsNotUtf8IsNotRewritten) {
    // The entry can read this by taking it as Windows-1252, but writing has to refuse it, since E9
    // before a line break is not valid UTF-8.
    const std::string ini = "[song]\nname = Caf\xE9\n";
    const fs::path folder = Folder({{"song.ini", ini}});
    SongEntry entry(folder.string());
    entry.BuildMetadata();
    EXPECT_FALSE(entry.WriteMetadata(true));
    EXPECT_EQ(ReadFile(folder / "song.ini"), ini);
    EXPECT_TRUE(Logged("not UTF-8"));
}

// Two byte-order marks: the second belongs to the text and keeps "[Song]" on the first line from
// being a section, so the entry comes from the second "[Song]". Writing back must not move it (an
// input fuzzing found).
TEST_F(SongEntryTest, WriteBackKeepsASecondByteOrderMark) {
    // The two sections carry different lengths, 7 and 55, so the length tells which one was read.
    const std::string ini = "\xEF\xBB\xBF\xEF\xBB\xBF[Song]\r\nsong_length = 7\r\n[Song]\r\nname=X\r\nsong_length = 0055\r\n";
    const fs::path folder = Folder({{"song.ini", ini}});
    SongEntry entry(folder.string());
    ASSERT_EQ(Text(entry, MetadataKind::Name), "X");
    ASSERT_EQ(entry.songLength, 55);
    entry.BuildMetadata();
    // If writing dropped the second mark, the first section would become valid and the next
    // reading would find 7.
    ASSERT_TRUE(entry.WriteMetadata(false));
    SongEntry reread(folder.string());
    EXPECT_EQ(Text(reread, MetadataKind::Name), "X");
    EXPECT_EQ(reread.songLength, 55);
}

TEST_F(SongEntryTest, PackageEntry) {
    const fs::path package = root / "song.sng";
    tools::SongPackageWriter writer;
    writer.metadata.chartName = "notes.chart";
    writer.metadata.name = "Packed";
    writer.metadata.loadingPhrase = "Loading...";
    // Each rating equals its position, so a value read back shows which place it came from: Guitar
    // gives 1 and Bass gives 3.
    for (int i = 0; i < 12; ++i) writer.metadata.ratings[i] = static_cast<std::int8_t>(i);  // package order
    writer.metadata.songLength = 90000;
    writer.metadata.playlistTrack = 4;
    writer.metadata.checksum.checksum[0] = 0xAB;
    const std::string chart = "[Song]\n{\n  Name = \"Packed\"\n  Resolution = 192\n}\n";
    writer.chart.assign(chart.begin(), chart.end());
    writer.entries.push_back({0, {1, 2, 3, 4}, 0});
    writer.Write(package);
    // Kept for a comparison after the attempt to write back.
    const std::string packageBytes = ReadFile(package);

    SongEntry entry(package.string());
    ASSERT_TRUE(entry.isEnc);
    ASSERT_NE(entry.songEnc, nullptr);
    // There is no song.ini here; the name, ratings and length come out of the package itself.
    EXPECT_TRUE(entry.metadataLoaded);
    EXPECT_EQ(entry.chartName, "notes.chart");
    EXPECT_EQ(entry.GetIntensity(Instrument::Band), 0);
    EXPECT_EQ(entry.GetIntensity(Instrument::Guitar), 1);
    EXPECT_EQ(entry.GetIntensity(Instrument::GuitarCoop), 2);
    EXPECT_EQ(entry.GetIntensity(Instrument::Bass), 3);
    EXPECT_EQ(entry.GetIntensity(Instrument::GHLRhythm), 10);
    EXPECT_EQ(entry.GetIntensity(Instrument::GHLGuitarCoop), 11);
    EXPECT_EQ(entry.playlistTrack, 4);
    EXPECT_EQ(entry.songLength, 90000);
    EXPECT_EQ(entry.checksumString(), "AB000000000000000000000000000000");
    EXPECT_EQ(entry.scores->hash, entry.checksum);
    EXPECT_EQ(entry.GetLoadingPhrase(), "Loading...");
    entry.BuildMetadata();
    // The package gives no playlist, and BuildMetadata assigns this fixed one instead of a folder
    // name.
    EXPECT_EQ(entry.Playlist()->text, "Zanvel");

    // The package file must never be written as a song.ini.
    EXPECT_FALSE(entry.WriteMetadata(true));
    EXPECT_EQ(ReadFile(package), packageBytes);
    EXPECT_EQ(fs::directory_iterator(root.path())->path(), package);

    // A reference to the shared options, so the values set here are the ones that ReadFromIni must
    // overwrite. A package has no song.ini to read, and the defaults have to replace what was
    // left.
    SongIniOptions& options = *SongEnvironment::Current().currentOptions;
    options.endEvents = false;  // left by a song scanned before
    options.delay = 40;
    options.ReadFromIni(entry);
    EXPECT_TRUE(options.endEvents);
    EXPECT_EQ(options.delay, 0);

    // The checksum written above is made up and does not belong to this chart text, yet the chart
    // loads. The comparison that turns away a changed chart in a folder does not stop a package.
    auto parsed = entry.LoadChart();
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->name, "Packed");

    // Opening the same path again releases the first package.
    const std::shared_ptr<SongPackage> first = entry.songEnc;
    ASSERT_EQ(first->entries.size(), 1u);
    SongEntry again(package.string());
    // The object lives on through the pointer above, but its entries are gone: whoever keeps an
    // older package cannot use it once the path is opened again.
    EXPECT_TRUE(first->entries.empty());
    EXPECT_NE(again.songEnc, first);
}

TEST_F(SongEntryTest, PackageThatCannotBeOpenedThrows) {
    const fs::path foreign = root / "foreign.sng";
    WriteFile(foreign, "SNGPKG" + std::string(64, '\0'));
    // Written out as try and catch because the kind of the error is checked too. FAIL is reached
    // only if the constructor does not throw.
    try {
        SongEntry entry(foreign.string());
        FAIL() << "a package of another layout opened";
    } catch (const SongPackageError& error) {
        EXPECT_EQ(error.Kind(), SongPackageErrorKind::UnsupportedFormat);
    }
    WriteFile(root / "damaged.sng", "not a package");
    EXPECT_THROW(SongEntry((root / "damaged.sng").string()), SongPackageError);
}

TEST_F(SongEntryTest, LoadChartChecksChecksum) {
    const std::string chartText = ReadFile(testsupport::FixturesDir() / "charts" / "minimal.chart");
    const fs::path folder = Folder({{"notes.chart", chartText}});
    SongEntry entry(folder.string());
    entry.chartName = "notes.chart";
    // Must be the hash of the same bytes that lie in the folder, or LoadChart below would refuse
    // the chart.
    entry.SetChecksum({reinterpret_cast<const std::uint8_t*>(chartText.data()), chartText.size()});
    EXPECT_EQ(entry.checksumString().size(), 32u);
    auto scanned = entry.ParseChart(true);
    ASSERT_NE(scanned, nullptr);
    auto chart = entry.LoadChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->parsedWithoutErrors);

    bool rescan = false;
    SongEnvironment::Current().setRescanNeeded = [&] { rescan = true; };
    SongEnvironment::Current().chosenSongName = [] { return std::string("Chosen"); };
    // One more line break changes the checksum but not the notes, so the refusal comes from the
    // comparison and not from a parse error.
    WriteFile(folder / "notes.chart", chartText + "\n");
    EXPECT_EQ(entry.LoadChart(), nullptr);
    EXPECT_TRUE(rescan);
    // The message uses the name from the chosenSongName callback, not the one in the entry.
    EXPECT_TRUE(Logged("Chosen needs to be rescanned!"));

    fs::remove(folder / "notes.chart");
    // A missing file ends in a null chart and a log line; the exception does not leave LoadChart.
    EXPECT_EQ(entry.LoadChart(), nullptr);
    EXPECT_TRUE(Logged("Error loading chart! Exception: "));
}

TEST_F(SongEntryTest, SongOptionsFromIniAndHost) {
    SongEntry entry(Folder({{"song.ini", "[song]\nname = X\nhopo_frequency = 90000\neighthnote_hopo = true\n"
                                         "multiplier_note = 116\ndelay = -20\nvideo_start_time = 5\nend_events = 0\n"}})
                        .string());
    SongIniOptions options;
    options.ReadFromIni(entry);
    // Limited to the largest 16-bit value. Track numbers behave differently and wrap, so 65537
    // becomes 1 there.
    EXPECT_EQ(options.hopoFrequency, 65535);
    EXPECT_TRUE(options.eighthNoteHopo);
    EXPECT_EQ(options.multiplierNote, 116);
    EXPECT_EQ(options.delay, -20);
    EXPECT_EQ(options.videoStartTime, 5);
    EXPECT_FALSE(options.endEvents);

    // Filled by position: the checks below tie the second to fifth values to multiplier note, HOPO
    // frequency, song length and delay. Reordering the fields of the message would mix these up
    // without a compile error where the types allow it.
    INISyncMessage message{true, 103, 170, 12.5, 30, 40, false};
    options.CopyFrom(message);
    EXPECT_TRUE(options.fromHost);
    EXPECT_EQ(options.multiplierNote, 103);
    EXPECT_EQ(options.hopoFrequency, 170);
    EXPECT_DOUBLE_EQ(options.songLength, 12.5);
    EXPECT_EQ(options.delay, 30);

    // A folder without song.ini reads the defaults and gets no file made for it.
    const fs::path bare = Folder({{"notes.chart", "[Song]\n{\nName = A\n}\n"}});
    SongEntry chartOnly(bare.string());
    // The same options object still carries the host's values, so a frequency of 0 instead of 170
    // shows that reading resets what the file does not give.
    options.ReadFromIni(chartOnly);
    EXPECT_TRUE(options.endEvents);
    EXPECT_EQ(options.hopoFrequency, 0);
    EXPECT_FALSE(fs::exists(bare / "song.ini"));
}
