/*
 * Turns the chart notes of one instrument and difficulty into the notes, lanes, fills, solos and
 * coda a player plays, and also builds lyric lines and practice ranges. BuildPlayerTracks drives
 * the main path: build the note list, apply the player's modifiers in place, then mark star power
 * and solos on what is left. The order matters, because each marking step reads the masks and
 * neighbours the earlier steps produced. Notes are shared objects, while chord links, lanes and
 * fills hold raw pointers to them. Building also writes to the track: disco flags on its notes,
 * and its list of solos.
 */
#include "charts/NoteTrackBuilder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "charts/NoteListSearch.h"
#include "charts/NoteTrackModifiers.h"

namespace zanvel {

namespace {

using StrikeCore::ControllerType;
using StrikeCore::Instrument;
using StrikeCore::Modifier;
using LaneKind = NoteTrackModifiers::LaneKind;

// Kicks begin at 0x80, so this covers 0x0F for the toms and 0x70 for the cymbals, and leaves out
// both kicks and the five-lane green pad at 0x200.
constexpr uint16_t AnyPad = 0x7F;  // toms and cymbals
constexpr uint16_t KickPads = static_cast<uint16_t>(DrumPad::KickOrange) | static_cast<uint16_t>(DrumPad::DoubleKickOrange);

bool IsDrums(Instrument instrument) { return NoteTrackModifiers::LaneKindOf(instrument) == LaneKind::Drums; }

bool Has(Modifier set, Modifier modifier) { return StrikeCore::HasFlag(set, modifier); }

// A musical spacing given at 192 ticks per beat, at the chart's resolution; halves go to the even tick.
uint32_t ScaledTicks(const Chart& chart, float ticksAtReference) {
    // At 480 ticks per beat a spacing of 12 becomes 480 * 12 / 192 = 30 ticks; at 200 it is 12.5,
    // which rounds to 12.
    return static_cast<uint32_t>(std::nearbyint(chart.resolution * ticksAtReference / ReferenceResolution));
}

// Works from whichever member is passed in, because the chord iterator walks the links in both
// directions. A note without links flags just itself.
void FlagChord(Note& note, NoteFlags flags) {
    for (Note* member : note.GetChordIterator()) member->flags |= flags;
}

// Lanes that are not six-fret ones give 0, so they can be ORed into a chord's frets without
// effect.
uint16_t GhlFretFromLane(ChartNoteLane lane) {
    switch (lane) {
        case ChartNoteLane::OPEN: return static_cast<uint16_t>(GhlFret::Open);
        case ChartNoteLane::W1: return static_cast<uint16_t>(GhlFret::W1);
        case ChartNoteLane::W2: return static_cast<uint16_t>(GhlFret::W2);
        case ChartNoteLane::W3: return static_cast<uint16_t>(GhlFret::W3);
        case ChartNoteLane::B1: return static_cast<uint16_t>(GhlFret::B1);
        case ChartNoteLane::B2: return static_cast<uint16_t>(GhlFret::B2);
        case ChartNoteLane::B3: return static_cast<uint16_t>(GhlFret::B3);
        default: return 0;
    }
}

uint16_t DrumPadFromLane(ChartNoteLane lane) {
    switch (lane) {
        case ChartNoteLane::TOM_RED: return static_cast<uint16_t>(DrumPad::TomRed);
        case ChartNoteLane::TOM_YELLOW: return static_cast<uint16_t>(DrumPad::TomYellow);
        case ChartNoteLane::TOM_BLUE: return static_cast<uint16_t>(DrumPad::TomBlue);
        case ChartNoteLane::TOM_GREEN: return static_cast<uint16_t>(DrumPad::TomGreen);
        case ChartNoteLane::KICK_ORANGE: return static_cast<uint16_t>(DrumPad::KickOrange);
        case ChartNoteLane::DOUBLEKICK_ORANGE: return static_cast<uint16_t>(DrumPad::DoubleKickOrange);
        case ChartNoteLane::CYM_YELLOW: return static_cast<uint16_t>(DrumPad::CymbalYellow);
        case ChartNoteLane::CYM_BLUE: return static_cast<uint16_t>(DrumPad::CymbalBlue);
        case ChartNoteLane::CYM_GREEN: return static_cast<uint16_t>(DrumPad::CymbalGreen);
        case ChartNoteLane::FIVELANE_DRUM_GREEN: return static_cast<uint16_t>(DrumPad::FiveLaneGreen);
        default: return 0;
    }
}

// The lane is cut to five bits because shifting a 32-bit value by 32 or more is undefined. Lane 3
// gives 0x8; a lane of 32 would come out as bit 0.
int32_t LaneBit(ChartNoteLane lane) { return static_cast<int32_t>(1u << (static_cast<uint32_t>(lane) & 31u)); }

// The mask of a note from the lanes of the chord members it stands for (bit = 1 << lane) and their
// six-fret frets.
uint16_t MaskOfChord(ChartNoteLane lane, int32_t lanes, uint16_t ghlFrets, Instrument instrument) {
    switch (NoteTrackModifiers::LaneKindOf(instrument)) {
        case LaneKind::SixFret: return ghlFrets;
        // Drum members become separate notes, so the pad of this one lane is enough and the
        // chord's lanes are ignored.
        case LaneKind::Drums: return DrumPadFromLane(lane);
        case LaneKind::FiveFret:
        case LaneKind::None: break;
    }
    // Bit 5 is the open lane, and it replaces the other frets instead of joining them: lanes 0x21
    // give 0x40, while lanes 0x05 stay 0x05, green and yellow.
    return (lanes & 0x20) != 0 ? static_cast<uint16_t>(GuitarFret::Open) : static_cast<uint16_t>(lanes);
}

// One chord of a track: the run of its notes at one tick, with what the build asks of every member
// worked out once, so that a note costs the same however large its chord is.
struct ChartChord {
    size_t end = 0;         // one past the last member
    bool disjoint = false;  // IsDisjointChord of each member: a drum chord, or members of different lengths
    int32_t lanes = 0;      // the members' lanes, GetChordMask of a chord that is not disjoint
    uint16_t ghlFrets = 0;  // the members' six-fret frets

