#pragma once
// In-place rewrites of a gameplay note list: the drum kit conversions every drum chart goes through and
// the player's modifiers. Each walks the list in order and changes masks, types, flags and chord links;
// a removal unlinks the note from its chord and drops it from the list.
#include <cstdint>
#include <string>

#include "StrikeCore/ControllerType.h"
#include "StrikeCore/Instrument.h"
#include "charts/ChartSongContext.h"
#include "charts/PlayerNoteTracks.h"

namespace zanvel {

struct NoteTrackModifiers {
    using Instrument = StrikeCore::Instrument;
    using ControllerType = StrikeCore::ControllerType;

    // How an instrument's notes use their mask bits; Band and unknown values have no lanes here.
    enum class LaneKind { FiveFret, SixFret, Drums, None };
    static LaneKind LaneKindOf(Instrument instrument);

    // Five-lane drum charts (or every chart when the song forces it) onto the four-lane kit with cymbals.
    static void ApplyDrumLaneLayout(NoteList& notes, bool forceFiveLane = ChartSongContext::Current().forceFiveLane);
    // Splits each flam into two linked notes on neighbouring pads.
    static void PrepareDrumNotes(NoteList& notes);
    static void RemoveDoubleKicks(NoteList& notes);
    // Four-lane notes onto a five-pad kit.
    static void RemapDrumsForController(NoteList& notes);
    // Each cymbal becomes the tom of its lane.
    static void StripCymbalPads(NoteList& notes);
    static void ClearDynamicsFlags(NoteList& notes);
    static void ApplyDiscoLaneSwap(NoteList& notes);

    // Deterministic per song: the generator is seeded from the song's checksum text.
    static void ApplyShuffle(NoteList& notes, Instrument instrument,
                             const std::string& checksumString = ChartSongContext::Current().checksumString);
    static void ApplyMirrorMode(NoteList& notes, Instrument instrument);
    static void RemoveKicks(NoteList& notes);
    // One kick note per tick that had notes.
    static void ApplyKickOnly(NoteList& notes);
    static void MergeDoubleKicks(NoteList& notes);
    // Adds one fret beside every single note and two-fret chord.
    static void ApplyDoubleNotes(NoteList& notes, ControllerType controllerType);
    static void ApplyAllOpens(NoteList& notes, Instrument instrument);
    static void ApplyAllTaps(NoteList& notes, Instrument instrument);
    static void ApplyAllHopos(NoteList& notes, Instrument instrument);
    static void ApplyAllStrums(NoteList& notes, Instrument instrument);
    static void ApplyHoposToTaps(NoteList& notes, Instrument instrument);
    // For the six-fret player: the black and white rows swap; an open note is the open bit alone.
    static void PrepareGhlNotes(NoteList& notes);

    // The open bit of fret instruments, both kicks for drums, 0 for instruments without lanes.
    static uint16_t OpenMaskFor(Instrument instrument);
    // The tom and the cymbal of every lane the mask uses; red has its tom alone.
    static uint16_t BlockedLanesMask(uint16_t mask);
    // The sum of the UTF-16 code units of the text.
    static int32_t ShuffleSeed(const std::string& checksumString);
};

}  // namespace zanvel
