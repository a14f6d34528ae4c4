/*
 * Turns the held frets into a bit mask and decides whether that mask plays a given note.
 * MatchesMask picks the mask of the note or of its chord and leaves the decision to the static
 * MaskPlaysNote, which needs no player and so can be tried on its own.
 */
#include "gameplay/GuitarPlayer.h"

#include "input/InputActions.h"
#include "input/InputPlayer.h"

namespace zanvel {

namespace {
constexpr int OpenAction = 8;

uint16_t HighestFret(uint16_t m) {
    for (uint16_t fret : {16, 8, 4, 2, 1}) {
        if (m & fret) return fret;
    }
    return static_cast<uint16_t>(m & 64);
}

uint16_t LowestFret(uint16_t m) {
    if (m & 64) return 64;
    for (uint16_t fret : {1, 2, 4, 8, 16}) {
        if (m & fret) return fret;
    }
    return 0;
}

// The open tests shared by the single-note rules.
bool OpenMismatch(uint16_t m, uint16_t mask) {
    constexpr uint16_t open = BaseGuitarPlayer::OpenMask;
    if (mask == open && m != open) return true;
    return (mask & open) != 0 && mask != open && m == open;
}
}  // namespace

uint16_t GuitarPlayer::ReadFrets() {
    engine::InputPlayer& input = *Input();
    uint16_t mask = 0;
    for (int fret = 0; fret < 5; ++fret) {
        if (input.GetButton(fret)) mask |= static_cast<uint16_t>(1u << fret);
    }
    // Open counts only while no fret is held, so bit 64 is never combined with a fret bit here.
    if (mask == 0 && input.GetButton(OpenAction)) {
        lastFretMask = 0;
        mask = OpenMask;
    }
    return mask;
}

bool GuitarPlayer::MatchesMask(Note& note, uint16_t mask) {
    const uint16_t m = note.IsDisjoint() ? note.GetChordMask() : note.mask;
    return MaskPlaysNote(m, note.IsChord(), note.type, mask, drunkMode);
}

bool GuitarPlayer::MaskPlaysNote(uint16_t m, bool chord, NoteType type, uint16_t mask, bool drunk) {
    if (mask == m) return true;
    // The differing bits. mask - x == m holds exactly when the held mask contains the whole note:
    // 7 against 6 gives x 1, and 7 - 1 is 6.
    const auto x = static_cast<uint16_t>(mask ^ m);
    if (chord) {
        if (type == NoteType::Strum) return false;
        if (drunk && HighestFret(m) < x) return (mask != OpenMask || m == OpenMask) && mask - x == m;
        return LowestFret(m) >= x && mask - x == m;
    }
    if (OpenMismatch(m, mask)) return false;
    // Only lower anchors pass: for yellow (4), mask 7 gives x 3 and plays, while 12 gives x 8 and
    // fails.
    if (!drunk) return !(m >= mask || x >= m);
    if ((mask & m) != m) return false;
    const uint16_t extra = static_cast<uint16_t>(mask & ~m);
    // Drunk mode also takes higher extras, but not on both sides: yellow plays with 12 and fails
    // with 13.
    if (extra > m) return (mask & (m - 1)) == 0;
    return extra < m;
}

}  // namespace zanvel