    // `begin` must be a valid index. The first note always matches its own tick, so `end` is at
    // least begin + 1 and a caller that jumps to it always moves on.
    static ChartChord At(const ChartList<ChartNote>& notes, size_t begin) {
        ChartChord chord;
        const ChartNote& first = notes[begin];
        chord.end = begin;
        bool sameLength = true;
        for (; chord.end < notes.size() && notes[chord.end].tick == first.tick; ++chord.end) {
            const ChartNote& member = notes[chord.end];
            sameLength = sameLength && member.length == first.length;
            chord.lanes |= LaneBit(member.lane);
            chord.ghlFrets |= GhlFretFromLane(member.lane);
        }
        // This asks the track's instrument, not the player's, so a drum chord is split into pads
        // whatever the player uses.
        const bool drums = first.track && IsDrumsInstrument(first.track->instrument);
        chord.disjoint = chord.end - begin > 1 && (drums || !sameLength);
        return chord;
    }
};

// Works on one member only. Links, star power and solo flags are not known yet and are added by
// later steps once the list exists.
NoteFlags ChartNoteFlagsToNoteFlags(const ChartNote& chartNote) {
    NoteFlags flags = NoteFlags::NONE;
    if (chartNote.IsChord()) flags |= NoteFlags::CHORD;
    if (chartNote.IsDisco()) flags |= NoteFlags::DRUMS_DISCO;
    if (chartNote.IsFlam()) flags |= NoteFlags::DRUMS_FLAM;
    // A note is either accented or a ghost; when the chart marks both, the accent wins.
    if (chartNote.IsAccent()) {
        flags |= NoteFlags::DRUMS_ACCENT;
    } else if (chartNote.IsGhost()) {
        flags |= NoteFlags::DRUMS_GHOST;
    }
    // Under a disco flip the yellow cymbal and red lanes trade roles, so yellow cymbal is flagged
    // as the snare and red as a cymbal. Without it red is the snare, and therefore never gets the
    // tom flag.
    if (chartNote.IsDisco()) {
        if (chartNote.lane == ChartNoteLane::CYM_YELLOW) flags |= NoteFlags::DRUMS_SNARE;
        if (chartNote.lane == ChartNoteLane::TOM_RED) flags |= NoteFlags::DRUMS_CYMBAL;
    } else if (chartNote.lane == ChartNoteLane::TOM_RED) {
        flags |= NoteFlags::DRUMS_SNARE;
    } else if (chartNote.IsTom()) {
        flags |= NoteFlags::DRUMS_TOM;
    } else if (chartNote.IsCymbal()) {
        flags |= NoteFlags::DRUMS_CYMBAL;
    }
    return flags;
}

// The chord member whose mask is exactly `pad`; null when none is.
Note* MemberWithMask(Note& note, uint16_t pad) {
    // Without this a pad of 0, which the callers pass when a chord has no matching bit, would
    // match a member whose own mask is empty.
    if (pad == 0) return nullptr;
    for (Note* member : note.GetChordIterator()) {
        if (member->mask == pad) return member;
    }
    return nullptr;
}

// The first note with a pad at or after the tick. A roll at tick 0 is found too, where searching from
// the tick before it would wrap around.
int32_t FirstPadNoteFrom(const NoteList& notes, uint32_t tick) {
    if (tick > 0) return NoteListSearch::NextIndexWithPad(notes, tick - 1, AnyPad, 0);
    // The search passes over a note at exactly its tick when that note sits on the start index, so
    // the first note has to be tested separately when the tick is 0.
    if (!notes.empty() && (notes[0]->mask & AnyPad) != 0) return 0;
    return NoteListSearch::NextIndexWithPad(notes, 0, AnyPad, 0);
}

// A fill activation event that ends a tail after its owner note.
GeneratedChartEvent MakeFillEvent(const Chart& chart, Note& owner, float time, uint32_t tick, uint32_t tail) {
    // The flag goes on the owner alone, not on its whole chord. The owner is kept by raw pointer,
    // so the note must outlive the event.
    owner.flags |= NoteFlags::DRUM_ACTIVATION;
    GeneratedChartEvent fill;
    fill.owner = &owner;
    fill.time = time;
    // With a fill from tick 768, an owner at 960 and a tail of 12, the event runs to 972 and its
    // tick length is 204.
    fill.length = chart.TimeBetween(tick, owner.tick + tail);
    fill.tick = tick;
    fill.tickLength = static_cast<int32_t>(owner.tick + tail - tick);
    fill.isFill = true;
    return fill;
}

}  // namespace

// Loads the phrase at the current index and its end tick; it does not move the index, which the
// caller raises first. With an index outside the list the previously loaded phrase stays in place.
void StarPowerCursor::Advance() {
    if (!spPhrases || currentStarpowerIndex < 0 || currentStarpowerIndex >= static_cast<int32_t>(spPhrases->size())) return;
    spPhrase = &(*spPhrases)[currentStarpowerIndex];
    spEnd = spPhrase->tick + spPhrase->length;
}

PlayerNoteTracks NoteTrackBuilder::BuildPlayerTracks(const PlayerTrackRequest& player, Chart& chart, bool withStarPower,
                                                     const ChartSongContext& song) {
    // Pro drums have no track of their own and read the drums track. The player's instrument still
    // decides further down whether cymbal pads and dynamics are kept.
    const ChartInstrument trackInstrument =
        player.chartInstrument == ChartInstrument::ProDrums ? ChartInstrument::Drums : player.chartInstrument;
    NoteTrack& track = chart.GetTrack(trackInstrument, player.chartDifficulty);
    PlayerNoteTracks tracks;
    tracks.notes = BuildNoteList(chart, track, player.instrument, player.controllerType, song);
    // The steps below run on a list that had at least one note, though a modifier may still remove
    // notes from it.
    if (tracks.notes.empty()) return tracks;

    // An alias, so the modifiers edit the returned list itself. Moving the result keeps the lanes'
    // and fills' note pointers valid, since the notes live on the heap behind shared pointers.
    NoteList& notes = tracks.notes;
    const Instrument instrument = player.instrument;
    const Modifier modifiers = player.modifiers;
    if (IsDrums(instrument)) {
        // Lanes are found by pad mask, so the pad layout has to be settled before them, and the
        // modifiers that drop or move pads have to come after.
        NoteTrackModifiers::ApplyDrumLaneLayout(notes, song.forceFiveLane);
        NoteTrackModifiers::PrepareDrumNotes(notes);
        tracks.drumLanes = BuildDrumLanes(chart, track, notes);
        std::unordered_set<const Note*> laneNotes;
        // The second note is null for a one-pad lane. That puts a null entry in the set, which no
        // real note matches.
        for (const NoteLane& lane : *tracks.drumLanes) laneNotes.insert({lane.firstNote, lane.secondNote});
        for (const auto& note : notes) {
            // Kept in list order. These shared pointers also keep a lane's notes alive when a
            // modifier below takes them out of the note list, as the lane itself has only raw
            // pointers.
            if (laneNotes.count(note.get())) tracks.laneNotes.push_back(note);
        }
        if (!Has(modifiers, Modifier::DoubleKick)) NoteTrackModifiers::RemoveDoubleKicks(notes);
        if (player.controllerType == ControllerType::FiveLaneDrums) NoteTrackModifiers::RemapDrumsForController(notes);
        if (instrument == Instrument::ProDrums) {
            NoteTrackModifiers::ApplyDiscoLaneSwap(notes);
        } else {
            NoteTrackModifiers::StripCymbalPads(notes);
            NoteTrackModifiers::ClearDynamicsFlags(notes);
        }
        if (Has(modifiers, Modifier::Shuffle)) NoteTrackModifiers::ApplyShuffle(notes, instrument, song.checksumString);
        if (Has(modifiers, Modifier::MirrorMode)) NoteTrackModifiers::ApplyMirrorMode(notes, instrument);
        if (Has(modifiers, Modifier::NoKick)) NoteTrackModifiers::RemoveKicks(notes);
        if (Has(modifiers, Modifier::KickOnly)) NoteTrackModifiers::ApplyKickOnly(notes);
        if (Has(modifiers, Modifier::DoubleKick)) NoteTrackModifiers::MergeDoubleKicks(notes);
        // Fills come after the pad modifiers so that an owner is a note still in the list, chosen
        // by its final mask. A track without charted fills gets fills made from the measure grid.
        tracks.fillEvents = track.drumFills.empty() ? BuildGeneratedFillEvents(chart, notes)
                                                    : BuildFillEvents(chart, track, notes);
    } else {
        if (Has(modifiers, Modifier::Shuffle)) NoteTrackModifiers::ApplyShuffle(notes, instrument, song.checksumString);
        if (Has(modifiers, Modifier::MirrorMode)) NoteTrackModifiers::ApplyMirrorMode(notes, instrument);
        if (Has(modifiers, Modifier::DoubleNotes)) NoteTrackModifiers::ApplyDoubleNotes(notes, player.controllerType);
        // Only one of these five applies, with the earlier one winning: a player with both
        // all-opens and all-taps gets all-opens.
        if (Has(modifiers, Modifier::AllOpens)) {
            NoteTrackModifiers::ApplyAllOpens(notes, instrument);
        } else if (Has(modifiers, Modifier::AllTaps)) {
            NoteTrackModifiers::ApplyAllTaps(notes, instrument);
        } else if (Has(modifiers, Modifier::AllHOPOs)) {
            NoteTrackModifiers::ApplyAllHopos(notes, instrument);
        } else if (Has(modifiers, Modifier::AllStrums)) {
            NoteTrackModifiers::ApplyAllStrums(notes, instrument);
        } else if (Has(modifiers, Modifier::HOPOsToTaps)) {
            NoteTrackModifiers::ApplyHoposToTaps(notes, instrument);
        }
    }
    // Runs after the modifiers because the last note of a phrase is judged by the next note in the
    // list. If a removed kick was the last note, the note before it takes the end flag.
    if (withStarPower && !track.starPower.empty()) MarkStarPower(notes, track);
    MarkSoloNotes(notes, track);
    tracks.coda = BuildCodaSection(chart, track);
    return tracks;
}

NoteList NoteTrackBuilder::BuildNoteList(Chart& chart, NoteTrack& track, Instrument instrument,
                                         ControllerType controllerType, const ChartSongContext& song) {
    NoteList notes;
    if (track.notes.empty()) return notes;
    const bool drums = IsDrums(instrument);
    // Sets disco flags on the chart notes, so it must come before the loop that turns those flags
    // into note flags.
    if (drums) ApplyDiscoFlip(track);

    // A third of a beat in whole ticks: 64 at 192 ticks per beat, 160 at 480. In MIDI charts a
    // note up to this length gets no sustain in seconds but keeps its tick length.
    const uint32_t cut = static_cast<uint32_t>(static_cast<int32_t>(chart.resolution) / 3);
    const ChartList<ChartNote>& chartNotes = track.notes;
    const ChartNote* p = nullptr;
    Note* n = nullptr;
    for (size_t begin = 0; begin < chartNotes.size();) {
        const ChartChord chord = ChartChord::At(chartNotes, begin);
        // Members of a chord that share one length are taken with its first note.
        const size_t taken = chord.disjoint ? chord.end : begin + 1;
        for (size_t i = begin; i < taken; ++i) {
            const ChartNote& chartNote = chartNotes[i];
            const float length = song.isMIDIChart && chartNote.length <= cut
                                     ? 0.0f
                                     : chart.TimeBetween(chartNote.tick, chartNote.tick + chartNote.length);
            NoteFlags flags = ChartNoteFlagsToNoteFlags(chartNote);
            // A disjoint member gets a mask from its own lane, while a shared note gets the lanes
            // of the whole chord: green and red of one length make one note with mask 0x3.
            const uint16_t mask = chord.disjoint ? MaskOfChord(chartNote.lane, LaneBit(chartNote.lane),
                                                               GhlFretFromLane(chartNote.lane), instrument)
                                                 : MaskOfChord(chartNote.lane, chord.lanes, chord.ghlFrets, instrument);

            // True from the second member of a disjoint chord on. For the first member, p still
            // stands at the previous chord's tick.
            if (n && chord.disjoint && p->tick == chartNote.tick) {
                // A merged member creates no note of its own: just its fret bits go to the earlier
                // member, which keeps its own length. Moving p along without n keeps later members
                // of the chord linking to the last real note.
                if (controllerType == ControllerType::GHLGuitar && MergeIntoChordLane(mask, *n)) {
                    p = &chartNote;
                    continue;
                }
                // The earlier note learns that it is part of a disjoint chord only now, when a
                // second member turns up. Outside drums the later members are also slaves, which
                // solo counts leave out.
                n->flags |= NoteFlags::DISJOINT | NoteFlags::EXTENDED_SUSTAIN;
                flags |= drums ? NoteFlags::DISJOINT
                               : NoteFlags::DISJOINT | NoteFlags::SLAVE | NoteFlags::EXTENDED_SUSTAIN;
            }

            auto note = std::make_shared<Note>(chartNote.GetTime(), length, mask, chartNote.GetNoteType(song), flags,
                                               chartNote.tick, static_cast<int32_t>(chartNote.length));
            // The flag is set only in the branch above, where n exists, so n is not null here. The
            // links join neighbours in list order.
            if (HasFlag(flags, NoteFlags::DISJOINT)) {
                n->nextInChord = note.get();
                note->previousInChord = n;
            }
            n = note.get();
            notes.push_back(std::move(note));
            p = &chartNote;
        }
        begin = chord.end;
    }
    // Needs the complete list, as the answer for a note depends on notes both before and after it.
    MarkExtendedSustains(notes);
    if (!song.isMIDIChart) BuildSolosFromTextEvents(chart, track);
    return notes;
}

void NoteTrackBuilder::ApplyDiscoFlip(NoteTrack& track) {
    const int32_t difficulty = static_cast<int32_t>(track.difficulty);
    // Mix events number difficulties the other way round: a track difficulty of 0 looks for mix 3,
    // and 3 looks for mix 0. Values outside the range use 3.
    const int32_t mix = difficulty >= 0 && difficulty <= 3 ? 3 - difficulty : 3;
    const auto& mixes = track.drumMixes;
    const auto flips = [](const DrumMixEvent& event) { return !event.mix.empty() && event.mix.back() == 'd'; };
    uint32_t last = 0;
    for (size_t i = 0; i < mixes.size(); ++i) {
        // A flip that starts inside a range already handled is skipped. With flips at 0 and 480
        // and a plain mix at 960, the first covers both and the second has nothing to add.
        if (mixes[i].difficulty != mix || !flips(mixes[i]) || mixes[i].tick < last) continue;
        // With no later mix to end it, a flip runs to the end of the track. Two ticks past the
        // last note put end - 1 above that note, so it still falls in the range.
        uint32_t end = track.notes.empty() ? 0 : track.notes.back().tick + 2;
        for (size_t j = i + 1; j < mixes.size(); ++j) {
            if (mixes[j].difficulty == mix && !flips(mixes[j])) {
                end = mixes[j].tick;
                break;
            }
        }
        last = end;
        if (end <= mixes[i].tick) continue;  // an empty range; end - 1 would wrap at tick 0
        const auto [first, stop] = SongObject::FindRangeInTicks(track.notes, mixes[i].tick, end - 1);
        // A negative start index makes the loop run zero times.
        for (int k = first; k >= 0 && k < stop; ++k) {
            ChartNote& note = track.notes[k];
            if (note.lane == ChartNoteLane::TOM_RED || note.lane == ChartNoteLane::TOM_YELLOW ||
                note.lane == ChartNoteLane::CYM_YELLOW) {
                note.flags |= ChartNoteFlags::DISCO;
            }
        }
    }
}

// Gives the combined mask for one chart note by walking its chord through the links, where the
// list build uses the lanes gathered once in a ChartChord.
uint16_t NoteTrackBuilder::GetNoteMask(const ChartNote& note, Instrument instrument) {
    int32_t lanes = 0;
    uint16_t ghlFrets = 0;
    for (const ChartNote* member : note.ChordNotes(false)) {
        lanes |= LaneBit(member->lane);
        ghlFrets |= GhlFretFromLane(member->lane);
    }
    return MaskOfChord(note.lane, lanes, ghlFrets, instrument);
}

// Looks from the last built member back through the chord for one in the same physical lane. B1
// (0x1) and W1 (0x8) both reduce to lane 1, so they become one note with mask 0x9. On false
// nothing has changed and the caller makes a new note.
bool NoteTrackBuilder::MergeIntoChordLane(uint16_t mask, Note& last) {
    const int32_t lanes = GhlLanesFromMask(mask);
    for (Note* member = &last; member; member = member->previousInChord) {
        if ((GhlLanesFromMask(member->mask) & lanes) != 0) {
            member->mask |= static_cast<uint16_t>(mask & 0xFF);
            return true;
        }
    }
    return false;
}

// A sustained note a and a later note b are marked when b starts inside a's sustain, or when b has
// no sustain and starts at or before a's end. Two passes answer this for every note without walking
// the notes under each sustain: forwards, b's side from the furthest sustain end among the notes
// before it; backwards, a's side from the first note at a later tick and the next note without
// sustain.
void NoteTrackBuilder::MarkExtendedSustains(NoteList& notes) {
    // In 64 bits, so that an end near the top of the tick range cannot wrap to a small value. The
    // minimum used as the start value below lies under every tick, so it never marks a note.
    const auto endOf = [](const Note& note) { return int64_t{note.tick} + note.tickLength; };
    int64_t furthestEnd = std::numeric_limits<int64_t>::min();            // of the sustained notes before
    int64_t furthestEndBeforeTick = std::numeric_limits<int64_t>::min();  // of those at an earlier tick
    for (size_t i = 0; i < notes.size(); ++i) {
        Note& note = *notes[i];
        if (i > 0 && notes[i - 1]->tick != note.tick) furthestEndBeforeTick = furthestEnd;
        // With a sustain from 0 to 192, an unsustained note at 192 is marked because the end
        // itself counts, while a sustained one at 192 is not. An unsustained note is also marked
        // by a sustain listed earlier at its own tick; a sustained note looks only at earlier
        // ticks.
        const bool under = note.tickLength == 0 ? furthestEnd >= note.tick : furthestEndBeforeTick > note.tick;
        if (under) note.flags |= NoteFlags::EXTENDED_SUSTAIN;
        // Seconds are tested here, not ticks: a short MIDI note whose length was cut to 0 has a
        // tick length but holds nothing.
        if (note.length != 0.0f) furthestEnd = std::max(furthestEnd, endOf(note));
    }
    const Note* nextTick = nullptr;         // the first note at a later tick than this one
    const Note* nextUnsustained = nullptr;  // the first later note without sustain
    for (size_t i = notes.size(); i-- > 0;) {
        Note& note = *notes[i];
        if (i + 1 < notes.size()) {
            const Note& after = *notes[i + 1];
            if (after.tick != note.tick) nextTick = &after;
            // Ticks do not decrease, so the nearest later unsustained note is also the earliest
            // one, and testing it alone is enough.
            if (after.tickLength == 0) nextUnsustained = &after;
        }
        if (note.length == 0.0f) continue;
        const int64_t end = endOf(note);
        if ((nextTick && nextTick->tick < end) || (nextUnsustained && nextUnsustained->tick <= end))
            note.flags |= NoteFlags::EXTENDED_SUSTAIN;
    }
}

// Pairs each "solo" with the next "soloend"; another "solo" in between is ignored, since the scan
// resumes after the end event. New solos are appended to whatever the track already holds.
void NoteTrackBuilder::BuildSolosFromTextEvents(const Chart& chart, NoteTrack& track) {
    const auto& events = track.textEvents;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].text != "solo") continue;
        size_t end = i + 1;
        while (end < events.size() && events[end].text != "soloend") ++end;
        if (end == events.size()) return;  // no soloend follows: nothing more to make
        SoloSection solo;
        solo.tick = events[i].tick;
        solo.time = chart.TickToTime(solo.tick);
        // The end tick is exclusive, so one more tick lets a note exactly on the soloend count.
        // Events at 768 and 1536 give an end of 1537 and a tick length of 769.
        solo.endTick = events[end].tick + 1;
        solo.length = chart.TimeBetween(solo.tick, solo.endTick);
        solo.tickLength = static_cast<int32_t>(solo.endTick - solo.tick);
        // MarkSoloNotes fills this in once the player's final notes are known.
        solo.noteCount = 0;
        track.solos.push_back(solo);
        i = end;
    }
}

