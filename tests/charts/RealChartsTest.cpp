// Every chart file of the shared real songs against counts taken straight from its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "charts/Chart.h"
#include "tests/charts/ChartTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace zanvel {
namespace {

// What the note lines of one track section say, kept raw so that markers can be matched with lanes
// once all lines are read.
struct TrackLines {
    std::map<unsigned long, std::vector<int>> numbersAt;  // the N numbers of each tick
    std::map<int, int> phrases;                           // S lines by type
    int textEvents = 0;

    // Note lines of the lane at ticks that also carry the marker.
    int Marked(const std::set<int>& lanes, int marker) const {
        int count = 0;
        for (const auto& [tick, numbers] : numbersAt) {
            // A marker works on its whole tick, and its line may come before or after the lanes,
            // so the tick's full list is searched first. With 0, 1 and 5 at one tick, marker 5
            // counts two notes.
            if (std::find(numbers.begin(), numbers.end(), marker) == numbers.end()) continue;
            for (int number : numbers) count += lanes.count(number) ? 1 : 0;
        }
        return count;
    }
};

struct LineCounts {
    std::map<std::string, int> notes;  // track section -> note lines that name a lane
    std::map<std::string, TrackLines> tracks;
    // Sets, because several lines at one tick count as a single change.
    std::set<unsigned long> tempoTicks, signatureTicks;
    int sections = 0;
    int lyrics = 0;
};

// Also drops the carriage return that binary reading leaves at the end of a line; with it a header
// would not end in a bracket.
std::string Trim(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    // Both ends are included, hence the + 1: for two spaces, [Song] and a carriage return, first
    // is 2, last is 7 and the length is 6.
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The same number can be a lane or a marker depending on the section: 5 is a lane on drums, but
// marks forced notes elsewhere.
bool IsLaneNumber(const std::string& section, int number) {
    if (section.find("Drums") != std::string::npos) return (number >= 0 && number <= 5) || number == 32;
    if (section.find("GHL") != std::string::npos) return (number >= 0 && number <= 4) || number == 7 || number == 8;
    return (number >= 0 && number <= 4) || number == 7;
}

LineCounts CountLines(const std::string& bytes) {
    LineCounts counts;
    // A byte order mark would stand before the first bracket and hide the first header, so its
    // three bytes are skipped.
    std::istringstream in(bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes);
    std::string section;
    for (std::string raw; std::getline(in, raw);) {
        const std::string line = Trim(raw);
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        std::istringstream fields(line);
        unsigned long tick;
        std::string equals, type;
        // Braces and lines whose key is not a number fail to read as a tick and are skipped here.
        if (!(fields >> tick >> equals >> type) || equals != "=") continue;
        if (section == "SyncTrack") {
            if (type == "B") counts.tempoTicks.insert(tick);
            if (type == "TS") counts.signatureTicks.insert(tick);
        } else if (section == "Events") {
            // Without a quote find returns npos, and npos + 1 wraps to 0, so the whole line is
            // kept. The closing quote stays in the text, which is why only prefixes are compared.
            const std::string rest = line.substr(line.find('"') + 1);
            if (rest.starts_with("section ")) ++counts.sections;
            if (rest.starts_with("lyric ") || rest.starts_with("phrase_start") || rest.starts_with("phrase_end")) {
                ++counts.lyrics;
            }
        } else if (!section.empty()) {
            // Creates the entry even for a section with phrases or text alone, while counts.notes
            // gets a key only from a lane line. Every key in notes therefore exists in tracks too.
            TrackLines& track = counts.tracks[section];
            int number = -1;
            // Text events have no number here; the failed read does no harm because their branch
            // does not use it.
            fields >> number;
            if (type == "N") track.numbersAt[tick].push_back(number);
            if (type == "N" && IsLaneNumber(section, number)) ++counts.notes[section];
            if (type == "S") ++track.phrases[number];
            if (type == "E" && line.find("drums") == std::string::npos) ++track.textEvents;
        }
    }
    return counts;
}

// The standard track names of the files: a difficulty, then an instrument.
const NoteTrack& TrackNamed(const Chart& chart, const std::string& name) {
    static const std::pair<const char*, ChartDifficulty> difficulties[] = {
        {"Expert", ChartDifficulty::Expert}, {"Hard", ChartDifficulty::Hard},
        {"Medium", ChartDifficulty::Medium}, {"Easy", ChartDifficulty::Easy}};
    static const std::map<std::string, ChartInstrument> instruments = {
        {"Single", ChartInstrument::Guitar},       {"DoubleGuitar", ChartInstrument::GuitarCoop},
        {"DoubleBass", ChartInstrument::Bass},     {"DoubleRhythm", ChartInstrument::Rhythm},
        {"Drums", ChartInstrument::Drums},         {"Keyboard", ChartInstrument::Keys},
        {"GHLGuitar", ChartInstrument::GHLGuitar}, {"GHLBass", ChartInstrument::GHLBass}};
    for (const auto& [prefix, difficulty] : difficulties) {
        // The rest after the difficulty picks the instrument: ExpertDoubleBass leaves DoubleBass,
        // which is Bass. An unknown instrument makes at() throw.
        if (name.starts_with(prefix)) return chart.GetTrack(instruments.at(name.substr(strlen(prefix))), difficulty);
    }
    throw std::invalid_argument("no standard track name: " + name);
}

size_t CountFlagged(const NoteTrack& track, ChartNoteFlags flag) {
    size_t count = 0;
    for (const ChartNote& note : track.notes) count += HasFlag(note.flags, flag) ? 1 : 0;
    return count;
}

// Takes the lines by value because operator[] on phrases adds a zero for a type the file does not
// have, which a const map would not allow.
void ExpectTrackAgrees(const NoteTrack& track, TrackLines lines, const std::string& section) {
    SCOPED_TRACE(section);
    EXPECT_EQ(track.starPower.size(), size_t(lines.phrases[2]));
    EXPECT_EQ(track.drumFills.size(), size_t(lines.phrases[64]));
    // Two phrase types end up in the same list, so their counts are added.
    EXPECT_EQ(track.drumRolls.size(), size_t(lines.phrases[65] + lines.phrases[66]));
    EXPECT_EQ(track.textEvents.size(), size_t(lines.textEvents));
    if (section.find("Drums") != std::string::npos) {
        // Each cymbal marker belongs to one lane: 66 to lane 2, 67 to 3 and 68 to 4. A marker
        // without its lane at that tick flags no note.
        const size_t cymbals = lines.Marked({2}, 66) + lines.Marked({3}, 67) + lines.Marked({4}, 68);
        EXPECT_EQ(CountFlagged(track, ChartNoteFlags::CYMBAL), cymbals);
        bool markers = false;
        for (const auto& [tick, numbers] : lines.numbersAt) {
            // Any cymbal marker counts here, even one without a matching lane.
            for (int number : numbers) markers = markers || (number >= 66 && number <= 68);
        }
        EXPECT_EQ(track.hasProDrumMarkers, markers);
    } else {
        // 5 and 6 are left out because they are the markers being counted, not lanes.
        const std::set<int> lanes{0, 1, 2, 3, 4, 7, 8};
        EXPECT_EQ(CountFlagged(track, ChartNoteFlags::FORCED), size_t(lines.Marked(lanes, 5)));
        EXPECT_EQ(CountFlagged(track, ChartNoteFlags::TAP), size_t(lines.Marked(lanes, 6)));
    }
}

size_t ExpectedSyncCount(const std::set<unsigned long>& ticks) {
    // Ticks 0 and 768 give 2, 768 alone also gives 2, and an empty set gives 1. The empty check
    // must come first, since begin() of an empty set cannot be dereferenced.
    return ticks.size() + (ticks.empty() || *ticks.begin() != 0 ? 1 : 0);  // the default stays at tick 0
}

TEST(RealCharts, EveryChartFileAgreesWithItsLines) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::TestDataDir() / "real-songs")) {
        if (entry.path().extension() == ".chart") files.push_back(entry.path());
    }
    // Without this an empty folder would pass with nothing compared.
    ASSERT_FALSE(files.empty());
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        // Binary mode keeps line ends as they are, so the counter and the chart reader get the
        // same bytes.
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const LineCounts counts = CountLines(bytes.str());
        ASSERT_FALSE(counts.notes.empty());

        // Must exist before the chart is read, to catch the messages of that read.
        testing::CapturedChartLog log;
        auto chart = testing::ReadChartText(bytes.str());
        ASSERT_TRUE(chart->parsedWithoutErrors) << (log.lines.empty() ? "" : log.lines[0].message);
        EXPECT_TRUE(log.lines.empty());

        size_t tracksWithNotes = 0;
        // Tracks without notes are skipped, because the counts list only sections with at least
        // one lane line.
        for (const NoteTrack& track : chart->tracks) tracksWithNotes += track.notes.empty() ? 0 : 1;
        EXPECT_EQ(tracksWithNotes, counts.notes.size());
        for (const auto& [section, notes] : counts.notes) {
            const NoteTrack& track = TrackNamed(*chart, section);
            EXPECT_EQ(track.notes.size(), static_cast<size_t>(notes)) << section;
            ExpectTrackAgrees(track, counts.tracks.at(section), section);
        }
        EXPECT_EQ(chart->tempoChanges.size(), ExpectedSyncCount(counts.tempoTicks));
        EXPECT_EQ(chart->timeSignatures.size(), ExpectedSyncCount(counts.signatureTicks));
        // A file without section lines is expected to end up with 10 sections instead of none.
        EXPECT_EQ(chart->sections.size(), counts.sections > 0 ? size_t(counts.sections) : 10u);
        EXPECT_EQ(chart->lyricEvents.size(), static_cast<size_t>(counts.lyrics));
        EXPECT_FALSE(chart->beatGrid.lineTimes.empty());
    }
}

}  // namespace
}  // namespace zanvel
