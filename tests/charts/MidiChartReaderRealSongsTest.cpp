// The MIDI chart reader against the real songs: what it reads agrees with counts made from mido's
// reading of the same files, and a song exported both as notes.chart and notes.mid times its notes alike.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "charts/Chart.h"
#include "charts/MidiChartReader.h"
#include "tests/platform/midifile/MidoSummary.h"
#include "tests/support/TestEnvironment.h"

using namespace zanvel;

namespace {

// The stream-buffer iterators take every byte, where formatted reading would drop those that look
// like white space. A file that cannot be opened gives an empty vector.
std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The order of a directory walk is unspecified, which does no harm: the figures are stored under
// the file's path and not by position. The extension is compared with case, so ".MID" is passed
// over.
std::vector<std::filesystem::path> RealMidiFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(testsupport::TestDataDir() / "real-songs"))
        if (entry.path().extension() == ".mid") files.push_back(entry.path());
    return files;
}

ChartSongContext MidiSong() {
    ChartSongContext song;
    song.isMIDIChart = true;
    return song;
}

}  // namespace

TEST(MidiChartReaderRealSongs, CountsAgreeWithMido) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    auto files = RealMidiFiles();
    // Without this check an empty folder would pass: both maps would be empty and the two closing
    // loops would have nothing to compare.
    ASSERT_GE(files.size(), 3u);
    auto expected = testmidi::RunMidoScript(
        std::filesystem::path(ZANVEL_SOURCE_DIR) / "tests/charts/tools/midi_chart_counts.py", files);
    testmidi::MidoFigures ours;
    for (const auto& path : files) {
        auto chart = MidiChartReader::ReadBytes(FileBytes(path), false, MidiSong());
        ASSERT_NE(chart, nullptr) << path;
        EXPECT_TRUE(chart->parsedWithoutErrors) << path;
        // Keys are the path, a tab and the figure's name, and must match the script's keys
        // exactly. Zeros are left out, so an instrument that is not charted adds no keys.
        auto add = [&](const std::string& name, size_t value) {
            if (value != 0) ours[path.string() + "\t" + name] = static_cast<long long>(value);
        };
        add("tempo_changes", chart->tempoChanges.size());
        add("time_signatures", chart->timeSignatures.size());
        add("sections", chart->sections.size());
        for (int i = 0; i < InstrumentCount; ++i) {
            auto instrument = static_cast<ChartInstrument>(i);
            // Expert stands for all difficulties here, since the reader gives each of them the
            // same star power phrases.
            add("star_power/" + std::to_string(i),
                chart->GetTrack(instrument, ChartDifficulty::Expert).starPower.size());
            for (int d = 0; d < DifficultyCount; ++d) {
                const NoteTrack& track = chart->GetTrack(instrument, static_cast<ChartDifficulty>(d));
                const std::string suffix = std::to_string(i) + "/" + std::to_string(d);
                add("notes/" + suffix, track.notes.size());
                // Counts ticks with notes, so a chord of three adds three to the notes but one
                // here. Drums are left out of this figure.
                if (instrument != ChartInstrument::Drums) add("note_ticks/" + suffix, track.CountChords());
            }
        }

        // A scan finds the same charted difficulties.
        auto scan = MidiChartReader::ReadBytes(FileBytes(path), true, MidiSong());
        ASSERT_NE(scan, nullptr) << path;
        for (int i = 0; i < InstrumentCount; ++i)
            for (int d = 0; d < DifficultyCount; ++d) {
                auto instrument = static_cast<ChartInstrument>(i);
                auto difficulty = static_cast<ChartDifficulty>(d);
                // A scan may stop early and keeps fewer notes, so the two reads can be compared by
                // whether a track has notes, not by how many.
                EXPECT_EQ(scan->HasNotes(instrument, difficulty), chart->HasNotes(instrument, difficulty))
                    << path << " instrument " << i << " difficulty " << d;
            }
    }
    // A figure that we lack reads as 0 through operator[] and then fails against the expected
    // value. The second loop catches the opposite case, a figure of ours that the script did not
    // report.
    for (const auto& [key, value] : expected) EXPECT_EQ(ours[key], value) << key;
    for (const auto& [key, value] : ours) EXPECT_TRUE(expected.contains(key)) << key << " = " << value;
}

TEST(MidiChartReaderRealSongs, RealFilesCarryWhatTheirSourcesDescribe) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    auto songs = testsupport::TestDataDir() / "real-songs";
    auto skate = MidiChartReader::ReadBytes(
        FileBytes(songs / "donnaken15-charts/thps2-skate-street/notes.mid"), false, MidiSong());
    ASSERT_NE(skate, nullptr);
    size_t toms = 0;
    // IsTom counts as 0 or 1 in the sum. One tom is enough to show that tom markers were applied
    // in this file.
    for (const auto& note : skate->GetTrack(ChartInstrument::Drums, ChartDifficulty::Expert).notes)
        toms += note.IsTom();
    EXPECT_GT(toms, 0u);
    EXPECT_FALSE(skate->GetTrack(ChartInstrument::Drums, ChartDifficulty::Expert).drumFills.empty());

    auto anode = MidiChartReader::ReadBytes(FileBytes(songs / "donnaken15-charts/anode-oid-std/notes.mid"),
                                            false, MidiSong());
    ASSERT_NE(anode, nullptr);
    ASSERT_EQ(anode->sections.size(), 2u);
    EXPECT_EQ(anode->sections[0].title, "Intro");
    EXPECT_EQ(anode->sections[1].title, "Technoid");
    ASSERT_TRUE(anode->endEvent);
    // No real file has a vocals chunk, so none has lyrics.
    EXPECT_TRUE(anode->lyricEvents.empty());
}

// The same song written as notes.chart (192 ticks per beat) and notes.mid (480) plays its Expert
// guitar notes at the same times.
TEST(MidiChartReaderRealSongs, ChartAndMidiExportsOfOneSongAgree) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    auto folder = testsupport::TestDataDir() / "real-songs/donnaken15-charts/anode-oid-std";
    auto midi = MidiChartReader::ReadBytes(FileBytes(folder / "notes.mid"), false, MidiSong());
    // The default context, without the MIDI flag that the other read sets.
    ChartSongContext textSong;
    auto text = Chart::ChartFromBytes(FileBytes(folder / "notes.chart"), false, textSong, "notes.chart");
    ASSERT_NE(midi, nullptr);
    ASSERT_NE(text, nullptr);
    const auto& midiNotes = midi->GetTrack(ChartInstrument::Guitar, ChartDifficulty::Expert).notes;
    const auto& textNotes = text->GetTrack(ChartInstrument::Guitar, ChartDifficulty::Expert).notes;
    ASSERT_EQ(midiNotes.size(), textNotes.size());
    // Two empty tracks would agree in size and skip the loop, so the test would pass without
    // comparing a note.
    ASSERT_FALSE(midiNotes.empty());
    for (size_t i = 0; i < midiNotes.size(); ++i) {
        // The ticks cannot be compared, as one beat is 480 in one file and 192 in the other, so
        // each chart turns its own ticks into seconds. The 1 ms limit is tight: at 120 BPM a
        // single tick of the MIDI file lasts 0.5 / 480, about 1.04 ms.
        float midiTime = midi->TickToTime(midiNotes[i].tick);
        float textTime = text->TickToTime(textNotes[i].tick);
        ASSERT_LE(std::fabs(midiTime - textTime), 0.001f) << "note " << i << " at tick " << midiNotes[i].tick;
        EXPECT_EQ(midiNotes[i].lane, textNotes[i].lane) << "note " << i;
    }
}