// Walks notes and phrases side by side, so both have to be in ascending tick order. A phrase
// includes its start tick but not its end tick.
void NoteTrackBuilder::MarkStarPower(NoteList& notes, const NoteTrack& track) {
    StarPowerCursor cursor;
    cursor.spPhrases = &track.starPower;
    cursor.Advance();
    const int32_t phraseCount = static_cast<int32_t>(track.starPower.size());
    for (size_t i = 0; i < notes.size(); ++i) {
        Note& note = *notes[i];
        // A loop, because several phrases may lie between two notes. It stops on the last phrase,
        // whose end tick then rules out the notes after it.
        while (note.tick >= cursor.spEnd && cursor.currentStarpowerIndex + 1 < phraseCount) {
            ++cursor.currentStarpowerIndex;
            cursor.Advance();
        }
        if (!cursor.spPhrase || note.tick < cursor.spPhrase->tick || note.tick >= cursor.spEnd) continue;
        note.flags |= NoteFlags::STAR_POWER;
        // For a phrase from 768 to 960 with notes at 768, 864 and 960, the one at 864 gets the end
        // flag. In a disjoint chord the last member in the list triggers this, and the flag goes
        // to the whole chord.
        if (i + 1 == notes.size() || notes[i + 1]->tick >= cursor.spEnd) FlagChord(note, NoteFlags::STAR_POWER_END);
    }
}

