/*
 * Appends copies of chart items to a track's lists and answers simple questions over its notes.
 * The stored copy, not the caller's item, is pointed at its chart and track, and notes are also
 * linked to their neighbours. The chord count and the chord walk both rely on notes arriving in
 * non-decreasing tick order.
 */
#include "charts/NoteTrack.h"

#include <algorithm>

namespace zanvel {

namespace {
template <typename Item, typename List> Item& Append(List& list, const Item& item, Chart* chart, NoteTrack* track) {
    Item& added = list.emplace_back(item);
    added.chart = chart;
    added.track = track;
    return added;
}
}  // namespace

ChartNote& NoteTrack::AddNote(const ChartNote& note) {
    // This pointer is taken before the append and written through after it, so the list must keep
    // its elements in place as it grows.
    ChartNote* last = notes.empty() ? nullptr : &notes.back();
    ChartNote& added = Append(notes, note, chart, this);
    if (last) {
        last->next = &added;
        added.previous = last;
    }
    return added;
}

StarPowerPhrase& NoteTrack::AddStarPower(const StarPowerPhrase& phrase) { return Append(starPower, phrase, chart, this); }
DrumFillPhrase& NoteTrack::AddDrumFill(const DrumFillPhrase& phrase) { return Append(drumFills, phrase, chart, this); }
DrumRollPhrase& NoteTrack::AddDrumRoll(const DrumRollPhrase& phrase) { return Append(drumRolls, phrase, chart, this); }
TrackTextEvent& NoteTrack::AddTextEvent(const TrackTextEvent& textEvent) {
    return Append(textEvents, textEvent, chart, this);
}

DrumMixEvent& NoteTrack::AddDrumMix(const DrumMixEvent& mix) {
    DrumMixEvent& added = drumMixes.emplace_back(mix);
    added.chart = chart;
    return added;
}

uint32_t NoteTrack::LastNoteEndTick() const {
    uint32_t last = 0;
    for (const ChartNote& note : notes) last = std::max(last, note.tick + note.length);
    return last;
}

int32_t NoteTrack::CountChords() const {
    int32_t count = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
        if (i == 0 || notes[i].tick != notes[i - 1].tick) ++count;
    }
    return count;
}

ChordStartRange NoteTrack::ChordStarts() { return ChordStartRange(notes.empty() ? nullptr : &notes.front()); }

ChordStartRange::iterator& ChordStartRange::iterator::operator++() {
    // Members of a disjoint chord are yielded one by one. Any other chord is left in one go: from
    // the first of ticks 0, 0, 192 the walk lands on 192.
    if (note_->IsDisjointChord()) {
        note_ = note_->next;
        return *this;
    }
    const uint32_t tick = note_->tick;
    do {
        note_ = note_->next;
    } while (note_ && note_->tick <= tick);
    return *this;
}

}  // namespace zanvel
