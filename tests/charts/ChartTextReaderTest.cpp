/*
 * Feeds chart text, written inline or loaded from fixture files, to the text reader and checks the
 * chart that comes back. Good input is checked field by field. Bad content does not throw: it
 * shows as a cleared parsedWithoutErrors flag plus one logged line of Exception level, which the
 * tests pick up with a capture made before the read. Exceptions are expected just for input
 * without any bytes and for a folder without a chart file. The second argument of the read calls
 * is false for a full read and true for a scan, which builds no beat grid.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "charts/Chart.h"
#include "tests/charts/ChartTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace zanvel {
namespace {

using testing::CapturedChartLog;
using testing::ReadChartText;
using L = ChartNoteLane;

// Binary mode keeps the file's line ends as they are, so the callers decide which ones the reader
// sees. A file that cannot be opened gives an empty string here, and the failure shows later in
// the expectations.
std::string Fixture(const std::string& name) {
    std::ifstream in(testsupport::FixturesDir() / "charts" / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Expects text with bare line feeds; a text that already has CRLF would come out with two carriage
// returns per line.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// UTF-16 LE with its byte-order mark, for the ASCII and two-byte UTF-8 characters of the fixtures.
std::string Utf16Le(const std::string& utf8) {
    std::string out = "\xFF\xFE";
    for (size_t i = 0; i < utf8.size(); ++i) {
        // The cast to unsigned char matters: where char is signed, a byte such as 0xC3 would be
        // sign-extended to a huge value, and the high byte written below would be wrong.
        uint32_t c = static_cast<unsigned char>(utf8[i]);
        // Joins five bits of the lead byte with six of the next and steps over that next byte. For
        // "ö", 0xC3 0xB6, this is (3 << 6) | 0x36 = 0xF6. Three-byte characters do not fit this
        // mask, so fixtures must stay without them.
        if (c >= 0xC0) c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
        // Low byte first, which is what the FF FE mark at the start announces: "ö" is written as
        // F6 00.
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

// Holds the expectations that each encoding must meet. The variant name goes into the trace, so a
// failure tells which encoding broke. An ASSERT in here leaves only this function, and the caller
// goes on with the next variant.
void ExpectMinimalChart(const Chart& chart, const std::string& variant) {
    SCOPED_TRACE(variant);
    EXPECT_TRUE(chart.parsedWithoutErrors);
    EXPECT_EQ(chart.name, "Motörhead Tribute");
    EXPECT_EQ(chart.artist, "Motörhead");  // unquoted, and a word for Unicode classes
    EXPECT_EQ(chart.year, "1998");
    EXPECT_EQ(chart.player2, "Rhythm");
    EXPECT_EQ(chart.difficulty, 4);
    // 0.58 has no exact binary form and is compared with a small tolerance; 12 and 30.5 are exact,
    // so plain equality will do for them.
    EXPECT_FLOAT_EQ(chart.offset, 0.58f);
    EXPECT_EQ(chart.previewStart, 12.0f);  // whole number for a decimal key
    EXPECT_EQ(chart.previewEnd, 30.5f);
    EXPECT_EQ(chart.genre, "Speed Metal");
    EXPECT_EQ(chart.resolution, 480.0f);

    // The sizes are asserted, not just expected, because the lines that follow index into the
    // lists.
    ASSERT_EQ(chart.tempoChanges.size(), 2u);
    // Tempos are held as beats per minute times 1000, so 60000 is 60 BPM.
    EXPECT_EQ(chart.tempoChanges[0].bpm, 60000u);  // replaces the default at tick 0
    EXPECT_EQ(chart.tempoChanges[1].time, 4.0f);  // four beats at 60 BPM
    ASSERT_EQ(chart.timeSignatures.size(), 2u);
    EXPECT_EQ(chart.timeSignatures[0].numerator, 4u);
    EXPECT_EQ(chart.timeSignatures[0].denominator, 4u);
    EXPECT_EQ(chart.timeSignatures[1].numerator, 6u);
    EXPECT_EQ(chart.timeSignatures[1].denominator, 8u);

    ASSERT_EQ(chart.sections.size(), 1u);
    EXPECT_EQ(chart.sections[0].title, "Verse 1");
    ASSERT_EQ(chart.lyricEvents.size(), 3u);
    EXPECT_EQ(chart.lyricEvents[0].kind, LyricEventKind::PhraseStart);
    EXPECT_EQ(chart.lyricEvents[1].text, "Hel-");
    EXPECT_EQ(chart.lyricEvents[2].kind, LyricEventKind::PhraseEnd);
    // Asserted before the dereference, since a chart without this event leaves it empty.
    ASSERT_TRUE(chart.endEvent);
    EXPECT_EQ(chart.endEvent->tick, 1920u);  // the first end wins
    ASSERT_TRUE(chart.codaEvent);
    EXPECT_EQ(chart.codaEvent->tick, 960u);

    const NoteTrack& guitar = chart.GetTrack(ChartInstrument::Guitar, ChartDifficulty::Expert);
    ASSERT_EQ(guitar.notes.size(), 2u);
    EXPECT_EQ(guitar.notes[0].lane, L::GREEN);
    EXPECT_EQ(guitar.notes[1].tick, 480u);
    EXPECT_EQ(guitar.notes[1].lane, L::RED);
    EXPECT_EQ(guitar.notes[1].length, 240u);
    ASSERT_EQ(guitar.textEvents.size(), 1u);
    EXPECT_EQ(guitar.textEvents[0].text, "solo");
    ASSERT_EQ(guitar.starPower.size(), 1u);
    EXPECT_EQ(guitar.starPower[0].length, 480u);
    EXPECT_FALSE(chart.beatGrid.lineTimes.empty());
}

TEST(ChartTextReader, ReadsTheSameChartFromEveryEncodingAndLineEnd) {
    const std::string text = Fixture("minimal.chart");
    ExpectMinimalChart(*ReadChartText(text), "UTF-8, LF");
    // The temporary string lives until the end of the whole statement, so the view and byte span
    // made from it stay valid during the read, and so does the chart passed by reference.
    ExpectMinimalChart(*ReadChartText("\xEF\xBB\xBF" + WithCrLf(text)), "UTF-8 BOM, CRLF");
    // Carriage returns are added before the conversion so that each becomes a full two-byte unit.
    // Added afterwards, they would be single bytes and shift every later unit by one.
    ExpectMinimalChart(*ReadChartText(Utf16Le(WithCrLf(text))), "UTF-16 LE BOM, CRLF");
}

// The speed goes into timeResolution, which converts ticks to seconds, and leaves resolution as
// written: 480 * 1.5 = 720. A text without a Resolution line keeps the default 192 in both fields,
// not 288.
TEST(ChartTextReader, SongSpeedScalesOnlyAWrittenResolution) {
    const std::string text = Fixture("minimal.chart");
    auto faster = ReadChartText(text, {.songSpeed = 1.5f});
    EXPECT_EQ(faster->resolution, 480.0f);
    EXPECT_EQ(faster->timeResolution, 720.0f);

    auto plain = ReadChartText("[Song]\n{\n  Name = \"x\"\n}\n", {.songSpeed = 1.5f});
    EXPECT_EQ(plain->resolution, 192.0f);
    EXPECT_EQ(plain->timeResolution, 192.0f);
}

// The reader writes through the pointer in the context. A delay of 0 counts as empty and takes the
// chart's offset in milliseconds, 0.58 s giving 580; a delay already set, here 2000, is left
// alone.
TEST(ChartTextReader, ChartOffsetFillsAnEmptySongDelay) {
    const std::string text = Fixture("minimal.chart");
    int32_t delay = 0;
    ReadChartText(text, {.delay = &delay});
    EXPECT_EQ(delay, 580);
    delay = 2000;
    ReadChartText(text, {.delay = &delay});
    EXPECT_EQ(delay, 2000);
}

TEST(ChartTextReader, HeaderValueKinds) {
    struct Case {
        const char* line;
        // A pointer to member lets each row name the string field its line should fill, so one
        // loop serves the whole table.
        std::string Chart::*field;
        const char* expected;
    };
    // None of these lines is an error: a value of the wrong kind leaves the field empty. The
    // leading comma and space of a quoted year are dropped, and RHYTHM is matched without regard
    // to case, while another word gives "Bass".
    const Case cases[] = {
        {"Year = \", 1998\"", &Chart::year, "1998"},
        {"Year = 1998", &Chart::year, ""},  // a whole number where a text is wanted
        {"Year = \"Unknown Year\"", &Chart::year, "Unknown Year"},
        {"Player2 = keys", &Chart::player2, "Bass"},
        {"Player2 = \"RHYTHM\"", &Chart::player2, "Rhythm"},
        {"Genre = \"\"", &Chart::genre, ""},
        {"Name = (Live)\tversion", &Chart::name, "(Live)\tversion"},  // a non-word start runs to the line end
    };
    for (const Case& c : cases) {
        auto chart = ReadChartText(std::string("[Song]\n{\n  ") + c.line + "\n}\n");
        EXPECT_TRUE(chart->parsedWithoutErrors) << c.line;
        // The plain dot binds tighter than the .* operator, so this reads c.field first and then
        // applies it to the chart.
        EXPECT_EQ((*chart).*c.field, c.expected) << c.line;
    }
}

// A lone byte-order mark or mere white space is a valid chart without content, and it gets the ten
// default sections. An input of zero bytes is different and throws.
TEST(ChartTextReader, EmptyTextGivesTheDefaultChart) {
    for (const char* text : {"\xEF\xBB\xBF", " \r\n\t"}) {
        auto chart = ReadChartText(text);
        EXPECT_TRUE(chart->parsedWithoutErrors);
        EXPECT_EQ(chart->sections.size(), 10u);
    }
    EXPECT_THROW(Chart::ChartFromBytes({}, false), std::runtime_error);
}

TEST(ChartTextReader, TrackNamesPickTracksAndSkipTheRest) {
    CapturedChartLog log;
    // The vocals section has its closing brace on the same line as an event, and the sections
    // behind it must still be found. Of the two ExpertSingle sections the first has note 2,
    // yellow, and the second note 3, so the lane tells which one was kept.
    auto chart = ReadChartText(
        "[HardDoubleBass]\n{\n  0 = N 1 0\n}\n"
        "[PART Vocals]\n{\n  0 = E lyric }\n"
        "[ExpertVocals]\n{\n  0 = N 1 0\n}\n"
        "[ExpertSingleX]\n{\n  0 = N 1 0\n}\n"
        "[ExpertSingle]\n{\n  0 = N 2 0\n}\n"
        "[ExpertSingle]\n{\n  0 = N 3 0\n}\n"
        "[MediumGHLGuitar]\n{\n  0 = N 8 0\n  0 = N 7 0\n}\n"
        "[EasyKeyboard]\n{\n  0 = N 4 0\n}\n");
    EXPECT_TRUE(chart->parsedWithoutErrors);
    EXPECT_EQ(chart->GetTrack(ChartInstrument::Bass, ChartDifficulty::Hard).notes.size(), 1u);
    const NoteTrack& guitar = chart->GetTrack(ChartInstrument::Guitar, ChartDifficulty::Expert);
    ASSERT_EQ(guitar.notes.size(), 1u);
    EXPECT_EQ(guitar.notes[0].lane, L::YELLOW);  // the duplicate section is skipped
    const NoteTrack& ghl = chart->GetTrack(ChartInstrument::GHLGuitar, ChartDifficulty::Medium);
    ASSERT_EQ(ghl.notes.size(), 2u);
    EXPECT_EQ(ghl.notes[0].lane, L::B3);
    EXPECT_EQ(ghl.notes[1].lane, L::OPEN);
    EXPECT_EQ(chart->GetTrack(ChartInstrument::Keys, ChartDifficulty::Easy).notes[0].lane, L::ORANGE);
    // Comparing the full list also proves that the two vocals sections are skipped without a
    // warning, while an unknown name and a repeated one each log exactly one, in file order.
    EXPECT_EQ(log.Messages(ChartLogLevel::Warning),
              (std::vector<std::string>{"Found unexpected track name \"ExpertSingleX\"",
                                        "Found duplicate instrument type for \"ExpertSingle\""}));
}

TEST(ChartTextReader, DrumMarkersFlagsAndPhrases) {
    auto chart = ReadChartText(Fixture("drums_flags.chart"));
    ASSERT_TRUE(chart->parsedWithoutErrors);
    const NoteTrack& drums = chart->GetTrack(ChartInstrument::Drums, ChartDifficulty::Expert);
    ASSERT_EQ(drums.notes.size(), 6u);
    const ChartNote& yellow = drums.notes[0];
    EXPECT_EQ(yellow.lane, L::CYM_YELLOW);
    EXPECT_EQ(yellow.flags, ChartNoteFlags::CYMBAL | ChartNoteFlags::ACCENT);  // 34 is red only, 35 yellow
    const ChartNote& red = drums.notes[1];
    EXPECT_EQ(red.lane, L::TOM_RED);
    // Accent and ghost do not exclude each other: a note marked with both keeps both flags.
    EXPECT_EQ(red.flags, ChartNoteFlags::TOM | ChartNoteFlags::ACCENT | ChartNoteFlags::GHOST);
    EXPECT_EQ(drums.notes[2].lane, L::KICK_ORANGE);
    // Kicks carry neither TOM nor CYMBAL. This one has no flags at all, and the double kick
    // further down has just TAP.
    EXPECT_EQ(drums.notes[2].flags, ChartNoteFlags::NONE);
    EXPECT_TRUE(drums.hasProDrumMarkers);

    EXPECT_EQ(drums.notes[3].lane, L::FIVELANE_DRUM_GREEN);  // on drums 5 is a pad, so only 6 acts
    EXPECT_EQ(drums.notes[3].flags, ChartNoteFlags::TOM | ChartNoteFlags::TAP);
    EXPECT_EQ(drums.notes[4].lane, L::DOUBLEKICK_ORANGE);
    EXPECT_EQ(drums.notes[4].flags, ChartNoteFlags::TAP);
    EXPECT_TRUE(drums.isFiveLane);

    ASSERT_EQ(drums.drumFills.size(), 1u);
    EXPECT_EQ(drums.drumFills[0].length, 100u);
    ASSERT_EQ(drums.drumRolls.size(), 1u);
    EXPECT_TRUE(drums.drumRolls[0].isSpecial);
    ASSERT_EQ(drums.drumMixes.size(), 1u);  // the four-part mix text is dropped
    EXPECT_EQ(drums.drumMixes[0].difficulty, 3);
    EXPECT_EQ(drums.drumMixes[0].mix, "drums0d");
    // Mix texts leave the list of text events, both the one that became a drum mix and the one
    // that was dropped.
    EXPECT_TRUE(drums.textEvents.empty());
}

TEST(ChartTextReader, ForcedAndTapSpansTouchOnlyTheirTick) {
    auto chart = ReadChartText(Fixture("forced_tap.chart"));
    const NoteTrack& guitar = chart->GetTrack(ChartInstrument::Guitar, ChartDifficulty::Expert);
    ASSERT_EQ(guitar.notes.size(), 5u);
    EXPECT_EQ(guitar.notes[0].flags, ChartNoteFlags::FORCED);
    EXPECT_EQ(guitar.notes[1].flags, ChartNoteFlags::FORCED);  // whatever its length
    EXPECT_EQ(guitar.notes[2].flags, ChartNoteFlags::NONE);
    EXPECT_EQ(guitar.notes[3].flags, ChartNoteFlags::TAP);
    EXPECT_EQ(guitar.notes[3].GetNoteType({}), NoteType::Tap);
    EXPECT_EQ(guitar.notes[4].lane, L::OPEN);
    // Asks for the resulting note type and not for the flags: an open note must not play as a tap,
    // even where a tap line stands at its tick.
    EXPECT_NE(guitar.notes[4].GetNoteType({}), NoteType::Tap);
}

TEST(ChartTextReader, RepeatedSpansOnACrowdedTickActOnce) {
    // Twenty thousand notes at one tick, each followed by its own forced and tap line: every note takes
    // both flags, and the crowd is walked once per kind of line, not once per line.
    std::string lines;
    // One walk over the crowd per span line would be 40,000 lines times 20,000 notes, or 800
    // million steps; one walk per kind is 40,000. The early notes stand before most of the span
    // lines and the late ones after them, yet all need both flags.
    for (int i = 0; i < 20000; ++i) lines += "  480 = N 1 0\n  480 = N 5 0\n  480 = N 6 0\n";
    auto chart = ReadChartText("[ExpertSingle]\n{\n" + lines + "  960 = N 2 0\n}\n");
    const NoteTrack& guitar = chart->GetTrack(ChartInstrument::Guitar, ChartDifficulty::Expert);
    ASSERT_EQ(guitar.notes.size(), 20001u);
    // Asserted so that a failure stops at the first wrong note instead of printing up to 20,000
    // messages.
    for (size_t i = 0; i < 20000; ++i) ASSERT_EQ(guitar.notes[i].flags, ChartNoteFlags::FORCED | ChartNoteFlags::TAP) << i;
    EXPECT_EQ(guitar.notes.back().flags, ChartNoteFlags::NONE);

    // The same for drums: a second 66 must leave the already converted cymbal lane as it is, and a
    // second 35 adds nothing to the accent.
    auto drums = ReadChartText("[ExpertDrums]\n{\n  0 = N 2 0\n  0 = N 66 0\n  0 = N 35 0\n  0 = N 66 0\n  0 = N 35 0\n}\n");
    const ChartNote& yellow = drums->GetTrack(ChartInstrument::Drums, ChartDifficulty::Expert).notes[0];
    EXPECT_EQ(yellow.lane, L::CYM_YELLOW);
    EXPECT_EQ(yellow.flags, ChartNoteFlags::CYMBAL | ChartNoteFlags::ACCENT);
}

TEST(ChartTextReader, BrokenFilesStopWithTheRightError) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;  // the logged error holds this
    };
    // A line whose shape cannot be read is a lexing error; a well-formed line with an illegal
    // value or order is a parsing error. Line numbers count from 1, and the song is called
    // "<unknown>" until a Name has been read. The tempo 4294967296 is 2^32, the first value that
    // no longer fits 32 unsigned bits.
    const Case cases[] = {
        {"garbage between sections", "[Song]\n{\n}\nhello\n",
         "Lexing Exception Encountered in \"<unknown>\" on line 4."},
        {"no brace after the name", "[Song]\n  Name = \"x\"\n}\n", "Lexing Exception Encountered in \"<unknown>\" on line 2."},
        {"section never closed", "[Song]\n{\n  Name = \"x\"\n", "Unexpected end of the chart text"},
        {"track never closed", "[ExpertSingle]\n{\n  0 = N 0 0\n", "Unexpected end of the chart text"},
        {"unquoted words", "[Song]\n{\n  Name = Two Words\n}\n",
         "Lexing Exception Encountered in \"<unknown>\" on line 3 while lexing the header section."},
        {"garbage sync line", "[Song]\n{\n  Name = \"S\"\n}\n[SyncTrack]\n{\n  0 = X 1\n}\n",
         "Lexing Exception Encountered in \"S\" on line 7 while lexing the sync track."},
        {"unquoted event", "[Events]\n{\n  0 = E section\n}\n", "on line 3 while lexing the events track."},
        {"bad track type", "[ExpertSingle]\n{\n  0 = N 0 0\n  10 = Q 0 0\n}\n",
         "on line 4 while lexing a track section."},
        {"track line without equals", "[ExpertSingle]\n{\n  0 N 0 0\n}\n", "on line 3 while lexing a track section."},
        {"sync out of order", "[SyncTrack]\n{\n  960 = B 120000\n  768 = B 100000\n}\n",
         "Parsing Exception Encountered in \"<unknown>\" on line 4 while parsing the sync track. The sync event occuring "
         "at offset 768 is out of order. It comes after the sync event at 960 which is illegal."},
        {"events out of order", "[Events]\n{\n  50 = E \"a\"\n  10 = E \"b\"\n}\n",
         "on line 4 while parsing the events track. The event track event occuring at offset 10 is out of order. It "
         "comes after the event at 50 which is illegal."},
        {"track out of order", "[ExpertSingle]\n{\n  50 = N 0 0\n  10 = N 0 0\n}\n",
         "on line 4 while parsing a track section. A track event occuring at offset 10 is out of order. It comes after "
         "the track event at 50 which is illegal."},
        {"zero resolution", "[Song]\n{\n  Name = \"Z\"\n  Resolution = 0\n}\n",
         "Parsing Exception Encountered in \"Z\" on line 4 while parsing the header section. The resolution 0 is not above 0."},
        {"negative resolution", "[Song]\n{\n  Resolution = -192\n}\n", "The resolution -192 is not above 0."},
        {"zero tempo", "[SyncTrack]\n{\n  0 = B 0\n}\n", "on line 3 while parsing the sync track. The tempo change"},
        {"huge header number", "[Song]\n{\n  Resolution = 99999999999\n}\n",
         "on line 3 while parsing the header section. The number 99999999999 is too large."},
        {"huge sync tick", "[SyncTrack]\n{\n  99999999999 = B 120000\n}\n", "The number 99999999999 is too large."},
        {"huge tempo", "[SyncTrack]\n{\n  0 = B 4294967296\n}\n", "The number 4294967296 is too large."},
        {"signed exponent", "[Song]\n{\n  Offset = 1e-3\n}\n", "while lexing the header section."},
        {"track name too short", "[E]\n{\n}\n", "Track name \"E\" is too short"},
        {"bad mix difficulty", "[ExpertDrums]\n{\n  0 = E mix_x_drums1\n}\n", "The drum mix difficulty \"x\""},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so the count of one below covers just this chart's errors.
        CapturedChartLog log;
        auto chart = ReadChartText(c.text);
        EXPECT_FALSE(chart->parsedWithoutErrors) << c.name;
        const auto errors = log.Messages(ChartLogLevel::Exception);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << c.name << ": " << errors[0];
        EXPECT_TRUE(chart->sections.empty()) << c.name;  // no default sections after an error
        // A tempo at tick 0 must be there even after a failure, also when the only tempo read so
        // far stands at tick 960, because tick times are counted from it.
        EXPECT_EQ(chart->tempoChanges.front().tick, 0u) << c.name;
    }
}

// Reading stops at the tempo on tick 768, which comes after 960. The resolution, the section and
// the tempo at 960 came earlier and stay, while the guitar track behind the error is not read. The
// two tempos are the default at tick 0 and the one at 960.
TEST(ChartTextReader, AnErrorKeepsWhatWasReadBeforeIt) {
    CapturedChartLog log;
    auto chart = ReadChartText(
        "[Song]\n{\n  Resolution = 480\n}\n[Events]\n{\n  10 = E \"section A\"\n}\n"
        "[SyncTrack]\n{\n  960 = B 60000\n  768 = B 30000\n}\n[ExpertSingle]\n{\n  0 = N 0 0\n}\n");
    EXPECT_FALSE(chart->parsedWithoutErrors);
    EXPECT_EQ(chart->resolution, 480.0f);
    ASSERT_EQ(chart->sections.size(), 1u);
    ASSERT_EQ(chart->tempoChanges.size(), 2u);
    EXPECT_EQ(chart->tempoChanges[1].tick, 960u);
    EXPECT_FALSE(chart->HasNotes(ChartInstrument::Guitar, ChartDifficulty::Expert));
    EXPECT_FALSE(chart->beatGrid.lineTimes.empty());  // the grid is still built
}

TEST(ChartTextReader, FolderReadsNameTheFileInTheirErrors) {
    testsupport::TempDir folder("chart-folder");
    EXPECT_THROW(Chart::ChartFromFolder(folder.path(), false), std::filesystem::filesystem_error);

    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the read. An empty file in a folder gives the default chart, unlike an empty byte
    // span, which throws.
    std::ofstream(folder / "notes.chart") << "";
    auto empty = Chart::ChartFromFolder(folder.path(), false);
    EXPECT_TRUE(empty->parsedWithoutErrors);
    EXPECT_EQ(empty->sections.size(), 10u);

    int reads = 0;
    // Stands in for reading the disk: notes.chart is still empty at this point, so the name
    // "Cached" can come only from this function. The counter proves that it is asked once per
    // read.
    const auto readAhead = [&reads](const std::filesystem::path&) {
        ++reads;
        return std::string("[Song]\n{\n  Name = \"Cached\"\n}\n");
    };
    EXPECT_EQ(Chart::ChartFromFolder(folder.path(), false, {}, readAhead)->name, "Cached");
    EXPECT_EQ(reads, 1);

    std::ofstream(folder / "notes.chart") << "[Song]\n{\n  Resolution = 0\n}\n";
    CapturedChartLog log;
    auto broken = Chart::ChartFromFolder(folder.path(), true);
    EXPECT_FALSE(broken->parsedWithoutErrors);
    // This read is a scan, hence no grid. A full read builds the grid even after an error.
    EXPECT_TRUE(broken->beatGrid.lineTimes.empty());
    const auto errors = log.Messages(ChartLogLevel::Exception);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find((folder / "notes.chart").string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("on line 3"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace zanvel