void NoteTrackBuilder::MarkSoloNotes(NoteList& notes, NoteTrack& track) {
    const bool drums = IsDrumsInstrument(track.instrument);
    size_t index = 0;
    // The note index only moves forward across all solos, so they must be in tick order. A solo
    // that repeats an earlier one finds no notes left and is erased, which drops the copies
    // BuildSolosFromTextEvents appends when the same track is built again.
    for (auto solo = track.solos.begin(); solo != track.solos.end();) {
        while (index < notes.size() && notes[index]->tick < solo->tick) ++index;
        int32_t count = 0;
        Note* first = nullptr;
        Note* lastLooked = nullptr;
        for (; index < notes.size() && notes[index]->tick < solo->endTick; ++index) {
            Note& note = *notes[index];
            // Set before slaves are skipped, so the end flag can start from a slave member;
            // FlagChord spreads it to the rest of the chord.
            lastLooked = &note;
            // Outside drums a disjoint chord counts once. On drums each pad is its own hit, so
            // each member counts.
            if (!drums && note.IsSlave()) continue;
            if (!first) first = &note;
            ++count;
        }
        if (count == 0) {
            // Erasing returns the iterator to the next solo, so the loop must not step again here.
            solo = track.solos.erase(solo);
            continue;
        }
        solo->noteCount = count;
        FlagChord(*first, NoteFlags::SOLO_BEGIN);
        FlagChord(*lastLooked, NoteFlags::SOLO_END);
        ++solo;
    }
}

