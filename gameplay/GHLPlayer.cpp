/*
 * Turns six-fret guitar input into fret masks and decides which masks play a note. ReadFrets
 * builds the mask from the held buttons, and MatchesMask picks the note's mask and passes it with
 * drunkMode to the static MaskPlaysNote.
 */
#include "gameplay/GHLPlayer.h"

#include "charts/NoteTrackModifiers.h"
#include "input/InputActions.h"
#include "input/InputPlayer.h"

namespace zanvel {

namespace {
constexpr int OpenAction = 8;
}  // namespace

uint16_t GHLPlayer::ReadFrets() {
    engine::InputPlayer& input = *Input();
    uint16_t mask = 0;
    for (int fret = 0; fret < 5; ++fret) {
        if (input.GetButton(fret)) mask |= static_cast<uint16_t>(1u << fret);
    }
    if (input.GetButton(engine::InputAction::SixthFret)) mask |= 32;
    // Open counts only with no fret held, so the mask is never open and a fret together.
    if (mask == 0 && input.GetButton(OpenAction)) {
        lastFretMask = 0;
        mask = OpenMask;
    }
    return mask;
}

bool GHLPlayer::MatchesMask(Note& note, uint16_t mask) {
    const uint16_t m = note.IsDisjoint() ? note.GetChordMask() : note.mask;
    return MaskPlaysNote(m, note.IsChord(), mask, drunkMode);
}

bool GHLPlayer::MaskPlaysNote(uint16_t m, bool chord, uint16_t mask, bool drunk) {
    if (mask == m) return true;
    if (drunk && (mask & m) == m) return true;
    if (m >= mask || chord) return false;
    const auto x = static_cast<uint16_t>(mask ^ m);
    if ((mask & m) != m) return false;
    // Some extra frets may stay held under a single note: for note 2, mask 3 leaves x = 1 and
    // plays, mask 18 leaves 16 and does not.
    switch (m) {
        case 2: return (x & (4 | 32 | 16)) == 0;
        case 4: return (x & 32) == 0;
        case 16: return (x & (4 | 32 | 2)) == 0;
        case 32: return (x & 4) == 0;
        default: return false;
    }
}

void GHLPlayer::BuildNoteTracks() {
    BasePlayer::BuildNoteTracks();
    const bool lefty = slot && slot->profile && slot->profile->leftyFlip.GetBoolValue();
    if (!lefty) return;
    NoteTrackModifiers::PrepareGhlNotes(notes);
}

uint16_t GHLPlayer::WhammyLaneMask(const Note& sustain) const {
    if ((sustain.mask & OpenMask) != 0) return OpenMask;
    // Frets 1 and 8 make 9, which folds to lane 1.
    return static_cast<uint16_t>((sustain.mask | (sustain.mask >> 3)) & 0x7);
}

}  // namespace zanvel
