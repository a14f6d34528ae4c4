#include "charts/Note.h"

namespace zanvel {

namespace {
// One step along a chord link; true with the new member, false at the end of that direction.
bool Follow(Note*& current, Note* Note::*link) {
    Note* following = current->*link;
    if (!following) return false;
    current = following;
    return true;
}
}  // namespace

bool NoteChordIterator::Advance() {
    if (!nextDone) {
        if (Follow(current, &Note::nextInChord)) return true;
        nextDone = true;
        current = start;
    }
    if (!previousDone) {
        if (Follow(current, &Note::previousInChord)) return true;
        previousDone = true;
        current = start;
    }
    if (!startDone && current) {
        startDone = true;
        current = start;
        return true;
    }
    return false;
}

uint16_t Note::GetChordMask() {
    uint16_t chordMask = 0;
    for (Note* member : GetChordIterator()) chordMask |= member->mask;
    return chordMask;
}

int32_t Note::GetChordSize() {
    int32_t size = 0;
    for ([[maybe_unused]] Note* member : GetChordIterator()) ++size;
    return size;
}

}  // namespace zanvel