std::vector<NoteLane> NoteTrackBuilder::BuildDrumLanes(const Chart& chart, const NoteTrack& track, const NoteList& notes) {
    std::vector<NoteLane> lanes;
    const uint32_t lead = ScaledTicks(chart, 12.0f);
    for (const DrumRollPhrase& phrase : track.drumRolls) {
        const int32_t i = FirstPadNoteFrom(notes, phrase.tick);
        if (i == -1) continue;  // no pad note at or after the roll
        Note* first = notes[i].get();
        const Note* lowest = FindLowestPadNote(*first, false);
        if (!lowest) continue;
        uint16_t lanePads = lowest->mask;
        Note* second = nullptr;
        if (phrase.isSpecial) {
            // This may find another member of the first note's own chord, since an equal tick at a
            // different index is accepted. A two-pad lane can thus begin with both pads at once.
            const int32_t j = NoteListSearch::NextIndexWithPad(notes, first->tick, AnyPad, i);
            const Note* highest = j == -1 ? nullptr : FindHighestPadNote(*notes[j], false);
            if (!highest) continue;  // a two-pad lane needs a second pad
            second = notes[j].get();
            lanePads |= highest->mask;
        }
        // The search returns -1 when no note lies after the limit, which means the roll reaches
        // the end of the list. The extra tick also takes in a note one tick past the phrase.
        int32_t last = NoteListSearch::LastIndexAtOrBeforeTick(notes, phrase.tick + phrase.length + 1, i);
        if (last == -1) last = static_cast<int32_t>(notes.size()) - 1;
        // A lane needs more than the one note it starts on.
        if (last == i) continue;

        Note* endNote = nullptr;
        for (int32_t k = i; k <= last; ++k) {
            Note& note = *notes[k];
            // Notes on other pads, kicks among them, may fall within the roll; they are passed
            // over and cannot become the lane's end.
            if ((note.mask & lanePads) == 0) continue;
            note.flags |= NoteFlags::DRUMS_LANE;
            if (phrase.isSpecial) note.flags |= NoteFlags::DRUMS_LANE_DOUBLE;
            endNote = &note;
        }
        if (!endNote) continue;
        endNote->flags |= NoteFlags::DRUMS_LANE_END;

        // A roll in the first lead ticks starts its lane at the start of the song.
        const uint32_t start = phrase.tick >= lead ? phrase.tick - lead : 0;
        NoteLane& lane = lanes.emplace_back();
        lane.time = chart.TickToTime(start);
        lane.length = chart.TimeBetween(start, endNote->tick + lead);
        lane.firstNote = first;
        lane.secondNote = second;
        lane.tick = phrase.tick;
        // The drawn span reaches one lead before the roll and one lead past the last note. With a
        // lead of 12, a roll at 768 and a last note at 960 it runs from 756 to 972, which is 216
        // ticks, or 960 + 24 - 768.
        lane.tickLength = static_cast<int32_t>(endNote->tick + 2 * lead - phrase.tick);
        lane.isDouble = phrase.isSpecial;
    }
    return lanes;
}

