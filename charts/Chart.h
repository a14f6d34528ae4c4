#pragma once
// One song's chart as read from notes.chart or notes.mid: header values, the tempo map, global events,
// lyrics and one note track per instrument and difficulty. Positions are ticks; times are float
// seconds from tick 0 at the song speed the chart was read with.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "StrikeCore/TextFile.h"
#include "charts/BeatGrid.h"
#include "charts/ChartList.h"
#include "charts/ChartSongContext.h"
#include "charts/NoteTrack.h"
#include "charts/SongObject.h"

namespace zanvel {

// Reads the bytes of a song file; the song scan's read-ahead cache serves them while a scan runs.
using ChartFileReader = std::function<std::string(const std::filesystem::path&)>;

class Chart {
public:
    std::string name;
    std::string artist;
    std::string charter;
    std::string player2 = "Bass";
    int32_t difficulty = 0;
    float offset = 0.0f;
    float previewStart = 0.0f;
    float previewEnd = 0.0f;
    float timeResolution = DefaultResolution;  // resolution times song speed: the divisor of tick/time
    float resolution = DefaultResolution;      // ticks per quarter note as written
    std::string genre = "rock";
    std::string mediaType = "cd";
    std::string year;
    bool parsedWithoutErrors = true;
    ChartList<NoteTrack> tracks;  // difficulty + instrument * DifficultyCount
    ChartList<ChartSection> sections;
    ChartList<TempoChange> tempoChanges;
    ChartList<TimeSignature> timeSignatures;
    std::unique_ptr<TrackTextEvent> codaEvent;
    BeatGrid beatGrid;
    std::unique_ptr<ChartGlobalEvent> endEvent;
    ChartList<LyricEvent> lyricEvents;
    bool unmatchedLyrics = false;

    // 120 BPM and 4/4 at tick 0, and the 56 empty tracks.
    Chart();
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;

    // Reads notes.chart bytes. Format errors are logged and leave a partial chart with
    // parsedWithoutErrors false; empty data throws. fileName only names the file in log lines.
    static std::unique_ptr<Chart> ChartFromBytes(std::span<const uint8_t> data, bool skipBeatGrid,
                                                 const ChartSongContext& song = ChartSongContext::Current(),
                                                 const std::string& fileName = {});
    // Reads notes.chart of a song folder; throws when the file does not exist.
    static std::unique_ptr<Chart> ChartFromFolder(const std::filesystem::path& folder, bool skipBeatGrid,
                                                  const ChartSongContext& song = ChartSongContext::Current(),
                                                  const ChartFileReader& readAllBytes = StrikeCore::TextFile::ReadAllBytes);

    NoteTrack& GetTrack(ChartInstrument instrument, ChartDifficulty difficulty);
    const NoteTrack& GetTrack(ChartInstrument instrument, ChartDifficulty difficulty) const;
    bool HasNotes(ChartInstrument instrument, ChartDifficulty difficulty) const;

    float TickToTime(uint32_t tick) const;
    uint32_t TimeToTick(float seconds) const;
    float TimeBetween(uint32_t fromTick, uint32_t toTick) const;
    const TimeSignature& TimeSignatureAt(uint32_t tick) const;

    // The end of the last note of any track plus one beat at the current song speed.
    uint32_t LastNoteTick() const;
    bool HasEarlyEndEvent() const;

    // Append, computing the time; an entry at the tick of the last one replaces it.
    void AddTempoChange(const TempoChange& tempoChange);
    void AddTimeSignature(const TimeSignature& timeSignature);
    void AddSection(const ChartSection& section);
    // The first end event wins.
    void SetEndEvent(uint32_t tick);
    // Ten sections "0% - 10%" to "90% - 100%" when the chart has none.
    void CreateDefaultSections();
    void SetLyricTimingFlag() { unmatchedLyrics = true; }
};

}  // namespace zanvel
