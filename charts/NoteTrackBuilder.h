#pragma once
// Turns one track of a chart into what a player plays: the gameplay note list with chords, sustains,
// note types and flags, the drum lanes, the drum fill activations and the coda, with the player's
// modifiers applied in a fixed order. Also builds the lyric lines, re-counts solos for the solo counter,
// cuts a list to a practice range, and converts between the shared and the chart enumerations.
#include <cstdint>
#include <vector>

#include "StrikeCore/ControllerType.h"
#include "StrikeCore/Difficulty.h"
#include "StrikeCore/Instrument.h"
#include "StrikeCore/Modifier.h"
#include "charts/Chart.h"
#include "charts/ChartList.h"
#include "charts/LyricPhrase.h"
#include "charts/PlayerNoteTracks.h"

namespace zanvel {

// What the builder reads of a player's profile.
struct PlayerTrackRequest {
    StrikeCore::Instrument instrument = StrikeCore::Instrument::Guitar;
    ChartInstrument chartInstrument = ChartInstrument::Guitar;
    ChartDifficulty chartDifficulty = ChartDifficulty::Expert;
    StrikeCore::ControllerType controllerType = StrikeCore::ControllerType::Guitar;
    StrikeCore::Modifier modifiers = StrikeCore::Modifier::Unknown;
};

// The star power phrase a walk over the notes stands in.
struct StarPowerCursor {
    int32_t currentStarpowerIndex = 0;
    const ChartList<StarPowerPhrase>* spPhrases = nullptr;
    const StarPowerPhrase* spPhrase = nullptr;
    uint32_t spEnd = 0;

    // Loads the phrase at currentStarpowerIndex and its end; nothing changes outside the list.
    void Advance();
};

struct NoteTrackBuilder {
    using Instrument = StrikeCore::Instrument;
    using ControllerType = StrikeCore::ControllerType;
    using Difficulty = StrikeCore::Difficulty;

    static PlayerNoteTracks BuildPlayerTracks(const PlayerTrackRequest& player, Chart& chart, bool withStarPower,
                                              const ChartSongContext& song = ChartSongContext::Current());
    // Marks the track's chart notes (disco flips) and, for notes.chart files, adds its text-event solos.
    static NoteList BuildNoteList(Chart& chart, NoteTrack& track, Instrument instrument, ControllerType controllerType,
                                  const ChartSongContext& song = ChartSongContext::Current());
    static std::vector<LyricPhrase> BuildLyricLines(const Chart& chart);
    // The solo counter's view of a player's list: the track's solos, re-counted where the list differs.
    static std::vector<SoloSection> BuildSoloSections(const Chart& chart, const NoteList& notes,
                                                      ChartInstrument instrument, ChartDifficulty difficulty);
    // The notes from startTick to endTick (the same objects); solo flags are written into them so a cut
    // solo still begins and ends.
    static NoteList NotesInTickRange(const NoteList& notes, uint32_t startTick, uint32_t endTick);

    static Difficulty ToDifficulty(ChartDifficulty difficulty);
    static ChartDifficulty ToChartDifficulty(Difficulty difficulty);
    static ChartDifficulty ChartDifficultyFromIndex(int32_t index);  // 0 = easiest
    static ChartInstrument ToChartInstrument(Instrument instrument);
    // A six-fret mask as lanes: black and white frets of one column share a lane; open is OpenLane.
    static int32_t GhlLanesFromMask(uint16_t mask);

    // The steps of the build.
    static void ApplyDiscoFlip(NoteTrack& track);
    static uint16_t GetNoteMask(const ChartNote& note, Instrument instrument);
    static bool MergeIntoChordLane(uint16_t mask, Note& last);
    static void MarkExtendedSustains(NoteList& notes);
    static void BuildSolosFromTextEvents(const Chart& chart, NoteTrack& track);
    static void MarkStarPower(NoteList& notes, const NoteTrack& track);
    static void MarkSoloNotes(NoteList& notes, NoteTrack& track);
    static std::vector<NoteLane> BuildDrumLanes(const Chart& chart, const NoteTrack& track, const NoteList& notes);
    static std::vector<GeneratedChartEvent> BuildFillEvents(const Chart& chart, const NoteTrack& track, NoteList& notes);
    static std::vector<GeneratedChartEvent> BuildGeneratedFillEvents(const Chart& chart, NoteList& notes);
    static std::optional<CodaSection> BuildCodaSection(const Chart& chart, const NoteTrack& track);
    // The chord member on the lowest (or highest) pad; withKick lets a kick stand in.
    static Note* FindLowestPadNote(Note& note, bool withKick);
    static Note* FindHighestPadNote(Note& note, bool withKick);
    static Note* FindChordEdgeNote(Note& note, bool lowest, bool withKick);
};

}  // namespace zanvel