std::vector<GeneratedChartEvent> NoteTrackBuilder::BuildFillEvents(const Chart& chart, const NoteTrack& track,
                                                                   NoteList& notes) {
    std::vector<GeneratedChartEvent> fills;
    const uint32_t tail = ScaledTicks(chart, 12.0f);
    const uint32_t slack = ScaledTicks(chart, 6.0f);
    for (const DrumFillPhrase& phrase : track.drumFills) {
        // A fill on the coda's tick is the coda itself, which BuildCodaSection turns into a
        // section instead.
        if (chart.codaEvent && phrase.tick == chart.codaEvent->tick) continue;
        const uint32_t fillEnd = phrase.tick + phrase.length;
        // The player hits the note at the end of the fill, so the search aims there. The slack, 6
        // ticks at 192 per beat, allows for a note charted slightly late.
        Note* found = NoteListSearch::NearestInTickWindow(notes, fillEnd, phrase.tick, fillEnd + slack, 0);
        // Pads are preferred and a kick serves only when the chord has no pad.
        Note* owner = found ? FindHighestPadNote(*found, true) : nullptr;
        if (!owner) continue;
        fills.push_back(MakeFillEvent(chart, *owner, chart.TickToTime(phrase.tick), phrase.tick, tail));
    }
    return fills;
}

