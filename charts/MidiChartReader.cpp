/*
 * Turns the bytes of a MIDI file into a Chart. ReadFolder and ReadBytes lead to ReadMidi, which
 * decodes the text events, reads track 0 as the tempo map, and gives each later track with a known
 * name to the reader for its kind. The readers share one MidiReadContext and fill the same chart.
 * A scan leaves out the tempo map, the default sections and the beat grid. A file that
 * MidiFile::Read refuses gives null, while later faults in its content are thrown as
 * ChartFormatException.
 */
#include "charts/MidiChartReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "StrikeCore/TextFile.h"
#include "charts/ChartFormatException.h"
#include "charts/ChartLog.h"
#include "charts/MidiDrumsTrackReader.h"
#include "charts/MidiGuitarTrackReader.h"
#include "charts/MidiVocalsTrackReader.h"
#include "charts/SectionNameTable.h"

namespace zanvel {
namespace {

enum class ChunkKind { Guitar, Drums, Vocals, Events, Beat };

struct ChunkRole {
    std::string_view name;
    ChunkKind kind;
    ChartInstrument instrument;
};

// ReadMidi compares these with the whole lower-case name from NameOfChunk, so entries must be in
// lower case. Several names may lead to the same instrument.
constexpr ChunkRole ChunkRoles[] = {
    {"part guitar", ChunkKind::Guitar, ChartInstrument::Guitar},
    {"t1 gems", ChunkKind::Guitar, ChartInstrument::Guitar},
    {"part guitar coop", ChunkKind::Guitar, ChartInstrument::GuitarCoop},
    {"part bass", ChunkKind::Guitar, ChartInstrument::Bass},
    {"part rhythm", ChunkKind::Guitar, ChartInstrument::Rhythm},
    {"part keys", ChunkKind::Guitar, ChartInstrument::Keys},
    {"part guitar ghl", ChunkKind::Guitar, ChartInstrument::GHLGuitar},
    {"part bass ghl", ChunkKind::Guitar, ChartInstrument::GHLBass},
    {"part rhythm ghl", ChunkKind::Guitar, ChartInstrument::GHLRhythm},
    {"part guitar coop ghl", ChunkKind::Guitar, ChartInstrument::GHLGuitarCoop},
    {"part drums", ChunkKind::Drums, ChartInstrument::Drums},
    {"part drum", ChunkKind::Drums, ChartInstrument::Drums},
    {"part vocals", ChunkKind::Vocals, ChartInstrument::Vocals},
    {"events", ChunkKind::Events, ChartInstrument::None},
    {"beat", ChunkKind::Beat, ChartInstrument::None},
};

// Only A to Z change, whatever the locale, so the bytes of longer UTF-8 characters stay intact.
std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

struct ChunkName {
    std::string name;  // lower case
    size_t eventIndex;
};

// The first track name that looks like a chart chunk's name.
std::optional<ChunkName> NameOfChunk(const engine::MidiTrack& track) {
    for (size_t i = 0; i < track.events.size(); ++i) {
        if (!track.events[i].IsTrackName()) continue;
        std::string name = LowerAscii(track.events[i].Text());
        // "part" may stand anywhere in the name, so "PART REAL_GUITAR" is accepted here too; it
        // has no entry in ChunkRoles, and ReadMidi then passes over the track.
        if (name.find("part") != std::string::npos || name == "t1 gems" || name == "events" || name == "beat")
            return ChunkName{std::move(name), i};
    }
    return std::nullopt;
}

// Beats per minute times 1000, truncated; a tempo too fast for 32 bits saturates.
uint32_t BpmOfTempo(const engine::MidiEvent& event) {
    if (event.microsecondsPerQuarterNote == 0)
        throw ChartFormatException("Set-tempo event of 0 microseconds per quarter note at tick " +
                                   std::to_string(event.tick));
    // 500000 microseconds give 60000000 / 500000 * 1000 = 120000, which is 120 beats per minute.
    double bpm = 60000000.0 / event.microsecondsPerQuarterNote * 1000.0;
    // 1 microsecond would give 60000000000. The test must come before the cast, because converting
    // a double outside the range of uint32_t is undefined.
    return bpm >= 4294967295.0 ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(bpm);
}

void ReadTempoTrack(Chart& chart, const engine::MidiTrack& track) {
    for (const auto& event : track.events) {
        if (event.IsTimeSignature()) {
            chart.AddTimeSignature(TimeSignature(event.tick, event.numerator, event.denominator));
        } else if (event.IsSetTempo()) {
            chart.AddTempoChange(TempoChange(event.tick, BpmOfTempo(event)));
        } else if (event.IsPlainText()) {
            // Each plain text event overwrites the name, so the last one in the track stays.
            chart.name = std::string(event.Text());
        }
    }
}

// The section code of "[section code]" or "[prc_code]": the text without its prefix and last
// character. A text too short to hold that gives no code.
std::optional<std::string> SectionCode(std::string_view text) {
    constexpr std::string_view Section = "[section ";
    constexpr std::string_view Practice = "[prc_";
    size_t cut = 0;
    if (text.find(Section) != std::string_view::npos && text.find("_ENDOFSONG") == std::string_view::npos)
        cut = Section.size();
    else if (text.find(Practice) != std::string_view::npos)
        cut = Practice.size();
    else
        return std::nullopt;
    if (text.size() < cut + 1) return std::nullopt;
    // "[section verse_1]" has 17 characters and a cut of 9, so 17 - 9 - 1 = 7 characters remain:
    // "verse_1". The length test above keeps this unsigned subtraction from wrapping around.
    return std::string(text.substr(cut, text.size() - cut - 1));
}

std::string SectionTitle(const std::string& code) {
    // The table has priority; only a code it does not know is turned into a title, "my_part"
    // becoming "my part".
    if (auto name = SectionNameTable::Lookup(code)) return std::string(*name);
    std::string title = code;
    std::replace(title.begin(), title.end(), '_', ' ');
    return title;
}

void ReadEventsTrack(Chart& chart, const engine::MidiTrack& track) {
    for (const auto& event : track.events) {
        if (!event.IsPlainText()) continue;
        std::string_view text = event.Text();
        if (auto code = SectionCode(text)) {
            chart.AddSection(ChartSection(event.tick, SectionTitle(*code)));
        } else if (text == "[end]") {
            chart.SetEndEvent(event.tick);
        } else if (text == "[coda]") {
            chart.codaEvent = std::make_unique<TrackTextEvent>(event.tick, "coda");
        }
    }
}

// Text events hold bytes as the file has them; they are read as UTF-8 the way notes.chart text is,
// so a sequence that is not UTF-8 becomes U+FFFD and the scan can report the song's lyrics.
void DecodeTexts(engine::MidiFile& file) {
    for (engine::MidiTrack& track : file.tracks) {
        for (engine::MidiEvent& event : track.events) {
            if (!event.IsTextEvent()) continue;
            // Decoding can lengthen the text, as U+FFFD takes three bytes in UTF-8, so the result
            // is built apart and then replaces the event's bytes.
            const std::string text = StrikeCore::TextFile::DecodeToUtf8(event.data);
            event.data.assign(text.begin(), text.end());
        }
    }
}

}  // namespace

// Only the reading of the file structure is inside the try block, so exceptions from ReadMidi
// reach the caller.
std::unique_ptr<Chart> MidiChartReader::ReadBytes(std::span<const uint8_t> data, bool scanOnly,
                                                  const ChartSongContext& song, int32_t multiplierNote) {
    std::optional<engine::MidiFile> file;
    try {
        file = engine::MidiFile::Read(data);
    } catch (const engine::MidiFileError& error) {
        ChartLog::Exception(std::string("Could not read MIDI file: ") + error.what());
        return nullptr;
    }
    return ReadMidi(std::move(*file), scanOnly, song, multiplierNote);
}

std::unique_ptr<Chart> MidiChartReader::ReadFolder(const std::filesystem::path& folder, bool scanOnly,
                                                   const ChartSongContext& song, int32_t multiplierNote,
                                                   const ChartFileReader& readAllBytes) {
    // There is no test for the file here; a missing one is left to readAllBytes.
    std::string bytes = readAllBytes(folder / "notes.mid");
    return ReadBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), scanOnly, song,
                     multiplierNote);
}

