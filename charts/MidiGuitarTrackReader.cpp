/*
 * Reads the chunk of one fretted instrument in two stages. The walk over the events stores notes,
 * star power, solos and texts, and holds back tap phrases, forced markers and SysEx messages. The
 * passes then change the stored notes in the order SysExPass, TapPass, ForcedPass, since forced
 * markers leave notes flagged as taps alone. In a scan the walk stores one note per difficulty and
 * no pass runs.
 */
#include "charts/MidiGuitarTrackReader.h"

#include <array>
#include <optional>
#include <vector>

#include "charts/MidiNoteMap.h"
#include "charts/SysExDecoder.h"

namespace zanvel {
namespace {

constexpr int SoloNote = 103;
constexpr int StarPowerNoteNumber = 116;
constexpr int TapNote = 104;

bool IsSixFret(ChartInstrument instrument) {
    return instrument == ChartInstrument::GHLGuitar || instrument == ChartInstrument::GHLBass ||
           instrument == ChartInstrument::GHLRhythm || instrument == ChartInstrument::GHLGuitarCoop;
}

// Kept in event order, which the search for end messages in SysExPass relies on.
struct HeldSysEx {
    uint32_t tick;
    SysExEvent event;
};

bool EndsTaps(const SysExEvent& e) {
    return e.isValid && e.difficulty == SysExEvent::AllDifficulties && e.type == SysExEvent::Taps &&
           e.value == 0;
}
// Opens end per difficulty, taps only for all difficulties together. The limit of 3 also keeps the
// difficulty a valid index into the four running ends.
bool EndsOpens(const SysExEvent& e) {
    return e.isValid && e.type == SysExEvent::OpenNotes && e.value == 0 && e.difficulty <= 3;
}

void SysExPass(MidiReadContext& context, ChartInstrument instrument, const std::vector<HeldSysEx>& held) {
    // For each message, the tick of the first later message that would end its range: found in one
    // backward walk, so that many unended messages cost no more than a few.
    std::vector<std::optional<uint32_t>> tapEnds(held.size());
    std::vector<std::optional<uint32_t>> openEnds(held.size());
    std::optional<uint32_t> nextTapEnd;
    std::array<std::optional<uint32_t>, 4> nextOpenEnd;
    for (size_t i = held.size(); i-- > 0;) {
        const SysExEvent& e = held[i].event;
        // Looked up before this message updates the running ends, so a message finds only ends
        // that come after it. With opens on at 480 and off at 960 and 1440, the walk holds 960
        // when it reaches 480.
        tapEnds[i] = nextTapEnd;
        if (e.difficulty <= 3) openEnds[i] = nextOpenEnd[e.difficulty];
        if (EndsTaps(e)) nextTapEnd = held[i].tick;
        if (EndsOpens(e)) nextOpenEnd[e.difficulty] = held[i].tick;
    }
    for (size_t i = 0; i < held.size(); ++i) {
        const SysExEvent& e = held[i].event;
        uint32_t t = held[i].tick;
        // Only start messages act here; the end messages did their part in the walk above.
        if (!e.isValid || e.value != 1) continue;
        if (e.difficulty == SysExEvent::AllDifficulties && e.type == SysExEvent::Taps) {
            // Without an end message only the start tick is covered. Otherwise the end tick is
            // included: on at 480 and off at 960 makes a note at 960 a tap too.
            uint32_t end = tapEnds[i].value_or(t);
            for (NoteTrack* track : MidiTrackReader::AllDifficulties(context.chart, instrument))
                MidiTrackReader::ForNotesInTicks(
                    *track, t, end, [&](ChartNote& note) { note.SetNoteType(NoteType::Tap, context.song); });
        } else if (e.type == SysExEvent::OpenNotes && e.difficulty <= 3) {
            // The end message's tick is not part of the range.
            uint32_t end = openEnds[i].value_or(t);
            // On at 480 and off at 960 gives 959 as the last tick. With both at 480, or no end at
            // all, the start tick alone remains.
            uint32_t last = end > t ? end - 1 : t;
            // SysEx difficulties run in the reverse order of the enum: 3 becomes value 0.
            auto difficulty = static_cast<ChartDifficulty>(3 - e.difficulty);
            MidiTrackReader::ForNotesInTicks(context.chart.GetTrack(instrument, difficulty), t, last,
                                             [](ChartNote& note) { note.lane = ChartNoteLane::OPEN; });
        }
    }
}

// A tap phrase excludes its end tick, unlike the SysEx form: from 480 to 960 it leaves a note at
// 960 as it was.
void TapPass(MidiReadContext& context, ChartInstrument instrument, const std::vector<MidiNote>& taps) {
    for (const MidiNote& tap : taps)
        for (NoteTrack* track : MidiTrackReader::AllDifficulties(context.chart, instrument))
            MidiTrackReader::ForNotesInTicks(*track, tap.tick, tap.LastCoveredTick(), [&](ChartNote& note) {
                note.SetNoteType(NoteType::Tap, context.song);
            });
}

void ForcedPass(MidiReadContext& context, ChartInstrument instrument, const std::vector<MidiNote>& markers) {
    for (const MidiNote& marker : markers) {
        // Forced-HOPO numbers are odd (65, 77, 89, 101) and forced-strum numbers even; the blocks
        // lie 12 apart, so this holds for every difficulty.
        NoteType type = marker.number % 2 == 1 ? NoteType::Hopo : NoteType::Strum;
        // The dereference needs a number inside a difficulty block, which holds because Read
        // collects only numbers that pass IsForcedMarker.
        NoteTrack& track = context.chart.GetTrack(instrument, *MidiNoteMap::DifficultyOfNote(marker.number));
        MidiTrackReader::ForNotesInTicks(track, marker.tick, marker.LastCoveredTick(), [&](ChartNote& note) {
            if (!HasFlag(note.flags, ChartNoteFlags::TAP)) note.SetNoteType(type, context.song);
        });
    }
}

bool IsEnhancedOpensSwitch(std::string_view text) {
    return text == "ENHANCED_OPENS" || text == "[ENHANCED_OPENS]";
}

}  // namespace

// Settles whether 103 means star power or a solo. A lone 103 is taken as a solo, and the walk
// cannot stop at the second one, because a 116 may still follow.
int MidiGuitarTrackReader::StarPowerNote(const engine::MidiTrack& track, int32_t multiplierNote) {
    if (multiplierNote == StarPowerNoteNumber || multiplierNote == SoloNote) return multiplierNote;
    int solos = 0;
    for (size_t i = 0; i < track.events.size(); ++i) {
        auto note = MidiTrackReader::NoteAt(track, i);
        if (!note) continue;
        if (note->number == StarPowerNoteNumber) return StarPowerNoteNumber;
        if (note->number == SoloNote) ++solos;
    }
    return solos >= 2 ? SoloNote : StarPowerNoteNumber;
}

void MidiGuitarTrackReader::Read(MidiReadContext& context, const engine::MidiTrack& track,
                                 ChartInstrument instrument) {
    Chart& chart = context.chart;
    const bool full = !context.scanOnly;
    const int starPowerNote = full ? StarPowerNote(track, context.multiplierNote) : 0;
    const bool sixFret = IsSixFret(instrument);
    bool enhancedOpens = false;
    bool met[DifficultyCount] = {};
    std::vector<MidiNote> taps;
    std::vector<MidiNote> forcedMarkers;
    std::vector<HeldSysEx> sysExes;

    for (size_t i = 0; i < track.events.size(); ++i) {
        const engine::MidiEvent& event = track.events[i];
        if (auto note = MidiTrackReader::NoteAt(track, i)) {
            if (full) {
                // Has to come before the solo test: when 103 marks star power, every 103 ends here
                // and the chunk gets no solos.
                if (note->number == starPowerNote) {
                    MidiTrackReader::AddStarPower(chart, instrument, *note);
                    continue;
                }
                if (note->number == SoloNote) {
                    MidiTrackReader::AddSolo(chart, instrument, *note);
                    continue;
                }
                if (note->number == TapNote) {
                    taps.push_back(*note);
                    continue;
                }
                if (MidiNoteMap::IsForcedMarker(note->number)) {
                    forcedMarkers.push_back(*note);
                    continue;
                }
            }
            // In a scan the marker numbers get this far too, but 103, 104 and 116 have no
            // difficulty and the forced markers have no lane.
            auto difficulty = MidiNoteMap::DifficultyOfNote(note->number);
            if (!difficulty) continue;
            auto d = static_cast<size_t>(*difficulty);
            if (context.scanOnly && met[d]) continue;
            ChartNoteLane lane = sixFret ? MidiNoteMap::SixFretLaneOfNote(note->number)
                                         : MidiNoteMap::FiveFretLaneOfNote(note->number);
            // Five-fret opens sit on 59, 71, 83 and 95 and count only after the switch text; those
            // before it are dropped. Six-fret opens, one number lower, need no switch.
            if (lane == ChartNoteLane::NONE || (!sixFret && lane == ChartNoteLane::OPEN && !enhancedOpens))
                continue;
            chart.GetTrack(instrument, *difficulty)
                .AddNote(ChartNote(note->tick, lane, note->Length(), ChartNoteFlags::NONE));
            met[d] = true;
        } else if (full && event.IsPlainText()) {
            if (IsEnhancedOpensSwitch(event.Text())) enhancedOpens = true;
            MidiTrackReader::AddExpertTextEvent(chart, instrument, event.tick, event.Text());
        } else if (full && event.type == engine::MidiEventType::SysEx) {
            sysExes.push_back({event.tick, SysExDecoder::Decode(event.data)});
        }
    }
    if (context.scanOnly) return;
    SysExPass(context, instrument, sysExes);
    TapPass(context, instrument, taps);
    ForcedPass(context, instrument, forcedMarkers);
}

}  // namespace zanvel
