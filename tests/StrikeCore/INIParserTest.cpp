/*
 * Exercises the INI parser from loading to saving: line forms, typed reads and writes, deletes,
 * encodings, dates and failed saves. The parser loads a text, answers reads from memory including
 * values just written, and puts changes on disk at Close. Most file tests therefore write or copy
 * a file into a temporary folder, run the parser up to Close and then compare raw bytes or reopen
 * the file with a second parser. Texts given to OpenFromString have no file behind them and serve
 * the tests that only look at parsing and formatting.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>

#include "StrikeCore/INIParser.h"
#include "StrikeCore/TextFile.h"
#include "tests/support/TestEnvironment.h"

using StrikeCore::INIParser;
namespace fs = std::filesystem;

namespace {

fs::path Fixture(const std::string& name) { return testsupport::FixturesDir() / "ini" / name; }

std::string Bytes(const fs::path& path) { return StrikeCore::TextFile::ReadAllBytes(path); }

// Returns a private copy, so that a test can save without changing the fixture that later tests
// read.
fs::path CopyFixture(const testsupport::TempDir& dir, const std::string& name) {
    fs::copy_file(Fixture(name), dir / name);
    return dir / name;
}

}  // namespace

TEST(INIParser, WorkedExampleRoundTripsByteForByte) {
    testsupport::TempDir dir("ini");
    const auto path = CopyFixture(dir, "video_audio.ini");
    INIParser ini;
    ini.Open(path);
    ini.WriteValue("video", "vsync", "1");
    ini.WriteValue("video", "msaa", 2);
    ini.WriteValue("game", "speed", 100);
    ini.KeyDelete("audio", "volume");
    ini.Close();
    // The two files are compared as bytes, so spacing, blank lines and the order of untouched
    // lines count too.
    EXPECT_EQ(Bytes(path), Bytes(Fixture("video_audio.expected.ini")));
    // Close also detaches the parser from its file.
    EXPECT_FALSE(ini.FileName().has_value());
}

TEST(INIParser, ReadOnlyUseNeverRewritesTheFile) {
    testsupport::TempDir dir("ini");
    const auto path = CopyFixture(dir, "crlf_bom_repeats.ini");
    // Moved back an hour so that a rewrite would show as a newer time even on a file system with
    // coarse timestamps.
    const auto before = fs::last_write_time(path) - std::chrono::hours(1);
    fs::last_write_time(path, before);
    const std::string bytes = Bytes(path);

    INIParser ini;
    ini.Open(path);
    EXPECT_EQ(ini.ReadValue("game", "speed", 0), 1);
    ini.Close();
    EXPECT_EQ(Bytes(path), bytes);  // CRLF and BOM stay while nothing changed
    EXPECT_EQ(fs::last_write_time(path), before);
}

TEST(INIParser, CrlfBomRepeatsAndPreambleLoadAndFlushAsDocumented) {
    testsupport::TempDir dir("ini");
    const auto path = CopyFixture(dir, "crlf_bom_repeats.ini");
    INIParser ini;
    ini.Open(path);
    // Section names are listed in lower case and once each, although the file has both [Game] and
    // [game].
    EXPECT_EQ(ini.GetSections(), (std::vector<std::string>{"game", "audio"}));
    EXPECT_EQ(ini.ReadValue("game", "speed", 0), 1);          // the first value of a repeated key wins
    EXPECT_EQ(ini.ReadValue("game", "extra", -1), -1);        // a repeated section adds nothing
    EXPECT_EQ(ini.ReadValue("Game", "speed", 0), 1);          // section lookup falls back to lower case
    EXPECT_FALSE(ini.IsKeyExists("game", "Speed"));           // key lookup is exact
    EXPECT_FALSE(ini.IsKeyExists("game", "preamble"));        // keys before any section are not readable
    EXPECT_EQ(ini.ReadValue("audio", "volume", 0), 80);

    ini.WriteValue("game", "speed", 9);
    ini.WriteValue("game", "new", 5);
    ini.Close();
    // A save that has changes writes "\n" line ends and no byte-order mark. The new speed replaces
    // the first of the two speed lines, and the new key joins the first [Game] section, not the
    // later [game]. Lines that readers cannot reach, such as the preamble and the repeats, are
    // still kept.
    EXPECT_EQ(Bytes(path),
              "preamble = kept\n"
              "[Game]\n"
              "speed = 9\n"
              "speed = 2\n"
              "; note = not a key\n"
              "new = 5\n"
              "\n"
              "[audio]\n"
              "volume = 80\n"
              "[game]\n"
              "speed = 3\n");
}

TEST(INIParser, ByteOrderMarksSelectTheEncoding) {
    for (const char* name : {"utf16_bom.ini", "utf16be_bom.ini", "utf32_bom.ini"}) {
        INIParser ini;
        // Opened in place without a copy, which works because nothing is written and Close then
        // leaves the file alone.
        ini.Open(Fixture(name));
        EXPECT_EQ(ini.ReadValue("song", "name", ""), "Grüße 🎸") << name;
        ini.Close();
    }
}

TEST(INIParser, VeryLongLinesSurvive) {
    testsupport::TempDir dir("ini");
    // 1 << 20 is 1048576 characters, so a loader or writer that used a fixed line buffer would cut
    // or split these lines.
    const std::string longValue(1 << 20, 'x');
    const std::string longComment = "; " + std::string(1 << 20, 'c');
    {
        std::ofstream out(dir / "long.ini", std::ios::binary);
        out << longComment << "\n[s]\nkey = " << longValue << "\n";
    }
    INIParser ini;
    ini.Open(dir / "long.ini");
    EXPECT_EQ(ini.ReadValue("s", "key", ""), longValue);
    ini.WriteValue("s", "other", "1");
    ini.Close();
    // A new key is put at the end of its section, followed by an empty line.
    EXPECT_EQ(Bytes(dir / "long.ini"), longComment + "\n[s]\nkey = " + longValue + "\nother = 1\n\n");
}

TEST(INIParser, LineForms) {
    INIParser ini;
    // Line ends are mixed on purpose: "\n", "\r\n" and a lone "\r" each end a line. "[]" and "=x"
    // have no name and add nothing.
    ini.OpenFromString(
        "[ Video ]\n[]\n=x\nKey = a = b\nempty=\ncomment = b ; c\n\t spaced\t=\t v \t\r"
        "[Second]\rA=1\r\n");
    // Spaces inside the brackets belong to the name, so "[ Video ]" becomes " video " with both
    // spaces.
    EXPECT_EQ(ini.GetSections(), (std::vector<std::string>{" video ", "second"}));
    EXPECT_EQ(ini.GetKeys(" video "), (std::vector<std::string>{"key", "empty", "comment", "spaced"}));
    // Only the first "=" splits key from value, so "Key = a = b" reads as "a = b".
    EXPECT_EQ(ini.ReadValue(" video ", "key", ""), "a = b");
    // A key with an empty value exists, so the default is not used.
    EXPECT_EQ(ini.ReadValue(" video ", "empty", "default"), "");
    EXPECT_EQ(ini.ReadValue(" video ", "comment", ""), "b ; c");
    EXPECT_EQ(ini.ReadValue(" video ", "spaced", ""), "v");
    EXPECT_EQ(ini.ReadValue("second", "a", 0), 1);
    EXPECT_THROW(ini.GetKeys("Second"), std::out_of_range);  // GetKeys matches the name exactly
    EXPECT_TRUE(ini.IsSectionExists("SECOND"));
}

TEST(INIParser, TypedReads) {
    INIParser ini;
    ini.OpenFromString(
        "[b]\ntwo=2\nminus=-1\nupper=TRUE\nzero=0\nfalse=false\nyes=yes\nbig=99999999999999999999\n"
        "[i]\nexp=1e3\nwhole=12.0\nhalf=12.5\nhex=0x10\nparen=(7)\ngroups=1,000\ntrailing=5-\nhuge=3000000000\n"
        "[d]\nfloat=0.100000001490116\nexp=1E-05\nbad=1.2.3\n");
    // Numbers count as true unless they are zero. "big" lies far outside 64 bits and still reads
    // as true.
    const std::pair<const char*, bool> bools[] = {{"two", true},   {"minus", true}, {"upper", true}, {"zero", false},
                                                  {"false", false}, {"big", true}};
    for (auto [key, expected] : bools) {
        // The opposite of the expected value is the default, so a read that fell back to it could
        // not pass.
        EXPECT_EQ(ini.ReadValue("b", key, !expected), expected) << key;
    }
    // "yes" is no recognised boolean, so the caller's default comes back, whichever it is.
    EXPECT_TRUE(ini.ReadValue("b", "yes", true));
    EXPECT_FALSE(ini.ReadValue("b", "yes", false));
    EXPECT_TRUE(ini.ReadValue("b", "missing", true));

    // -9 is the default used below and marks texts that are refused: "12.5" has a fraction, "0x10"
    // is hexadecimal, and 3000000000 is above the 32-bit limit of 2147483647.
    const std::pair<const char*, std::int32_t> ints[] = {{"exp", 1000},  {"whole", 12},   {"half", -9},
                                                         {"hex", -9},    {"paren", -7},   {"groups", 1000},
                                                         {"trailing", -5}, {"huge", -9}};
    for (auto [key, expected] : ints) EXPECT_EQ(ini.ReadValue("i", key, -9), expected) << key;
    // The same text fits 64 bits, so the type of the default decides whether it can be read.
    EXPECT_EQ(ini.ReadValue("i", "huge", std::int64_t{-9}), 3000000000);

    EXPECT_EQ(static_cast<float>(ini.ReadValue("d", "float", 0.0)), 0.1f);  // 15 digits bring the float back
    EXPECT_EQ(ini.ReadValue("d", "exp", 0.0), 1e-5);
    // A second decimal point makes the whole text invalid; the leading "1.2" is not used.
    EXPECT_EQ(ini.ReadValue("d", "bad", 4.5), 4.5);
}

TEST(INIParser, WrittenForms) {
    INIParser ini;
    // Starts with no sections at all, so the first write has to create "s". The reads below see
    // pending values before anything is flushed.
    ini.OpenFromString("");
    ini.WriteValue("s", "on", true);
    ini.WriteValue("s", "off", false);
    // Widening 0.1f gives about 0.10000000149011612, which is cut to 15 significant digits when
    // written.
    ini.WriteValue("s", "float", static_cast<double>(0.1f));
    ini.WriteValue("s", "small", 0.00001);
    ini.WriteValue("s", "long", std::int64_t{-9000000000});
    const std::vector<std::uint8_t> bytes{0x00, 0xAB, 0x7F};
    ini.WriteValue("s", "bytes", std::span<const std::uint8_t>(bytes));
    EXPECT_EQ(ini.ReadValue("s", "on", ""), "1");
    EXPECT_EQ(ini.ReadValue("s", "off", ""), "0");
    EXPECT_EQ(ini.ReadValue("s", "float", ""), "0.100000001490116");
    EXPECT_EQ(ini.ReadValue("s", "small", ""), "1E-05");
    EXPECT_EQ(ini.ReadValue("s", "long", ""), "-9000000000");
    // Bytes become two lower-case hex digits each, with leading zeros kept: 0x00 gives "00".
    EXPECT_EQ(ini.ReadValue("s", "bytes", ""), "00ab7f");
    EXPECT_EQ(ini.ReadValue("s", "bytes", std::vector<std::uint8_t>{}), bytes);
    EXPECT_TRUE(ini.IsKeyExists("s", "on"));

    EXPECT_EQ(INIParser::DecodeByteArray("ABc"), (std::vector<std::uint8_t>{0xAB}));  // odd last character ignored
    EXPECT_TRUE(INIParser::DecodeByteArray("a").empty());
    // Decoding directly throws on a character that is no hex digit, while ReadValue below turns
    // the same kind of failure into the default.
    EXPECT_THROW(INIParser::DecodeByteArray("0g"), std::invalid_argument);
    ini.WriteValue("s", "notbytes", "zz");
    EXPECT_EQ(ini.ReadValue("s", "notbytes", std::vector<std::uint8_t>{1}), std::vector<std::uint8_t>{1});
}

// Deletes and writes are held as pending edits and applied to the original lines at Close, so
// their order and the state of the file at the last flush decide where the text lands.
TEST(INIParser, DeletesAndRewritesLandWhereTheyShould) {
    testsupport::TempDir dir("ini");
    const auto path = dir / "edit.ini";
    {
        std::ofstream out(path, std::ios::binary);
        out << "[a]\nx = 1\ny = 2\n\n[gone]\nk = v\n; stays\n[c]\nz = 3\n";
    }
    INIParser ini;
    ini.Open(path);
    ini.KeyDelete("a", "x");
    ini.WriteValue("a", "x", "new");      // deleted then written: lands on the old line
    ini.WriteValue("c", "fresh", "f");
    ini.KeyDelete("c", "fresh");          // written since the last flush: still appended
    // Section names ignore case here, so "GONE" removes [gone] with its key. The comment line
    // after it is kept.
    ini.SectionDelete("GONE");
    ini.KeyDelete("a", "missing");        // nothing to delete
    ini.Close();
    EXPECT_EQ(Bytes(path), "[a]\nx = new\ny = 2\n\n; stays\n[c]\nz = 3\nfresh = f\n\n");
}

TEST(INIParser, OpenCreatesMissingFileAndReportsBadFolders) {
    testsupport::TempDir dir("ini");
    INIParser ini;
    ini.Open(dir / "new.ini");
    EXPECT_TRUE(fs::exists(dir / "new.ini"));
    EXPECT_EQ(fs::file_size(dir / "new.ini"), 0u);
    ini.Close();

    INIParser missing;
    // Only the file itself is created when missing, not its folder.
    EXPECT_THROW(missing.Open(dir / "no-such-folder" / "x.ini"), std::runtime_error);
}

TEST(INIParser, InstanceFromStringNeverWrites) {
    INIParser ini;
    ini.OpenFromString("[a]\nk = 1\n");
    ini.WriteValue("a", "k", 2);
    ini.Close();
    // Closing drops the text the parser was opened from, even though a value had changed.
    EXPECT_FALSE(ini.iniString().has_value());
}

// Makes a save break off halfway and checks three things: the old file is intact, no extra file
// remains, and the parser still holds the change so that Close can be tried again.
TEST(INIParser, FailedWriteLeavesTheOldFileWhole) {
    testsupport::TempDir dir("ini");
    const auto path = CopyFixture(dir, "video_audio.ini");
    const std::string before = Bytes(path);

    INIParser ini;
    ini.Open(path);
    // 100000 characters cannot fit under the 4096-byte limit set below, so the write is certain to
    // hit it.
    ini.WriteValue("video", "huge", std::string(100000, 'x'));

    // Let the write fail after its first bytes: the file size limit cuts it part-way.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error, which the
    // parser can report as an exception.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so an ordinary process may raise the
    // soft one again afterwards.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(ini.Close(), std::runtime_error);
    // The limit and the handler belong to the whole process, so both are put back before anything
    // else writes. EXPECT_THROW does not leave the test on failure, so these lines are reached
    // either way.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(Bytes(path), before);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u);  // no temporary file left behind

    // Nothing was lost: a later close writes the change.
    ini.Close();
    INIParser check;
    check.Open(path);
    EXPECT_EQ(check.ReadValue("video", "huge", "").size(), 100000u);
    check.Close();
}

namespace {

// Turns two hex digits at a time into one byte, so "efbb" gives 0xEF, 0xBB. An odd last digit is
// ignored, and std::stoi throws if a pair does not start with a hex digit.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

// Collects what a file means to a reader: each section and key with its text. The map leaves order
// out of the comparison, so two parsers are equal when they answer the same reads.
std::map<std::pair<std::string, std::string>, std::string> Values(const INIParser& ini) {
    std::map<std::pair<std::string, std::string>, std::string> values;
    for (const auto& section : ini.GetSections())
        for (const auto& key : ini.GetKeys(section)) values[{section, key}] = ini.ReadValue(section, key, "");
    return values;
}

}  // namespace

// A file that begins with two byte-order marks: the second is the text's first character, so its
// first line is no section header. The save must keep it so, or the line becomes one and the
// lines after it change their meaning. The inputs are what fuzzing found (an INI file and a song.ini).
TEST(INIParser, ASaveKeepsASecondByteOrderMarkAndWhatTheFileMeans) {
    testsupport::TempDir dir("ini");
    const std::string inputs[] = {
        "efbbbfefbbbf205b475d0d1eff0a5b3d010000ff0bff",
        "efbbbfefbbbf5b536f6e675d0d0a6e5b6d6531580d0a66726574636b203d20320d0a736f6e675f6c656e677468203d205b735b0d0d0d"
        "0d0d0d0d0d0d0d0d0d5b536f6e675d0d0a6e616d653d580d0a6672657473200d3d59200d0a747261636b203d20320d0a736f6e675f6c"
        "656e677468203d20303035353535353535350d0d3535350d353535353535353535350a353535",
    };
    for (const std::string& hex : inputs) {
        SCOPED_TRACE(hex.substr(0, 40));
        const fs::path path = dir / "file.ini";
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before Open. Truncating clears what the previous round left under the same name.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << FromHex(hex);
        INIParser ini;
        ini.Open(path);
        // Taken before the write, then extended by the one added key, so any other change in
        // meaning after the save shows as a difference.
        auto expected = Values(ini);
        ini.WriteValue("added", "key", "1");
        expected[{"added", "key"}] = "1";
        ini.Close();

        // The next load takes one mark as the encoding sign, so both must be written for one to
        // remain in the text.
        EXPECT_TRUE(Bytes(path).starts_with("\xEF\xBB\xBF\xEF\xBB\xBF"));
        INIParser check;
        check.Open(path);
        EXPECT_EQ(Values(check), expected);
        check.Close();
    }
}

TEST(INIParser, DatesAndTimesInTheGeneralFormRoundTripAndOddTextGivesTheDefault) {
    using StrikeCore::DateTime;
    using namespace std::chrono;
    // The fallback differs from each date in the text below, so a read that gave up cannot look
    // like a success.
    const DateTime fallback = local_days(2000y / 1 / 1) + 12h;
    const DateTime written = local_days(2009y / 6 / 15) + 13h + 45min + 30s;
    testsupport::TempDir dir("ini");
    {
        INIParser ini;
        ini.Open(dir / "dates.ini");
        ini.WriteValue("when", "played", written);
        ini.WriteValue("when", "first", local_days(1y / 1 / 1));
        ini.Close();
    }
    // The month comes first and every part is padded to a fixed width, with a 24-hour clock.
    EXPECT_NE(StrikeCore::TextFile::ReadAllBytes(dir / "dates.ini").find("played = 06/15/2009 13:45:30"), std::string::npos);

    INIParser ini;
    ini.OpenFromString(
        "[when]\nplayed = 06/15/2009 13:45:30\nfirst = 01/01/0001 00:00:00\nshort = 6/5/2009 7:05\n"
        "dateonly =  6/15/2009  \nsortable = 2009-06-15T13:45:30\nspaced = 2009-06-15 13:45\n"
        "impossible = 02/30/2009 10:00:00\nlatehour = 06/15/2009 24:00:00\nwords = yesterday\n"
        "trailing = 06/15/2009 13:45:30 pm\nempty =\n");
    EXPECT_EQ(ini.ReadValue("when", "played", fallback), written);
    EXPECT_EQ(ini.ReadValue("when", "first", fallback), local_days(1y / 1 / 1));
    EXPECT_EQ(ini.ReadValue("when", "short", fallback), local_days(2009y / 6 / 5) + 7h + 5min);
    // A missing time means midnight, and spaces around the value are ignored.
    EXPECT_EQ(ini.ReadValue("when", "dateonly", fallback), local_days(2009y / 6 / 15));
    EXPECT_EQ(ini.ReadValue("when", "sortable", fallback), written);
    // Seconds may be left out and then count as 0.
    EXPECT_EQ(ini.ReadValue("when", "spaced", fallback), local_days(2009y / 6 / 15) + 13h + 45min);
    // 02/30 has the right form but is no real day, hour 24 is past the last hour 23, and the extra
    // "pm" shows that the whole text has to match.
    for (const char* key : {"impossible", "latehour", "words", "trailing", "empty", "missing"})
        EXPECT_EQ(ini.ReadValue("when", key, fallback), fallback) << key;
}
