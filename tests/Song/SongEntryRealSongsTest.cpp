/*
 * Compares SongEntry with real song folders from the shared test data. The expected values come
 * from a small line reader in this file rather than from INIParser, so a mistake in the parser
 * does not hide itself. SongSection reads the keys, Integer and TextOf turn them into expected
 * values, and Scratch gives the text that the entry holds. The tests cover reading song.ini,
 * reading a chart header, writing back into a copy, and loading charts for play.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Song/SongEntry.h"
#include "Song/SongEnvironment.h"
#include "StrikeCore/INIParser.h"
#include "StrikeCore/TextFile.h"
#include "charts/Chart.h"
#include "tests/support/TestEnvironment.h"

using namespace zanvel;
using StrikeCore::Instrument;
namespace fs = std::filesystem;

namespace {

// Matches the file name exactly, case included, and returns the folders that hold it. The order is
// whatever the file system gives, so no test may rely on it.
std::vector<fs::path> RealSongFolders(const std::string& fileName) {
    std::vector<fs::path> folders;
    for (const auto& entry : fs::recursive_directory_iterator(testsupport::TestDataDir() / "real-songs"))
        if (entry.is_regular_file() && entry.path().filename() == fileName) folders.push_back(entry.path().parent_path());
    return folders;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of blanks only has no first character to cut from. Otherwise "  a b " has first = 2 and
    // last = 4, and 4 - 2 + 1 = 3 characters remain.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, which bytes above 0x7F are where char is
    // signed; hence the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The keys of the [song] section read line by line, the first of each key kept.
std::map<std::string, std::string> SongSection(const fs::path& file) {
    std::string text = StrikeCore::TextFile::ReadAllBytes(file);
    // With the mark left in, the first line would not start with "[" and its section would be
    // missed.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::map<std::string, std::string> keys;
    bool inSong = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line break still counts.
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        // Moved on before the continue below, or a section line would be read for ever.
        start = end + 1;
        // A line starting with a bracket also ends the section before it. Lower makes "[Song]" of
        // a chart file match, and the brace lines there drop out for want of an equals sign.
        if (line.starts_with("[")) {
            inSong = Lower(line) == "[song]";
            continue;
        }
        // Splits at the first equals sign, so a value may contain more of them. A line that starts
        // with one has no key and is skipped.
        const auto equals = line.find('=');
        if (inSong && equals != std::string::npos && equals > 0)
            keys.emplace(Lower(Trim(line.substr(0, equals))), Trim(line.substr(equals + 1)));
    }
    return keys;
}

// Gives nothing for a missing key, an empty value or a value with other text after the digits:
// "1:30" stops at the colon. Base 10 keeps "05" from being read as octal.
std::optional<long> Integer(const std::map<std::string, std::string>& keys, const std::string& key) {
    auto it = keys.find(key);
    if (it == keys.end() || it->second.empty()) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(it->second.c_str(), &end, 10);
    return *end == '\0' ? std::optional<long>(value) : std::nullopt;
}

// A missing key and an empty value look the same here, as they do in an entry read from song.ini.
std::string TextOf(const std::map<std::string, std::string>& keys, const std::string& key) {
    auto it = keys.find(key);
    return it == keys.end() ? std::string() : it->second;
}

const std::string& Scratch(const SongEntry& entry, MetadataKind kind) {
    // Static, because the function returns a reference. The marker tells a text that was not set
    // from one that is empty.
    static const std::string none = "<unset>";
    const auto& text = entry.metadataCache[static_cast<int>(kind)];
    return text ? *text : none;
}

}  // namespace

TEST(SongEntryRealSongs, SongIniValuesMatchTheFile) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    const auto folders = RealSongFolders("song.ini");
    // Without folders the loop would check nothing and the test would pass.
    ASSERT_FALSE(folders.empty());
    // Instrument, key and older key; an empty third text means that there is no older key.
    const std::vector<std::tuple<Instrument, std::string, std::string>> ratings{
        {Instrument::Guitar, "diff_guitar", ""},        {Instrument::Bass, "diff_bass", ""},
        {Instrument::Rhythm, "diff_rhythm", ""},        {Instrument::GuitarCoop, "diff_guitar_coop", "diff_coop"},
        {Instrument::GHLGuitar, "diff_guitarghl", ""},  {Instrument::GHLBass, "diff_bassghl", ""},
        {Instrument::Drums, "diff_drums", ""},          {Instrument::Keys, "diff_keys", ""},
        {Instrument::Band, "diff_band", ""},            {Instrument::ProDrums, "diff_drums_real", ""},
        {Instrument::GHLRhythm, "diff_rhythm_ghl", "diff_rhythmghl"},
        {Instrument::GHLGuitarCoop, "diff_guitar_coop_ghl", "diff_coopghl"},
    };
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.string());
        const auto keys = SongSection(folder / "song.ini");
        SongEntry entry(folder.string());
        ASSERT_TRUE(entry.metadataLoaded);
        for (const auto& [kind, key] : {std::pair{MetadataKind::Name, "name"}, std::pair{MetadataKind::Artist, "artist"},
                                        std::pair{MetadataKind::Album, "album"}, std::pair{MetadataKind::Genre, "genre"},
                                        std::pair{MetadataKind::Year, "year"}})
            EXPECT_EQ(Scratch(entry, kind), TextOf(keys, key)) << key;
        // The presence of the key decides, not its value: an empty charter still wins over frets.
        EXPECT_EQ(Scratch(entry, MetadataKind::Charter), TextOf(keys, keys.contains("charter") ? "charter" : "frets"));
        for (const auto& [instrument, key, olderKey] : ratings) {
            // Reads as (key present or no older key) ? key : olderKey. With only diff_coop in the
            // file, GuitarCoop is compared with that.
            const std::string& used = keys.contains(key) || olderKey.empty() ? key : olderKey;
            // The cast keeps the low byte, as the entry does. A missing or non-numeric rating is
            // -1.
            EXPECT_EQ(entry.intensities[static_cast<int>(instrument)], static_cast<std::int8_t>(Integer(keys, used).value_or(-1)))
                << key;
        }
        EXPECT_EQ(entry.songLength, Integer(keys, "song_length").value_or(0));
        // Keeps two zeros from agreeing when neither side has read a length.
        EXPECT_GT(entry.songLength, 0);
        EXPECT_EQ(entry.previewStart, Integer(keys, "preview_start_time").value_or(-1));
        EXPECT_EQ(entry.playlistTrack, Integer(keys, "playlist_track").value_or(16000));
        EXPECT_EQ(entry.albumTrack, Integer(keys, keys.contains("album_track") ? "album_track" : "track").value_or(16000));
        EXPECT_EQ(entry.iconName, Lower(TextOf(keys, "icon")));
        // Integer knows numbers only, so the flags in the data files have to be written as 0 or 1
        // for these comparisons.
        EXPECT_EQ(entry.forceProDrums, Integer(keys, "pro_drums").value_or(0) != 0);
        EXPECT_EQ(entry.forceFiveLane, Integer(keys, "five_lane_drums").value_or(0) != 0);
        EXPECT_EQ(entry.modchart, Integer(keys, "modchart").value_or(0) != 0);

        SongIniOptions options;
        options.ReadFromIni(entry);
        EXPECT_EQ(options.delay, Integer(keys, "delay").value_or(0));
        EXPECT_EQ(options.videoStartTime, Integer(keys, "video_start_time").value_or(0));
        EXPECT_EQ(options.multiplierNote, Integer(keys, "multiplier_note").value_or(0));
        EXPECT_EQ(options.endEvents, Integer(keys, "end_events").value_or(1) != 0);
    }
}

// The chart header read on its own, for folders whose song.ini is missing.
TEST(SongEntryRealSongs, ChartHeadersMatchTheFile) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    const auto folders = RealSongFolders("notes.chart");
    ASSERT_FALSE(folders.empty());
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.string());
        std::map<std::string, std::string> header;
        for (const auto& [key, value] : SongSection(folder / "notes.chart")) {
            std::string unquoted;
            // Quotes go before trimming, so that blanks just inside them are cut as well.
            for (char c : value)
                if (c != '"') unquoted += c;
            header[key] = Trim(unquoted);
        }
        // The folder does not exist, so the constructor finds nothing and the values below come
        // from ReadChartHeader alone.
        SongEntry entry((folder / "missing").string());
        ASSERT_TRUE(entry.ReadChartHeader(folder / "notes.chart"));
        EXPECT_EQ(Scratch(entry, MetadataKind::Name), header["name"]);
        EXPECT_EQ(Scratch(entry, MetadataKind::Artist), header["artist"]);
        EXPECT_EQ(Scratch(entry, MetadataKind::Charter), header["charter"]);
        // Asked before header["year"] is used, because operator[] would add the key. A chart
        // without a year leaves the text unset, not empty.
        if (header.contains("year")) {
            std::string year = header["year"];
            if (year.starts_with(", ")) year.erase(0, 2);
            EXPECT_EQ(Scratch(entry, MetadataKind::Year), year);
        } else {
            EXPECT_EQ(Scratch(entry, MetadataKind::Year), "<unset>");
        }

        // Offset in seconds to milliseconds, rounded up, by moving the decimal point in the text.
        const std::string offset = header["offset"];
        // Working on the digits avoids binary rounding. "0.0015" gives 0 whole seconds, "001" as 1
        // ms, and the 5 left over raises it to 2. Each chart needs an Offset line that is not
        // negative, since std::stol throws on empty text and the sign is not carried to the
        // fraction.
        const auto point = offset.find('.');
        std::string fraction = point == std::string::npos ? "" : offset.substr(point + 1);
        long delay = std::stol(offset.substr(0, point)) * 1000;
        // The padding turns a short fraction into three digits: "3" becomes "300".
        delay += std::stol((fraction + "000").substr(0, 3));
        if (fraction.size() > 3 && fraction.find_first_not_of('0', 3) != std::string::npos) ++delay;
        // The header's offset goes to the shared current options, not into the entry.
        EXPECT_EQ(SongEnvironment::Current().currentOptions->delay, delay);
    }
}

// Writing back into real files keeps every key the game does not write, with its value.
TEST(SongEntryRealSongs, WriteBackKeepsUnknownKeys) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    // Includes the older keys, which writing back replaces with the current ones. A new key
    // written by WriteMetadata belongs in this list.
    const std::vector<std::string> written{
        "name", "artist", "album", "genre", "year", "diff_band", "diff_guitar", "diff_rhythm", "diff_bass", "diff_drums",
        "diff_drums_real", "diff_keys", "diff_guitarghl", "diff_bassghl", "diff_rhythm_ghl", "diff_guitar_coop_ghl",
        "diff_guitar_coop", "preview_start_time", "pro_drums", "five_lane_drums", "icon", "album_track",
        "playlist_track", "charter", "modchart", "song_length", "end_events", "diff_coop", "diff_coopghl",
        "diff_rhythmghl"};
    testsupport::TempDir dir("real");
    int index = 0;
    for (const fs::path& original : RealSongFolders("song.ini")) {
        SCOPED_TRACE(original.string());
        const fs::path folder = dir / std::to_string(index++);
        fs::create_directories(folder);
        // Works on a copy, so the shared data stays as it is.
        fs::copy_file(original / "song.ini", folder / "song.ini");
        const auto before = SongSection(folder / "song.ini");

        SongEntry entry(folder.string());
        entry.BuildMetadata();
        // With false the play options are left alone, so a key such as delay counts as one that
        // must keep its value.
        ASSERT_TRUE(entry.WriteMetadata(false));
        const auto after = SongSection(folder / "song.ini");
        for (const auto& [key, value] : before) {
            if (std::find(written.begin(), written.end(), key) != written.end()) continue;
            ASSERT_TRUE(after.contains(key)) << key;
            EXPECT_EQ(after.at(key), value) << key;
        }
        // These keys are written, yet their text must not change. A missing key that is now
        // present but empty passes, as TextOf treats both alike.
        for (const char* key : {"name", "artist", "album", "genre", "year"})
            EXPECT_EQ(TextOf(after, key), TextOf(before, key)) << key;

        // The written file reads back to the same entry; unrated pro drums now holds the drums rating.
        SongEntry reread(folder.string());
        // Compared through GetIntensity, as the raw values may differ: -1 for pro drums before
        // writing, the drums rating after it. The getter gives the drums rating in both cases.
        for (int i = 0; i < SongEntry::INTENSITY_COUNT; ++i)
            EXPECT_EQ(reread.GetIntensity(Instrument(i)), entry.GetIntensity(Instrument(i))) << i;
        EXPECT_EQ(reread.songLength, entry.songLength);
        EXPECT_EQ(reread.albumTrack, entry.albumTrack);
        EXPECT_EQ(Scratch(reread, MetadataKind::Charter), Scratch(entry, MetadataKind::Charter));
    }
}

// The chart of each real song loads for play through the reader of its kind once its checksum is set.
TEST(SongEntryRealSongs, ChartsLoadForPlay) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    int loaded = 0;
    for (const char* chartName : {"notes.chart", "notes.mid"}) {
        for (const fs::path& folder : RealSongFolders(chartName)) {
            SCOPED_TRACE((folder / chartName).string());
            SongEntry entry(folder.string());
            // No scan runs here, so the chart name and the checksum are set by hand. LoadChart
            // refuses a folder's chart whose bytes do not match the checksum.
            entry.chartName = chartName;
            const std::string bytes = StrikeCore::TextFile::ReadAllBytes(folder / chartName);
            entry.SetChecksum({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
            EXPECT_EQ(entry.isMIDIChart(), std::string(chartName) == "notes.mid");
            ASSERT_NE(entry.ParseChart(true), nullptr);
            const auto chart = entry.LoadChart();
            ASSERT_NE(chart, nullptr);
            EXPECT_TRUE(chart->parsedWithoutErrors);
            ++loaded;
        }
    }
    // Counts both kinds together and fails if the data folder holds too few charts to prove
    // anything.
    EXPECT_GE(loaded, 6);
}
