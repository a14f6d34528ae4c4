/*
 * Works out how a note is played from its neighbours in the track. A chord is no object of its
 * own: its notes are adjacent links with equal ticks, so previous and next must be set, in tick
 * order, before these methods give meaningful answers. Chord shape and distance decide whether a
 * note is a natural hopo, and the FORCED flag inverts that result. GetNoteType reads this
 * combination, and SetNoteType picks the flags that produce the wanted type.
 */
#include "charts/ChartNote.h"

#include <cmath>

#include "charts/Chart.h"
#include "charts/NoteTrack.h"

namespace zanvel {

ChordNoteRange::iterator::iterator(const ChartNote* origin, bool originOnly)
    : origin_(origin), current_(const_cast<ChartNote*>(origin)), originOnly_(originOnly) {}

ChordNoteRange::iterator& ChordNoteRange::iterator::operator++() {
    if (originOnly_) {
        // A null current_ equals the default-constructed end iterator, which stops the loop.
        current_ = nullptr;
        return *this;
    }
    if (!forwards_) {
        ChartNote* before = current_->previous;
        if (before && before->tick == origin_->tick) {
            current_ = before;
            return *this;
        }
        // The backward walk is exhausted. The origin was already delivered, so the walk returns to
        // it and steps straight on to its next note: from c in a, b, c, d the order is c, b, a, d.
        forwards_ = true;
        current_ = const_cast<ChartNote*>(origin_);
    }
    ChartNote* after = current_->next;
    current_ = after && after->tick == origin_->tick ? after : nullptr;
    return *this;
}

void ChartNote::SetForced(bool forced) {
    flags = forced ? flags | ChartNoteFlags::FORCED : flags & ~ChartNoteFlags::FORCED;
}

bool ChartNote::IsChord() const {
    return (previous && previous->tick == tick) || (next && next->tick == tick);
}

// Both directions are searched because the differing note may be on either side. With lengths 0, 0
// and 96, each of the three notes meets a different length, so all of them report true.
bool ChartNote::IsDisjointChord() const {
    const bool drums = track && IsDrumsInstrument(track->instrument);
    for (const ChartNote* other = previous; other && other->tick == tick; other = other->previous) {
        if (drums || other->length != length) return true;
    }
    for (const ChartNote* other = next; other && other->tick == tick; other = other->next) {
        if (drums || other->length != length) return true;
    }
    return false;
}

ChordNoteRange ChartNote::ChordNotes(bool includeDisjointNotes) const {
    return ChordNoteRange(this, !includeDisjointNotes && IsDisjointChord());
}

int32_t ChartNote::GetChordMask() const {
    uint32_t mask = 0;
    // One bit per lane: GREEN and YELLOW give 1 | 4 = 5. A disjoint note contributes only its own
    // lane. Masking with 31 keeps the shift defined for NONE.
    for (const ChartNote* note : ChordNotes(false)) mask |= 1u << (static_cast<uint32_t>(note->lane) & 31u);
    return static_cast<int32_t>(mask);
}

const ChartNote* ChartNote::FirstNoteInChord() const {
    if (IsDisjointChord()) return this;
    const ChartNote* first = this;
    while (first->previous && first->previous->tick == tick) first = first->previous;
    return first;
}

bool ChartNote::IsNaturalHopo(const ChartSongContext& song) const {
    // Past this check the note stands alone, so previous is on another tick.
    if (IsChord() || !previous) return false;
    const bool previousIsChord = previous->IsChord();
    if (song.isMIDIChart && previousIsChord) {
        const int32_t mask = GetChordMask();
        // A single note already contained in the chord before it is not a hopo in a MIDI chart:
        // GREEN (1) after GREEN and RED (3) gives 1 & 3 = 1. If that chord is disjoint, its mask
        // covers just the linked note.
        if ((mask & previous->GetChordMask()) == mask) return false;
    }
    if (!previousIsChord && previous->lane == lane) return false;

    // The unscaled resolution is used, so song speed does not change which notes qualify.
    const float resolution = chart->resolution;
    uint32_t threshold;
    // The first setting that applies wins. At resolution 480 the limits are 241 ticks for eighth
    // notes, 162 for a non-MIDI chart (162.5 cut down) and 161 for MIDI.
    if (song.hopoFrequency > 0) {
        threshold = static_cast<uint32_t>(song.hopoFrequency);
    } else if (song.eighthNoteHopo) {
        threshold = static_cast<uint32_t>(std::ceil(resolution * 0.5f)) + 1;
    } else if (!song.isMIDIChart) {
        threshold = static_cast<uint32_t>(resolution * 65.0f / ReferenceResolution);
    } else {
        threshold = static_cast<uint32_t>(std::ceil(resolution / 3.0f)) + 1;
    }
    return tick - previous->tick <= threshold;
}

NoteType ChartNote::GetNoteType(const ChartSongContext& song) const {
    if (track && IsDrumsInstrument(track->instrument)) return NoteType::Drum;
    if (lane != ChartNoteLane::OPEN && HasFlag(flags, ChartNoteFlags::TAP)) return NoteType::Tap;
    // FORCED flips the natural result: a forced natural hopo is a strum, and a forced chord, never
    // naturally a hopo, becomes one.
    return IsNaturalHopo(song) != HasFlag(flags, ChartNoteFlags::FORCED) ? NoteType::Hopo : NoteType::Strum;
}

void ChartNote::SetNoteType(NoteType type, const ChartSongContext& song) {
    // Drops every earlier flag, including ghost, accent and cymbal.
    flags = ChartNoteFlags::NONE;
    switch (type) {
        case NoteType::Strum:
            if (!IsChord() && IsNaturalHopo(song)) flags = ChartNoteFlags::FORCED;
            break;
        case NoteType::Hopo: {
            // Skips the note's own chord to find an earlier tick. Without one, no flag is set and
            // the note stays a strum.
            const ChartNote* earlier = previous;
            while (earlier && earlier->tick == tick) earlier = earlier->previous;
            if (earlier && (IsChord() || !IsNaturalHopo(song))) flags = ChartNoteFlags::FORCED;
            break;
        }
        case NoteType::Tap:
            // An open note cannot be a tap, so it ends up with no flags, as does the rest of its
            // chord.
            if (lane != ChartNoteLane::OPEN) flags = ChartNoteFlags::TAP;
            break;
        case NoteType::Drum:
            flags = ChartNoteFlags::TOM;
            break;
    }
    // Passing true reaches disjoint notes as well, so the whole chord shares one set of flags.
    for (ChartNote* note : ChordNotes(true)) note->flags = flags;
}

void ChartNote::AddFlagsToRange(ChartList<ChartNote>& notes, std::pair<int, int> range, ChartNoteFlags flags) {
    const auto [first, last] = range;
    if (first < 0 || last < 0 || first >= static_cast<int>(notes.size())) return;
    // The last index is inclusive and clipped: {8, 12} on ten notes touches 8 and 9. A first above
    // last changes nothing.
    const int end = std::min(last, static_cast<int>(notes.size()) - 1);
    for (int i = first; i <= end; ++i) notes[i].flags |= flags;
}

}  // namespace zanvel
