/*
 * Rewrites a note list in place by changing lane masks, types, flags and chord links. The list
 * owns its notes, while a chord is a chain of plain pointers between neighbouring entries, so
 * removals and insertions must repair links as well as the list. Walks that choose a pad by what
 * else its chord holds read the chord's current state, so changes made earlier in the walk affect
 * later choices. LaneKindOf decides which lanes an instrument has, and the shuffle, the mirror and
 * the type changes branch on it. The shuffle draws from a generator seeded by text, which makes
 * its result repeatable.
 */
#include "charts/NoteTrackModifiers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "Song/RandomGenerator.h"
#include "charts/NoteListSearch.h"

namespace zanvel {

namespace {

using Instrument = StrikeCore::Instrument;
using LaneKind = NoteTrackModifiers::LaneKind;

constexpr uint16_t Pad(DrumPad pad) { return static_cast<uint16_t>(pad); }
// Joined so that one mask test catches either kick.
constexpr uint16_t KickPads = Pad(DrumPad::KickOrange) | Pad(DrumPad::DoubleKickOrange);
constexpr uint16_t OpenFret = static_cast<uint16_t>(GuitarFret::Open);

int BitCount(uint32_t mask) { return std::popcount(mask); }
// In 0b0110, the lowest set bit is 0b0010; an empty mask gives 0.
uint16_t LowestBit(uint16_t mask) { return static_cast<uint16_t>(mask & -mask); }
// In 0b0110, the highest set bit is 0b0100; an empty mask gives 0 here too.
uint16_t HighestBit(uint16_t mask) { return mask == 0 ? 0 : static_cast<uint16_t>(std::bit_floor(mask)); }

// Takes the note out of its chord: its neighbours link to each other.
void Unlink(Note& note) {
    // Both neighbours are joined before the note's own links are cleared, since those links are
    // the only way to reach them.
    if (note.previousInChord) note.previousInChord->nextInChord = note.nextInChord;
    if (note.nextInChord) note.nextInChord->previousInChord = note.previousInChord;
    note.previousInChord = nullptr;
    note.nextInChord = nullptr;
}

// Unlinks and removes every note the predicate picks: entries are emptied first, then dropped in one pass.
template <typename Predicate> void RemoveNotes(NoteList& notes, Predicate remove) {
    // Unlinking has to come before the reset: the reset may destroy the note, and its neighbours
    // would keep pointers to it. Notes that stay keep their address, because the final erase moves
    // list entries and not the notes themselves.
    for (auto& note : notes) {
        if (note && remove(*note)) {
            Unlink(*note);
            note.reset();
        }
    }
    std::erase(notes, nullptr);
}

void RemovePad(NoteList& notes, DrumPad pad) {
    // Compares the whole mask, so a note that holds this pad together with another bit is kept.
    RemoveNotes(notes, [pad](const Note& note) { return note.mask == Pad(pad); });
}

bool IsDrums(Instrument instrument) { return NoteTrackModifiers::LaneKindOf(instrument) == LaneKind::Drums; }

// The chord masks of a note list kept current while a walk changes its notes' masks, so that asking
// for a member's chord mask costs the same however large its chord is. A chord is a run of notes
// linked through previousInChord, which the builder and the modifiers keep next to each other.
class ChordMasks {
public:
    // Every entry must be non-null. The object refers to the list and indexes it by position, so
    // nothing may be inserted, removed or reordered while it is in use.
    explicit ChordMasks(const NoteList& notes) : notes_(notes), chordOf_(notes.size()) {
        for (size_t i = 0; i < notes.size(); ++i) {
            // A note continues the current chord only when its link points at the entry directly
            // before it; otherwise a new set of counters starts. Three linked notes followed by a
            // single one give the chord indexes 0, 0, 0, 1.
            const bool joins = i > 0 && notes[i]->previousInChord == notes[i - 1].get();
            if (!joins) counts_.emplace_back();
            chordOf_[i] = counts_.size() - 1;
            Count(i, notes[i]->mask, 1);
        }
    }
    // Rebuilds the mask from sixteen counters, one per mask bit, without visiting the chord's
    // members.
    uint16_t Of(size_t i) const {
        uint16_t mask = 0;
        const auto& counts = counts_[chordOf_[i]];
        for (size_t bit = 0; bit < counts.size(); ++bit)
            if (counts[bit] > 0) mask |= static_cast<uint16_t>(1u << bit);
        return mask;
    }
    // Takes the old mask out of the counters before it is overwritten, then counts the new one.
    // While this object is in use masks have to change through here, or the counters stop matching
    // the notes.
    void Set(size_t i, uint16_t mask) {
        Count(i, notes_[i]->mask, -1);
        notes_[i]->mask = mask;
        Count(i, mask, 1);
    }

private:
    void Count(size_t i, uint16_t mask, int32_t step) {
        // Clearing the lowest set bit each round visits just the set bits: 0b1010 steps counters 1
        // and 3.
        for (auto& counts = counts_[chordOf_[i]]; mask != 0; mask &= mask - 1) counts[std::countr_zero(mask)] += step;
    }