std::vector<GeneratedChartEvent> NoteTrackBuilder::BuildGeneratedFillEvents(const Chart& chart, NoteList& notes) {
    std::vector<GeneratedChartEvent> fills;
    const uint32_t tail = ScaledTicks(chart, 12.0f);
    const std::vector<float>& measures = chart.beatGrid.measureTimes;
    int32_t s = 0;
    // Starts at 1 because the fill begins halfway through the measure before.
    for (size_t k = 1; k < measures.size();) {
        const uint32_t tick = chart.TimeToTick(measures[k]);
        const int32_t index = NoteListSearch::NearestIndexToTick(notes, tick, s);
        Note* owner = nullptr;
        // A note more than a quarter of a second from the measure line does not count as being on
        // it.
        if (index != -1 && std::fabs(notes[index]->time - measures[k]) <= 0.25f) owner = FindHighestPadNote(*notes[index], true);
        if (!owner) {
            // The next measure's search may start at the last note at or before this one: it finds the
            // same note, and a run of measures without notes walks the list once, not once per measure.
            const int32_t after = NoteListSearch::FirstIndexAfterTick(notes, tick, s);
            // When the first note from s is already above the tick, after - 1 would be s - 1; the
            // maximum keeps the search from stepping back.
            s = after == -1 ? static_cast<int32_t>(notes.size()) - 1 : std::max(s, after - 1);
            ++k;
            continue;
        }
        // For measure lines at 6 and 8 seconds the fill starts at 7 seconds and leads into the
        // note near 8.
        const float start = measures[k - 1] + (measures[k] - measures[k - 1]) * 0.5f;
        fills.push_back(MakeFillEvent(chart, *owner, start, chart.TimeToTick(start), tail));
        s = index;
        // After a fill the next three measure lines are passed over, so fills are at least four
        // measures apart.
        k += 4;
    }
    return fills;
}

// A coda needs both a coda event and a drum fill at exactly its tick; without either there is no
// section.
std::optional<CodaSection> NoteTrackBuilder::BuildCodaSection(const Chart& chart, const NoteTrack& track) {
    if (!chart.codaEvent) return std::nullopt;
    for (const DrumFillPhrase& phrase : track.drumFills) {
        if (phrase.tick != chart.codaEvent->tick) continue;
        CodaSection coda;
        coda.time = chart.TickToTime(phrase.tick);
        coda.length = chart.TimeBetween(phrase.tick, phrase.tick + phrase.length);
        coda.tick = phrase.tick;
        coda.tickLength = static_cast<int32_t>(phrase.length);
        return coda;
    }
    return std::nullopt;
}

Note* NoteTrackBuilder::FindLowestPadNote(Note& note, bool withKick) {
    const uint16_t chord = note.GetChordMask();
    if (withKick && (chord & KickPads) != 0) return MemberWithMask(note, chord & KickPads);
    // Keeps the lowest set bit: a chord of 0x12 gives 0x02. As pads lie below 0x80, a result of
    // 0x80 or more means that the chord has no tom or cymbal.
    const uint16_t lowest = static_cast<uint16_t>(chord & -chord);
    return lowest < 0x80 ? MemberWithMask(note, lowest) : nullptr;
}

Note* NoteTrackBuilder::FindHighestPadNote(Note& note, bool withKick) {
    const uint16_t chord = note.GetChordMask();
    const uint16_t pads = chord & AnyPad;
    // Keeps the highest set bit: pads 0x12 give 0x10. The member's mask must equal that bit
    // exactly, so the result can still be null.
    if (pads != 0) return MemberWithMask(note, static_cast<uint16_t>(std::bit_floor(pads)));
    if (!withKick) return nullptr;
    const uint16_t kicks = chord & KickPads;
    return MemberWithMask(note, static_cast<uint16_t>(kicks & -kicks));
}

Note* NoteTrackBuilder::FindChordEdgeNote(Note& note, bool lowest, bool withKick) {
    return lowest ? FindLowestPadNote(note, withKick) : FindHighestPadNote(note, withKick);
}

std::vector<LyricPhrase> NoteTrackBuilder::BuildLyricLines(const Chart& chart) {
    const auto& events = chart.lyricEvents;
    std::vector<LyricPhrase> phrases;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind != LyricEventKind::PhraseStart) continue;
        // Whatever follows the texts closes the phrase, be it an end event or the next start. As i
        // does not jump ahead, a start that closes one phrase still opens its own.
        size_t close = i + 1;
        while (close < events.size() && events[close].kind == LyricEventKind::LyricText) ++close;
        // A phrase that nothing closes is dropped.
        if (close == events.size()) break;
        LyricPhrase& phrase = phrases.emplace_back();
        phrase.startTime = chart.TickToTime(events[i].tick);
        phrase.endTime = chart.TickToTime(events[close].tick);
        phrase.length = phrase.endTime - phrase.startTime;
        phrase.startTick = events[i].tick;
        phrase.endTick = events[close].tick;
    }
    for (size_t p = 0; p < phrases.size(); ++p) {
        LyricPhrase& phrase = phrases[p];
        const bool hasNext = p + 1 < phrases.size();
        // Texts are matched by tick and not by list position, so one at the phrase's start tick
        // counts even if it is listed before the start event. Both ends are included, hence the
        // test below that gives a text on a shared boundary to the next phrase alone.
        for (const LyricEvent& event : events) {
            if (event.kind != LyricEventKind::LyricText || event.text.empty() || event.text == "+") continue;
            if (event.tick < phrase.startTick || event.tick > phrase.endTick) continue;
            if (hasNext && event.tick == phrases[p + 1].startTick) continue;  // it opens the next phrase
            LyricSyllable& syllable = phrase.syllables.emplace_back();
            syllable.text = event.text;
            syllable.time = chart.TickToTime(event.tick);
        }
    }
    // Comes last, because the boundary test above needs every phrase, including those that stay
    // without words.
    std::erase_if(phrases, [](const LyricPhrase& phrase) { return phrase.syllables.empty(); });
    return phrases;
}