std::unique_ptr<Chart> MidiChartReader::ReadMidi(engine::MidiFile file, bool scanOnly, const ChartSongContext& song,
                                                 int32_t multiplierNote) {
    // This comes first because the track names, sections and lyrics below are read from the
    // decoded texts.
    DecodeTexts(file);
    auto chart = std::make_unique<Chart>();
    chart->resolution = file.ticksPerQuarterNote;
    // 480 ticks at song speed 1.5 give 720, the same scaling as for notes.chart.
    chart->timeResolution = file.ticksPerQuarterNote * song.songSpeed;
    // The note-type rules judge this chart as the MIDI chart it is.
    ChartSongContext midiSong = song;
    midiSong.isMIDIChart = true;
    MidiReadContext context{*chart, scanOnly, midiSong, multiplierNote};

    if (file.tracks.empty()) throw ChartFormatException("MIDI file without tracks");
    // Its one chunk is read as the tempo track only, so the song has no notes.
    if (file.format == 0) ChartLog::Warning("MIDI file of format 0: only its tempo map is read, not its notes");
    // The tempo map goes in before the other tracks are read. A scan skips it and so does not get
    // the chart name from this track either.
    if (!scanOnly) ReadTempoTrack(*chart, file.tracks[0]);
    for (size_t t = 1; t < file.tracks.size(); ++t) {
        const engine::MidiTrack& track = file.tracks[t];
        auto name = NameOfChunk(track);
        if (!name) continue;
        auto role = std::find_if(std::begin(ChunkRoles), std::end(ChunkRoles),
                                 [&](const ChunkRole& r) { return r.name == name->name; });
        if (role == std::end(ChunkRoles)) continue;
        switch (role->kind) {
            case ChunkKind::Guitar:
                MidiGuitarTrackReader::Read(context, track, role->instrument);
                break;
            case ChunkKind::Drums:
                MidiDrumsTrackReader::Read(context, track);
                break;
            // The scan reads lyrics and the end event too: it reports songs by them.
            case ChunkKind::Vocals:
                // The vocals reader also gets the position of the name event that identified the
                // track.
                MidiVocalsTrackReader::Read(context, track, name->eventIndex);
                break;
            case ChunkKind::Events:
                ReadEventsTrack(*chart, track);
                break;
            case ChunkKind::Beat:
                // The track is known but not read; the beat grid is built from the chart below.
                break;
        }
    }
    // This follows the loop because the events track, which adds the sections, can stand anywhere
    // among the tracks.
    if (!scanOnly) {
        chart->CreateDefaultSections();
        chart->beatGrid.Build(*chart);
    }
    return chart;
}

}  // namespace zanvel