    const NoteList& notes_;
    std::vector<size_t> chordOf_;
    // Counters rather than a plain mask, because two members may share a bit. When one of them
    // moves away the count falls from 2 to 1 and the pad still shows as held.
    std::vector<std::array<int32_t, 16>> counts_;
};

// A note linked to exactly one other note.
bool IsInChordOfTwo(const Note& note) {
    const Note* previous = note.previousInChord;
    const Note* next = note.nextInChord;
    // Links on both sides mean at least three notes. With one link, the neighbour must be the end
    // of the chain.
    if (previous && next) return false;
    if (previous) return previous->previousInChord == nullptr;
    return next && next->nextInChord == nullptr;
}

void SetTypeUnlessDrums(NoteList& notes, Instrument instrument, NoteType type, bool onlyHopos = false) {
    // Drum notes keep their type. Instruments without lanes are not drums, so their notes are
    // changed like those of fret instruments.
    if (IsDrums(instrument)) return;
    for (auto& note : notes) {
        if (!onlyHopos || note->type == NoteType::Hopo) note->type = type;
    }
}

// The shuffle's generator: the library's xorshift128+ with its state spread from the seed by
// splitmix64. Every player of a song, on every machine, draws the same sequence from the same seed.
class ShuffleRandom {
public:
    explicit ShuffleRandom(int32_t seed) {
        // Going through uint32_t keeps a negative seed from being sign-extended: -1 becomes
        // 0x00000000FFFFFFFF.
        uint64_t spread = static_cast<uint32_t>(seed);
        // SplitMix advances its argument, so the two calls give different halves of the state;
        // swapping them would change every shuffle.
        generator_.State0 = SplitMix(spread);
        generator_.State1 = SplitMix(spread);
    }
    // A lane number in [0, range).
    int Lane(int range) {
        // Scales the upper 32 bits of the draw to the range without a division. With an upper half
        // of 0x80000000 and a range of 5, the product is 0x280000000 and its top part is lane 2.
        return static_cast<int>(((generator_.NextULong() >> 32) * static_cast<uint64_t>(range)) >> 32);
    }

private:
    static uint64_t SplitMix(uint64_t& state) {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    RandomGenerator generator_{0, 0};
};

// What the shuffle may draw: the number of lanes from bit 0 up, the bits that exempt a note from
// shuffling, and the chord that already fills all lanes.
struct LaneRange {
    int range = 0;
    uint16_t skipMask = 0;
    uint16_t fullChord = 0;
};

LaneRange LaneRangeFor(Instrument instrument) {
    switch (NoteTrackModifiers::LaneKindOf(instrument)) {
        case LaneKind::FiveFret: return {5, OpenFret, 0x1F};
        case LaneKind::SixFret: return {6, OpenFret, 0x3F};
        // Four lanes cover the toms, and seven add the three cymbals above them. The full chord
        // stays 0, as the shuffle checks it for fret instruments alone.
        case LaneKind::Drums: return {instrument == Instrument::ProDrums ? 7 : 4, KickPads, 0};
        case LaneKind::None: break;
    }
    return {};
}

// n distinct lanes drawn from [0, range), as bits.
uint16_t RandomLaneMask(int n, int range, ShuffleRandom& random) {
    // A lane drawn twice adds no bit and costs another draw, so the number of values taken from
    // the generator varies. The loop ends only if n is at most the range, which DrawLanes checks
    // first.
    uint16_t mask = 0;
    while (BitCount(mask) < n) mask |= static_cast<uint16_t>(1u << random.Lane(range));
    return mask;
}

// A redraw that cannot succeed (every lane of a drum tick blocked, a single possible mask) gives up
// after this many draws and leaves the note where it is.
constexpr int MaxShuffleDraws = 256;

// Draws until the predicate accepts a mask. On failure the output keeps what the caller put there,
// so callers preset it with the note's own mask. Rejected draws still advance the generator and so
// shape the notes that follow.
template <typename Accept> bool DrawLanes(int n, const LaneRange& lanes, ShuffleRandom& random, Accept accept, uint16_t& out) {
    if (n <= 0 || n > lanes.range) return false;
    for (int attempt = 0; attempt < MaxShuffleDraws; ++attempt) {
        const uint16_t draw = RandomLaneMask(n, lanes.range, random);
        if (accept(draw)) {
            out = draw;
            return true;
        }
    }
    return false;
}

// The p-th lowest set bit of the mask (p from 0), 0 when it has fewer bits.
uint16_t NthSetBit(uint16_t mask, int p) {
    // Each round drops the lowest bit while p counts down. For 0b1101 and p = 1, bit 0 is dropped
    // and 0b0100 is returned.
    for (; mask != 0; mask &= mask - 1) {
        if (p-- == 0) return LowestBit(mask);
    }
    return 0;
}

void SwapBits(uint16_t& mask, uint16_t a, uint16_t b) {
    // Both bits are read before either is cleared. With a = 0b01 and b = 0b10, the mask 0b01
    // becomes 0b10, while 0b11 and 0b00 come out unchanged.
    const bool hasA = (mask & a) != 0;
    const bool hasB = (mask & b) != 0;
    mask = static_cast<uint16_t>(mask & ~(a | b));
    if (hasA) mask |= b;
    if (hasB) mask |= a;
}

// Two passes, toms first, because a cymbal's new lane depends on where the chord's toms have
// landed. A blue tom with a green cymbal shows it: the tom moves to yellow, the cymbal's usual
// target is yellow too, so the cymbal goes to blue.
void MirrorDrums(NoteList& notes) {
    for (auto& note : notes) {
        if (!note->HasTomPad() || note->mask == 0xF) continue;
        switch (static_cast<DrumPad>(HighestBit(note->mask & 0xF))) {
            case DrumPad::TomGreen: note->mask = Pad(DrumPad::TomRed); break;
            case DrumPad::TomBlue: note->mask = Pad(DrumPad::TomYellow); break;
            case DrumPad::TomYellow: note->mask = Pad(DrumPad::TomBlue); break;
            // What reaches this case is the red tom, which trades places with green.
            default: note->mask = Pad(DrumPad::TomGreen); break;
        }
    }
    for (auto& note : notes) {
        if (note->mask == 0xF) continue;
        // Leaves out the note's own pad so that only the rest of the chord can push it off its
        // target.
        const uint16_t others = note->GetChordMask() & ~note->mask;
        const auto holds = [others](DrumPad pad) { return (others & Pad(pad)) != 0; };
        switch (static_cast<DrumPad>(note->mask)) {
            case DrumPad::CymbalGreen:
                note->mask = Pad(holds(DrumPad::TomYellow) ? DrumPad::CymbalBlue : DrumPad::CymbalYellow);
                break;
            case DrumPad::CymbalBlue:
                // A blue cymbal sits in the middle and stays there unless a mirrored tom has taken
                // blue.
                if (holds(DrumPad::TomBlue)) note->mask = Pad(DrumPad::CymbalYellow);
                break;
            case DrumPad::CymbalYellow:
                note->mask = Pad(holds(DrumPad::TomGreen) ? DrumPad::CymbalBlue : DrumPad::CymbalGreen);
                break;
            default: break;
        }
    }
}

}  // namespace

// Instruments not listed have no lanes, which stops the shuffle and the mirror and gives them an
// open mask of 0.
NoteTrackModifiers::LaneKind NoteTrackModifiers::LaneKindOf(Instrument instrument) {
    switch (instrument) {
        case Instrument::Guitar:
        case Instrument::Bass:
        case Instrument::Rhythm:
        case Instrument::GuitarCoop:
        case Instrument::Keys: return LaneKind::FiveFret;
        case Instrument::GHLGuitar:
        case Instrument::GHLBass:
        case Instrument::GHLRhythm:
        case Instrument::GHLGuitarCoop: return LaneKind::SixFret;
        case Instrument::Drums:
        case Instrument::ProDrums: return LaneKind::Drums;
        default: return LaneKind::None;
    }
}

void NoteTrackModifiers::ApplyDrumLaneLayout(NoteList& notes, bool forceFiveLane) {
    // A single five-lane green note marks the whole chart as five-lane. Without one, and without
    // the force flag, the notes stay as they are, cymbals included.
    const bool fiveLane = std::any_of(notes.begin(), notes.end(), [](const auto& note) {
        return (note->mask & Pad(DrumPad::FiveLaneGreen)) != 0;
    });
    if (!fiveLane && !forceFiveLane) return;
    // Comes before the chord masks are built, since it changes masks directly and the counters
    // would miss that. It also means the switch below meets toms where there were cymbals.
    StripCymbalPads(notes);
    ChordMasks chords(notes);
    for (size_t i = 0; i < notes.size(); ++i) {
        switch (static_cast<DrumPad>(notes[i]->mask)) {
            case DrumPad::TomYellow: chords.Set(i, Pad(DrumPad::CymbalYellow)); break;
            case DrumPad::TomGreen: chords.Set(i, Pad(DrumPad::CymbalGreen)); break;
            case DrumPad::FiveLaneGreen: {
                const uint16_t greens = Pad(DrumPad::TomGreen) | Pad(DrumPad::CymbalGreen);
                // Looks for green as tom and as cymbal, because a green member may or may not have
                // been converted yet. A chord of green tom and five-lane green ends as green
                // cymbal and blue tom; five-lane green without another green becomes the green
                // tom.
                chords.Set(i, Pad((chords.Of(i) & greens) != 0 ? DrumPad::TomBlue : DrumPad::TomGreen));
                break;
            }
            default: break;
        }
    }
}

void NoteTrackModifiers::PrepareDrumNotes(NoteList& notes) {
    // The notes with their copies, gathered anew so that a copy costs no shift of the rest.
    NoteList prepared;
    prepared.reserve(notes.size());
    // Walks the old list, so the copies, which keep their flam flag, are not met and split again.
    // The notes are held by shared pointers, so the reference below stays valid when the new list
    // grows.
    for (auto& entry : notes) {
        prepared.push_back(entry);
        Note& note = *entry;
        if (!HasFlag(note.flags, NoteFlags::DRUMS_FLAM) || (note.mask & KickPads) != 0) continue;
        // A disjoint note is split only when its chord is a pair and the other note is a kick.
        if (note.IsDisjoint() && !(IsInChordOfTwo(note) && (note.GetChordMask() & KickPads) != 0)) continue;

        note.flags |= NoteFlags::CHORD | NoteFlags::DISJOINT | NoteFlags::EXTENDED_SUSTAIN;
        // The note's pad afterwards and the copy's neighbouring pad.
        struct Split {
            DrumPad from, note, copy;
        };
        // The first pad is the lookup key. A red flam stays red and its copy goes to yellow; a
        // green one moves down to blue and leaves green to the copy.
        static constexpr Split Splits[] = {
            {DrumPad::TomRed, DrumPad::TomRed, DrumPad::TomYellow},
            {DrumPad::TomYellow, DrumPad::TomYellow, DrumPad::TomBlue},
            {DrumPad::TomBlue, DrumPad::TomYellow, DrumPad::TomGreen},
            {DrumPad::TomGreen, DrumPad::TomBlue, DrumPad::TomGreen},
            {DrumPad::CymbalYellow, DrumPad::CymbalYellow, DrumPad::CymbalBlue},
            {DrumPad::CymbalBlue, DrumPad::CymbalBlue, DrumPad::CymbalGreen},
            {DrumPad::CymbalGreen, DrumPad::CymbalBlue, DrumPad::CymbalGreen},
        };
        const auto split = std::find_if(std::begin(Splits), std::end(Splits),
                                        [&note](const Split& s) { return Pad(s.from) == note.mask; });
        if (split == std::end(Splits)) continue;
        note.mask = Pad(split->note);
        const uint16_t copied = Pad(split->copy);
        auto copy = std::make_shared<Note>(note);
        // The copy is made after the flags are set, so it shares the chord and disjoint flags and
        // gives up only the extended sustain.
        copy->flags &= ~NoteFlags::EXTENDED_SUSTAIN;
        copy->mask = copied;
        // The copy goes between the note and the rest of its chord, so the chord stays one chain.
        copy->nextInChord = note.nextInChord;
        if (note.nextInChord) note.nextInChord->previousInChord = copy.get();
        note.nextInChord = copy.get();
        copy->previousInChord = &note;
        // Placed directly after its note, since ChordMasks recognises a chord by neighbouring
        // entries.
        prepared.push_back(std::move(copy));
    }
    notes = std::move(prepared);
}

void NoteTrackModifiers::RemoveDoubleKicks(NoteList& notes) { RemovePad(notes, DrumPad::DoubleKickOrange); }
// Matches the plain kick alone. Double kicks stay in the list unless MergeDoubleKicks has turned
// them into plain kicks before.
void NoteTrackModifiers::RemoveKicks(NoteList& notes) { RemovePad(notes, DrumPad::KickOrange); }

void NoteTrackModifiers::RemapDrumsForController(NoteList& notes) {
    ChordMasks chords(notes);
    for (size_t i = 0; i < notes.size(); ++i) {
        // Read anew for each note, so the order within a chord counts. Yellow tom before blue
        // cymbal gives red and green cymbal, as the tom still sees blue; with the cymbal first it
        // has already moved to green, and the tom becomes blue.
        const uint16_t chord = chords.Of(i);
        if (notes[i]->mask == Pad(DrumPad::CymbalBlue)) {
            const bool green = (chord & (Pad(DrumPad::TomGreen) | Pad(DrumPad::CymbalGreen))) != 0;
            chords.Set(i, Pad(green ? DrumPad::CymbalYellow : DrumPad::CymbalGreen));
        } else if (notes[i]->mask == Pad(DrumPad::TomYellow)) {
            const bool blue = (chord & (Pad(DrumPad::TomBlue) | Pad(DrumPad::CymbalBlue))) != 0;
            chords.Set(i, Pad(blue ? DrumPad::TomRed : DrumPad::TomBlue));
        }
    }
}

void NoteTrackModifiers::StripCymbalPads(NoteList& notes) {
    for (auto& note : notes) {
        // Each cymbal bit lies three places above its tom: yellow goes from 0x10 to 0x02. The
        // whole mask is shifted, which relies on a note carrying one pad.
        if (note->HasCymbalPad()) note->mask = static_cast<uint16_t>(note->mask >> 3);
    }
}

void NoteTrackModifiers::ClearDynamicsFlags(NoteList& notes) {
    for (auto& note : notes) note->flags &= ~(NoteFlags::DRUMS_GHOST | NoteFlags::DRUMS_ACCENT);
}

void NoteTrackModifiers::ApplyDiscoLaneSwap(NoteList& notes) {
    for (auto& note : notes) {
        if (!HasFlag(note->flags, NoteFlags::DRUMS_DISCO)) continue;
        // The branches exclude each other, so a red note that has just become a yellow cymbal is
        // not turned back. Yellow tom and cymbal both end as red, so a second run does not restore
        // the toms.
        if (note->mask == Pad(DrumPad::TomRed)) {
            note->mask = Pad(DrumPad::CymbalYellow);
        } else if (note->mask == Pad(DrumPad::TomYellow) || note->mask == Pad(DrumPad::CymbalYellow)) {
            note->mask = Pad(DrumPad::TomRed);
        }
    }
}

void NoteTrackModifiers::ApplyShuffle(NoteList& notes, Instrument instrument, const std::string& checksumString) {
    const LaneRange lanes = LaneRangeFor(instrument);
    if (lanes.range == 0) return;  // no lanes to draw from
    const bool drums = IsDrums(instrument);
    // Seeded anew on each call, so equal notes and equal text give equal lanes. Draws are used up
    // in list order; removing notes beforehand can therefore change the lanes of those after them.
    ShuffleRandom random(ShuffleSeed(checksumString));

    uint16_t lastOut = 0, chordOut = 0, prevChordIn = 0, curChordIn = 0;
    uint32_t prevTick = 0;
    for (auto& entry : notes) {
        Note& note = *entry;
        // Open notes and kicks stay put, use up no draw and leave the remembered chords untouched.
        if ((note.mask & lanes.skipMask) != 0) continue;
        // Extended sustains keep their frets. A chord on all lanes has just one possible mask, so
        // a draw could not change it.
        if (!drums && (note.IsExtendedSustain() || note.mask == lanes.fullChord)) continue;

        const int n = BitCount(note.mask);
        const uint16_t chordIn = note.GetChordMask() & 0x7F;
        if (!drums) {
            uint16_t draw = note.mask;
            // A fret note must differ from the last drawn mask, so two successful draws in a row
            // never give the same frets. If no draw is accepted, note and remembered mask both
            // stay.
            if (DrawLanes(n, lanes, random, [lastOut](uint16_t mask) { return mask != lastOut; }, draw)) {
                note.mask = draw;
                lastOut = draw;
            }
        } else {
            uint16_t pad = note.mask;
            if (prevChordIn != 0 && prevChordIn == chordIn) {
                // The same chord as before: each member keeps its place among the chord's pads.
                pad = NthSetBit(lastOut, BitCount(chordIn & (note.mask - 1u)));
            } else {
                // Blocks tom and cymbal of each lane in chordOut, so members of a chord do not
                // share a lane. For the first note of a new tick, chordOut still holds the tick
                // before.
                const uint16_t blocked = BlockedLanesMask(chordOut);
                DrawLanes(n, lanes, random, [blocked](uint16_t mask) { return (mask & blocked) == 0; }, pad);
            }
            // Pads of one tick gather in chordOut. The first note of another tick moves the
            // gathered output and its input chord into lastOut and prevChordIn.
            if (note.tick == prevTick) {
                chordOut |= pad;
            } else {
                lastOut = chordOut;
                chordOut = pad;
                prevChordIn = curChordIn;
                curChordIn = chordIn;
            }
            note.mask = pad;
        }
        prevTick = note.tick;
    }
}

void NoteTrackModifiers::ApplyMirrorMode(NoteList& notes, Instrument instrument) {
    switch (LaneKindOf(instrument)) {
        case LaneKind::FiveFret:
            for (auto& note : notes) {
                if (note->mask == 0x1F) continue;
                // Yellow is the middle fret and stays, and the open bit is not part of either
                // swap.
                SwapBits(note->mask, static_cast<uint16_t>(GuitarFret::Green), static_cast<uint16_t>(GuitarFret::Orange));
                SwapBits(note->mask, static_cast<uint16_t>(GuitarFret::Red), static_cast<uint16_t>(GuitarFret::Blue));
            }
            break;
        case LaneKind::SixFret:
            for (auto& note : notes) {
                if (note->mask == 0x3F) continue;
                // Black and white frets are mirrored within their own row; the middle column
                // stays.
                SwapBits(note->mask, static_cast<uint16_t>(GhlFret::B1), static_cast<uint16_t>(GhlFret::B3));
                SwapBits(note->mask, static_cast<uint16_t>(GhlFret::W1), static_cast<uint16_t>(GhlFret::W3));
            }
            break;
        case LaneKind::Drums: MirrorDrums(notes); break;
        case LaneKind::None: break;
    }
}

void NoteTrackModifiers::ApplyKickOnly(NoteList& notes) {
    const Note* firstOfTick = nullptr;
    RemoveNotes(notes, [&firstOfTick](Note& note) {
        // Comparing with the last kept note is enough because notes of one tick lie next to each
        // other.
        if (firstOfTick && firstOfTick->tick == note.tick) return true;
        firstOfTick = &note;
        return false;
    });
    // The kept notes stand alone now; their removed chord members were unlinked from them above.
    for (auto& note : notes) {
        note->mask = Pad(DrumPad::KickOrange);
        note->previousInChord = nullptr;
        note->nextInChord = nullptr;
    }
}

void NoteTrackModifiers::MergeDoubleKicks(NoteList& notes) {
    for (auto& note : notes) {
        if (note->mask == Pad(DrumPad::DoubleKickOrange)) note->mask = Pad(DrumPad::KickOrange);
    }
}

void NoteTrackModifiers::ApplyDoubleNotes(NoteList& notes, ControllerType controllerType) {
    // The highest fret the added note may take, which is where the search below turns around.
    const uint16_t top = controllerType == ControllerType::GHLGuitar ? static_cast<uint16_t>(GhlFret::W3)
                                                                     : static_cast<uint16_t>(GuitarFret::Orange);
    uint16_t addedFret = 0, prevChordIn = 0, prevChordOut = 0;
    int32_t searchStart = 0;
    bool anyTick = false;  // no tick seen yet: the first note is changed even at tick 0
    uint32_t prevTick = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
        Note* note = notes[i].get();
        // Stored ahead of the exits below, so every note in the list gets a count.
        note->baseLaneCount = BitCount(note->mask);
        if (anyTick && note->tick == prevTick) continue;
        anyTick = true;
        prevTick = note->tick;
        // Skipped ticks leave the remembered chords alone, so the next note is compared with the
        // last one that was handled.
        if (BitCount(note->GetChordMask()) > 2 || note->mask == OpenFret) continue;

        uint16_t held = note->GetChordMask();
        const bool sustainedOver = note->IsExtendedSustain();
        // Frets sounding during a sustain must not be doubled, so they are gathered into held. In
        // a disjoint chord, the member with the shortest length receives the extra fret.
        if (sustainedOver) {
            if (note->IsDisjoint()) {
                for (Note* member : note->GetChordIterator()) {
                    if (member->length < note->length) note = member;
                }
            }
            held |= NoteListSearch::HeldFretsAtTick(notes, note->tick, searchStart);
            if (note->tickLength > 0) {
                size_t first = i;
                while (first > 0 && notes[first - 1]->tick == note->tick) --first;
                const int32_t before = first > 0 ? static_cast<int32_t>(first) - 1 : 0;
                for (const Note* other : NoteListSearch::NotesOverlappingSpan(notes, note->tick, note->tickLength, before)) {
                    held |= other->mask;
                }
            }
        } else {
            // Lets the held-fret search for later extended sustains begin at this note instead of
            // at the start of the list.
            searchStart = static_cast<int32_t>(i);
        }

        const uint16_t chordIn = note->GetChordMask();
        // A repeated chord gets the same extra fret as before, so a run of equal notes stays
        // equal. Extended sustains search again, because the frets held around them may differ.
        if (chordIn == prevChordIn && !sustainedOver) {
            note->mask |= addedFret;
            if (BitCount(prevChordOut) > 1) note->flags |= NoteFlags::CHORD;
            continue;
        }

        // Starts at the edge of the chord and moves outwards, turning back at either end. A lone
        // 0x01 tries 0x02 first; a chord that includes the top fret starts from its lowest fret
        // and goes down.
        bool down = (chordIn & top) != 0;
        uint16_t candidate = down ? LowestBit(chordIn) : HighestBit(chordIn);
        uint16_t found = 0;
        for (int step = 0; step < 11 && found == 0; ++step) {
            if (down) {
                if (candidate == 1) {
                    candidate = 2;
                    down = false;
                } else {
                    candidate = static_cast<uint16_t>(candidate >> 1);
                }
            } else if (candidate == top) {
                candidate = static_cast<uint16_t>(top >> 1);
                down = true;
            } else {
                candidate = static_cast<uint16_t>(candidate << 1);
            }
            const bool free = (candidate & (chordIn | held)) == 0;
            // Keeps two different chords from becoming the same one. With the top at 0x10, a note
            // 0x10 becomes 0x18; a following 0x08 would reach 0x18 as well, so the search turns
            // back, passes its own fret and settles on 0x04, giving 0x0C.
            const bool repeatsLast = chordIn != prevChordIn && (chordIn | candidate) == prevChordOut;
            if (free && !repeatsLast) found = candidate;
        }
        prevChordIn = chordIn;
        // When no fret was free within the step limit, the note keeps its mask and flags.
        if (found != 0) {
            note->mask |= found;
            note->flags |= NoteFlags::CHORD;
            addedFret = found;
        }
        prevChordOut = note->GetChordMask();
    }
}

void NoteTrackModifiers::ApplyAllOpens(NoteList& notes, Instrument instrument) {
    // On drums this is both kick bits in one mask; without lanes it is 0.
    const uint16_t open = OpenMaskFor(instrument);
    for (auto& note : notes) {
        note->mask = open;
        note->type = NoteType::Strum;
    }
}

void NoteTrackModifiers::ApplyAllTaps(NoteList& notes, Instrument instrument) { SetTypeUnlessDrums(notes, instrument, NoteType::Tap); }
void NoteTrackModifiers::ApplyAllHopos(NoteList& notes, Instrument instrument) { SetTypeUnlessDrums(notes, instrument, NoteType::Hopo); }
void NoteTrackModifiers::ApplyAllStrums(NoteList& notes, Instrument instrument) {
    SetTypeUnlessDrums(notes, instrument, NoteType::Strum);
}
void NoteTrackModifiers::ApplyHoposToTaps(NoteList& notes, Instrument instrument) {
    // Touches notes that are hopos at this moment, so its place among the other type modifiers
    // matters: after ApplyAllStrums it finds none.
    SetTypeUnlessDrums(notes, instrument, NoteType::Tap, true);
}

void NoteTrackModifiers::PrepareGhlNotes(NoteList& notes) {
    for (auto& note : notes) {
        if ((note->mask & OpenFret) != 0) {
            note->mask = OpenFret;
        } else {
            // Swaps the lower and upper three bits: 0b000101 becomes 0b101000. A second run would
            // swap them back, so this must run once per list.
            note->mask = static_cast<uint16_t>(((note->mask << 3) & 0x3F) | ((note->mask >> 3) & 7));
        }
    }
}

uint16_t NoteTrackModifiers::OpenMaskFor(Instrument instrument) {
    switch (LaneKindOf(instrument)) {
        case LaneKind::FiveFret:
        case LaneKind::SixFret: return OpenFret;
        case LaneKind::Drums: return KickPads;
        case LaneKind::None: break;
    }
    return 0;
}

uint16_t NoteTrackModifiers::BlockedLanesMask(uint16_t mask) {
    // Brings cymbals down to their tom's bit. The 0xE drops bit 0, where the green tom would land
    // after the shift and wrongly block red. Yellow cymbal 0x10 gives lane 0x02 and the result
    // 0x12; red 0x01 stays 0x01.
    const uint16_t lanes = static_cast<uint16_t>((mask & 0xF) | ((mask >> 3) & 0xE));
    return static_cast<uint16_t>(lanes | ((lanes >> 1) << 4));
}

int32_t NoteTrackModifiers::ShuffleSeed(const std::string& checksumString) {
    // A character beyond the first plane counts as its two surrogates, a malformed sequence as U+FFFD;
    // the sum wraps like 32-bit arithmetic.
    uint32_t sum = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(checksumString.data());
    const int32_t size = static_cast<int32_t>(checksumString.size());
    for (int32_t i = 0; i < size;) {
        UChar32 c;
        // Moves i past the sequence it reads and sets c below zero if that is malformed, so the
        // loop also advances on bad bytes.
        U8_NEXT(bytes, i, size, c);
        if (c < 0) c = 0xFFFD;
        if (U16_LENGTH(c) == 2) {
            // U+1F600 adds 0xD83D and 0xDE00, together 0x1B63D. As a plain sum the seed ignores
            // order: "AB" and "BA" both give 131.
            sum += U16_LEAD(c);
            sum += U16_TRAIL(c);
        } else {
            sum += static_cast<uint32_t>(c);
        }
    }
    return static_cast<int32_t>(sum);
}

}  // namespace zanvel