// Matches the track's solos with the flags on the given notes, so it needs notes that
// MarkSoloNotes, or NotesInTickRange for a cut range, has flagged. A solo without both a begin and
// an end flag among them is left out.
std::vector<SoloSection> NoteTrackBuilder::BuildSoloSections(const Chart& chart, const NoteList& notes,
                                                             ChartInstrument instrument, ChartDifficulty difficulty) {
    std::vector<SoloSection> sections;
    if (notes.empty()) return sections;
    const bool drums = IsDrumsInstrument(instrument);
    const uint32_t firstTick = notes.front()->tick;
    const int64_t lastEnd = int64_t{notes.back()->tick} + notes.back()->tickLength;
    int32_t s = 0;
    for (const SoloSection& solo : chart.GetTrack(instrument, difficulty).solos) {
        if (solo.endTick < firstTick || solo.tick > lastEnd) continue;
        const Note* first = nullptr;
        const Note* last = nullptr;
        int32_t count = 0;
        for (const auto& [index, note] : NoteListSearch::IndexedNotesInTickSpan(notes, solo.tick, solo.endTick, s)) {
            // Carried over to the next solo, so the list is walked once overall. This relies on
            // the solos being in tick order.
            s = index;
            if (!first) {
                if (!note->IsSoloBegin()) continue;
                first = note;
            }
            // Must count the same way as MarkSoloNotes, or the comparison with noteCount below
            // would take a whole solo for a cut one.
            if (!note->IsSlave()) ++count;
            // A drum chord is several notes: the solo ends with the last member of its last chord.
            if (note->IsSoloEnd() && !(drums && note->nextInChord)) {
                last = note;
                break;
            }
        }
        if (!last) continue;
        // An equal count means that the whole solo is present and the charted section is used as
        // it is. Otherwise the section is fitted to the notes found, as when a range cuts a solo
        // short.
        if (count == solo.noteCount) {
            sections.push_back(solo);
            continue;
        }
        SoloSection& counted = sections.emplace_back();
        counted.noteCount = count;
        counted.time = first->time;
        counted.length = std::trunc(last->time + last->length - first->time);
        counted.tick = first->tick;
        counted.endTick = last->tick + static_cast<uint32_t>(last->tickLength);
        counted.tickLength = static_cast<int32_t>(counted.endTick - first->tick);
    }
    return sections;
}

// Both ends are included. The result shares its notes with the source list, so solo flags set here
// show up there too.
NoteList NoteTrackBuilder::NotesInTickRange(const NoteList& notes, uint32_t startTick, uint32_t endTick) {
    NoteList range;
    bool inSolo = false;
    bool beginAppended = false;
    for (const auto& note : notes) {
        if (note->tick > endTick) break;
        // Tracked for notes before the range as well; otherwise a range that starts in mid-solo
        // would not know it.
        if (note->IsSoloBegin()) inSolo = true;
        if (note->tick >= startTick) {
            range.push_back(note);
            if (note->IsSoloBegin()) {
                beginAppended = true;
            } else if (inSolo && !note->IsSoloEnd() && !beginAppended) {
                // The range starts inside a solo: its first note opens it.
                FlagChord(*note, NoteFlags::SOLO_BEGIN);
                beginAppended = true;
            }
        }
        if (note->IsSoloEnd()) inSolo = false;
    }
    // The range stopped before the solo did, so its last note closes it.
    if (inSolo && !range.empty()) FlagChord(*range.back(), NoteFlags::SOLO_END);
    return range;
}

StrikeCore::Difficulty NoteTrackBuilder::ToDifficulty(ChartDifficulty difficulty) {
    const int32_t n = static_cast<int32_t>(difficulty);
    // The two scales run in opposite directions: 1, 2 and 3 become 2, 1 and 0. Everything else, 0
    // included, is Expert.
    return n >= 1 && n <= 3 ? static_cast<Difficulty>(3 - n) : Difficulty::Expert;
}

ChartDifficulty NoteTrackBuilder::ToChartDifficulty(Difficulty difficulty) {
    const uint8_t n = static_cast<uint8_t>(difficulty);
    return n <= 2 ? static_cast<ChartDifficulty>(3 - n) : ChartDifficulty::Expert;
}

ChartDifficulty NoteTrackBuilder::ChartDifficultyFromIndex(int32_t index) {
    return index >= 0 && index <= 3 ? static_cast<ChartDifficulty>(3 - index) : ChartDifficulty::Expert;
}

// Pro drums stay distinct here; BuildPlayerTracks maps them to the drums track when it looks up
// the notes.
ChartInstrument NoteTrackBuilder::ToChartInstrument(Instrument instrument) {
    switch (instrument) {
        case Instrument::Guitar: return ChartInstrument::Guitar;
        case Instrument::Bass: return ChartInstrument::Bass;
        case Instrument::Rhythm: return ChartInstrument::Rhythm;
        case Instrument::GuitarCoop: return ChartInstrument::GuitarCoop;
        case Instrument::GHLGuitar: return ChartInstrument::GHLGuitar;
        case Instrument::GHLBass: return ChartInstrument::GHLBass;
        case Instrument::Drums: return ChartInstrument::Drums;
        case Instrument::Keys: return ChartInstrument::Keys;
        case Instrument::ProDrums: return ChartInstrument::ProDrums;
        case Instrument::GHLRhythm: return ChartInstrument::GHLRhythm;
        case Instrument::GHLGuitarCoop: return ChartInstrument::GHLGuitarCoop;
        default: return ChartInstrument::None;  // Band, None and unknown values
    }
}

// Drops the row and keeps the lane: B2 (0x2) and W2 (0x10) both give 0x2, and open (0x40) gives
// 0x8. A note with frets in several lanes gives several bits.
int32_t NoteTrackBuilder::GhlLanesFromMask(uint16_t mask) { return (mask & 7) | ((mask >> 3) & 0xF); }

}  // namespace zanvel
