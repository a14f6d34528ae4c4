/*
 * Builds small note lists by hand, runs one modifier on each and compares the resulting lane
 * masks, chord links, flags or types with fixed expectations. Modifiers work in place on the list
 * they get, so a test that needs the input again builds a fresh list. Drum chords are several
 * linked notes with one pad each, while fretted chords are one note whose mask has several bits,
 * which is why the fretted tests turn linking off. Shuffle results are checked by rules such as
 * bit counts and free lanes, not by exact masks, plus a repeat run with the same seed text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

#include "charts/NoteTrackModifiers.h"

namespace zanvel {
namespace {

using StrikeCore::ControllerType;
using StrikeCore::Instrument;
using M = NoteTrackModifiers;

// The cast gives the plain integer type of Note::mask, so pads can be compared with masks and
// joined with |.
constexpr uint16_t Pad(DrumPad pad) { return static_cast<uint16_t>(pad); }
constexpr uint16_t TR = Pad(DrumPad::TomRed), TY = Pad(DrumPad::TomYellow), TB = Pad(DrumPad::TomBlue),
                   TG = Pad(DrumPad::TomGreen), CY = Pad(DrumPad::CymbalYellow), CB = Pad(DrumPad::CymbalBlue),
                   CG = Pad(DrumPad::CymbalGreen), K = Pad(DrumPad::KickOrange), K2 = Pad(DrumPad::DoubleKickOrange),
                   FG = Pad(DrumPad::FiveLaneGreen);

// The trailing defaults let {tick, mask} stand for a plain strummed note without length. The field
// order matters, because the tests fill it by position.
struct Spec {
    uint32_t tick;
    uint16_t mask;
    NoteFlags flags = NoteFlags::NONE;
    int32_t tickLength = 0;
    NoteType type = NoteType::Strum;
};

// Notes in order; neighbours at one tick are linked as a disjoint chord, as the builder links drum chords.
NoteList Notes(std::initializer_list<Spec> specs, bool linkChords = true) {
    NoteList notes;
    for (const Spec& spec : specs) {
        // 480 ticks make one unit of time, so tick 240 starts at 0.5. The float divisor keeps
        // integer division from cutting that to 0.
        auto note = std::make_shared<Note>(spec.tick / 480.0f, spec.tickLength / 480.0f, spec.mask, spec.type,
                                           spec.flags, spec.tick, spec.tickLength);
        // Only the last note is compared, so notes of one chord must stand next to each other in
        // the list. Three notes at one tick give a chain a-b-c in list order.
        if (linkChords && !notes.empty() && notes.back()->tick == spec.tick) {
            note->flags |= NoteFlags::CHORD | NoteFlags::DISJOINT;
            notes.back()->flags |= NoteFlags::CHORD | NoteFlags::DISJOINT;
            // The links are raw pointers into notes owned by the list and are valid only as long
            // as those notes live. They must be set before the push, while back() is still the
            // previous note; moving the shared_ptr does not move the note itself.
            notes.back()->nextInChord = note.get();
            note->previousInChord = notes.back().get();
        }
        notes.push_back(std::move(note));
    }
    return notes;
}

// Keeps list order, so comparing the result also checks the number and the order of the notes.
std::vector<uint16_t> Masks(const NoteList& notes) {
    std::vector<uint16_t> masks;
    for (const auto& note : notes) masks.push_back(note->mask);
    return masks;
}

// Asks each member for its size, so a link broken in one direction shows up as a smaller number at
// some position.
std::vector<int> ChordSizes(const NoteList& notes) {
    std::vector<int> sizes;
    for (const auto& note : notes) sizes.push_back(note->GetChordSize());
    return sizes;
}

TEST(DrumConversions, FiveLaneLayout) {
    struct Case {
        const char* name;
        NoteList notes;
        bool force;
        std::vector<uint16_t> want;
    };
    // The first case has a green-lane note, which is enough to turn TY into CY; the last has
    // neither that nor the force argument, and its TY stays. Green alone becomes TG, but beside
    // orange it becomes TB, whichever of the two comes first. Not const, because the conversion
    // rewrites the notes.
    Case cases[] = {
        // Red, yellow, blue, orange, green of a five-lane kit: red tom, yellow cymbal, blue tom, green cymbal, green tom.
        {"five lanes one by one", Notes({{0, TR}, {1, TY}, {2, TB}, {3, TG}, {4, FG}}), false, {TR, CY, TB, CG, TG}},
        {"green beside orange", Notes({{0, TG}, {0, FG}}), false, {CG, TB}},
        {"green before orange", Notes({{0, FG}, {0, TG}}), false, {TB, CG}},
        {"cymbals of a forced chart", Notes({{0, CY}, {1, CG}}), true, {CY, CG}},
        {"four-lane chart unchanged", Notes({{0, TY}, {1, CB}}), false, {TY, CB}},
    };
    for (Case& c : cases) {
        M::ApplyDrumLaneLayout(c.notes, c.force);
        EXPECT_EQ(Masks(c.notes), c.want) << c.name;
    }
}

TEST(DrumConversions, FlamSplitsIntoLinkedNeighbours) {
    struct Case {
        uint16_t pad;
        uint16_t note, copy;
    };
    // The pair normally spreads upwards: red gives red and yellow. Green has no lane above it, so
    // the note moves down to blue and the copy takes green. The blue tom spreads to both sides,
    // yellow and green, while the blue cymbal stays and its copy takes green.
    const Case cases[] = {{TR, TR, TY}, {TY, TY, TB}, {TB, TY, TG}, {TG, TB, TG},
                          {CY, CY, CB}, {CB, CB, CG}, {CG, CB, CG}};
    for (const Case& c : cases) {
        // The red note at tick 480 shows that the copy is inserted right behind its original and
        // not appended at the end.
        NoteList notes = Notes({{0, c.pad, NoteFlags::DRUMS_FLAM}, {480, TR}});
        M::PrepareDrumNotes(notes);
        // Must stop the test on failure, since the lines below index notes[1].
        ASSERT_EQ(notes.size(), 3u) << c.pad;
        EXPECT_EQ(Masks(notes), (std::vector<uint16_t>{c.note, c.copy, TR})) << c.pad;
        EXPECT_EQ(notes[0]->nextInChord, notes[1].get());
        EXPECT_EQ(notes[1]->previousInChord, notes[0].get());
        // Only the original gets the extended sustain flag; the copy must stay without it.
        EXPECT_TRUE(notes[0]->IsExtendedSustain() && notes[0]->IsDisjoint() && notes[0]->IsChord());
        EXPECT_FALSE(notes[1]->IsExtendedSustain());
    }

    // A kick flam and a flam in a bigger chord are left alone; a flam beside a kick splits into the chord.
    NoteList kick = Notes({{0, K, NoteFlags::DRUMS_FLAM}});
    M::PrepareDrumNotes(kick);
    EXPECT_EQ(kick.size(), 1u);
    // Two pads and a kick already fill the chord, so the flam adds nothing and the size stays 3.
    NoteList three = Notes({{0, TR, NoteFlags::DRUMS_FLAM}, {0, TB}, {0, K}});
    M::PrepareDrumNotes(three);
    EXPECT_EQ(three.size(), 3u);
    NoteList withKick = Notes({{0, TR, NoteFlags::DRUMS_FLAM}, {0, K}});
    M::PrepareDrumNotes(withKick);
    EXPECT_EQ(Masks(withKick), (std::vector<uint16_t>{TR, TY, K}));
    // The copy goes into the chain, so every member still reaches the whole chord.
    EXPECT_EQ(ChordSizes(withKick), (std::vector<int>{3, 3, 3}));
    // Asked of the last member, so the mask is complete only if the links lead back through the
    // copy to the first note.
    EXPECT_EQ(withKick[2]->GetChordMask(), TR | TY | K);
}

TEST(DrumConversions, KitRemapsAndFlags) {
    // The result depends on what else is hit at the tick. A lone CB becomes CG, but beside TG it
    // becomes CY. A lone TY becomes TB, but beside CB, which turns into CG, it becomes TR.
    NoteList notes = Notes({{0, CB}, {0, TG}, {1, CB}, {2, TY}, {2, CB}, {3, TY}, {4, TR}});
    M::RemapDrumsForController(notes);
    EXPECT_EQ(Masks(notes), (std::vector<uint16_t>{CY, TG, CG, TR, CG, TB, TR}));

    // Each cymbal falls to the tom of its own colour; toms and kicks pass through.
    NoteList cymbals = Notes({{0, CY}, {1, CB}, {2, CG}, {3, TR}, {4, K}});
    M::StripCymbalPads(cymbals);
    EXPECT_EQ(Masks(cymbals), (std::vector<uint16_t>{TY, TB, TG, TR, K}));

    // The first note carries two flags, to show that only ghost and accent are cleared and the
    // flam bit survives.
    NoteList dynamics = Notes({{0, TR, NoteFlags::DRUMS_GHOST | NoteFlags::DRUMS_FLAM}, {1, TY, NoteFlags::DRUMS_ACCENT}});
    M::ClearDynamicsFlags(dynamics);
    EXPECT_EQ(dynamics[0]->flags, NoteFlags::DRUMS_FLAM);
    EXPECT_EQ(dynamics[1]->flags, NoteFlags::NONE);

    const NoteFlags disco = NoteFlags::DRUMS_DISCO;
    // Red goes to the yellow cymbal, and both yellow pads go to red. Blue is untouched even with
    // the flag, and the last red stays because it has no flag.
    NoteList flipped = Notes({{0, TR, disco}, {1, TY, disco}, {2, CY, disco}, {3, TB, disco}, {4, TR}});
    M::ApplyDiscoLaneSwap(flipped);
    EXPECT_EQ(Masks(flipped), (std::vector<uint16_t>{CY, TR, TR, TB, TR}));
}

TEST(DrumConversions, KickModifiers) {
    // The first kick sits in the middle of a chain, so both neighbours need new links; the second
    // stands alone and leaves nothing at its tick.
    NoteList noKick = Notes({{0, TR}, {0, K}, {0, TY}, {480, K}});
    M::RemoveKicks(noKick);
    EXPECT_EQ(Masks(noKick), (std::vector<uint16_t>{TR, TY}));
    EXPECT_EQ(noKick[0]->nextInChord, noKick[1].get());  // the chord closes over the removed kick
    EXPECT_EQ(noKick[1]->previousInChord, noKick[0].get());

    // Here the removed note is the head of the chord. The red tom behind it must lose its back
    // link, or its chord size would not be 1.
    NoteList doubles = Notes({{0, K2}, {0, TR}, {480, K2}});
    M::RemoveDoubleKicks(doubles);
    EXPECT_EQ(Masks(doubles), (std::vector<uint16_t>{TR}));
    EXPECT_EQ(doubles[0]->GetChordSize(), 1);

    // Merging changes the pad but removes nothing, so one tick may end up with two K notes.
    NoteList merged = Notes({{0, K}, {0, K2}, {480, TR}});
    M::MergeDoubleKicks(merged);
    EXPECT_EQ(Masks(merged), (std::vector<uint16_t>{K, K, TR}));

    // Each tick keeps exactly one note, turned into a kick: three notes at 0, one at 240 and two
    // at 480 give three kicks. The survivors must have no chord links left.
    NoteList kickOnly = Notes({{0, TR}, {0, TY}, {0, K}, {240, CB}, {480, K}, {480, TG}});
    M::ApplyKickOnly(kickOnly);
    EXPECT_EQ(Masks(kickOnly), (std::vector<uint16_t>{K, K, K}));
    for (const auto& note : kickOnly) EXPECT_EQ(note->GetChordSize(), 1);
}

TEST(Shuffle, SameSongSameNotesAndChordsKeepTheirSize) {
    const auto build = [] {
        // Singles, a two-fret and a three-fret chord, an open note, a full chord and a sustain others start under.
        return Notes({{0, 0x1}, {100, 0x2}, {200, 0x3}, {300, 0x7}, {400, 0x40}, {500, 0x1F},
                      {600, 0x4, NoteFlags::EXTENDED_SUSTAIN}, {700, 0x8}, {800, 0x10}, {900, 0x1}},
                     false);
    };
    NoteList first = build();
    NoteList again = build();
    NoteList other = build();
    M::ApplyShuffle(first, Instrument::Guitar, "0123456789ABCDEF");
    M::ApplyShuffle(again, Instrument::Guitar, "0123456789ABCDEF");
    // The extra XYZ matters. The seed adds up the character codes, so the same characters in
    // reverse order would give the same seed and the same shuffle.
    M::ApplyShuffle(other, Instrument::Guitar, "FEDCBA9876543210XYZ");
    EXPECT_EQ(Masks(first), Masks(again));
    EXPECT_NE(Masks(first), Masks(other));
    const NoteList original = build();
    for (size_t i = 0; i < first.size(); ++i) {
        // A chord keeps its number of frets: 0x3 may become 0x14, but not 0x4.
        EXPECT_EQ(std::popcount(first[i]->mask), std::popcount(original[i]->mask)) << i;
        if (i != 4) {
            EXPECT_EQ(first[i]->mask & ~0x1F, 0) << i;
        }
        // Neighbours must differ where the shuffle is expected to avoid a repeat. Notes 4, 5 and 6
        // keep their masks, and the note after the sustain is left out of the check too.
        if (i > 0 && i != 4 && i != 5 && i != 6 && i != 7) {
            EXPECT_NE(first[i]->mask, first[i - 1]->mask) << i;
        }
    }
    EXPECT_EQ(first[4]->mask, 0x40);  // open
    EXPECT_EQ(first[5]->mask, 0x1F);  // full chord
    EXPECT_EQ(first[6]->mask, 0x4);   // sustain under other notes

    // Six frets fill the bits of 0x3F, so the full chord that stays is 0x3F here and not 0x1F.
    NoteList ghl = Notes({{0, 0x1}, {100, 0x9}, {200, 0x3F}}, false);
    M::ApplyShuffle(ghl, Instrument::GHLGuitar, "seed");
    EXPECT_EQ(std::popcount(ghl[1]->mask), 2);
    EXPECT_EQ(ghl[1]->mask & ~0x3F, 0);
    EXPECT_EQ(ghl[2]->mask, 0x3F);

    NoteList band = Notes({{0, 0x1}, {100, 0x2}}, false);
    M::ApplyShuffle(band, Instrument::Band, "seed");  // no lanes to draw from: nothing moves
    EXPECT_EQ(Masks(band), (std::vector<uint16_t>{0x1, 0x2}));
}

TEST(Shuffle, DrumsStayOnFreeLanesAndEndWhenEveryLaneIsTaken) {
    // The kick stands between the two pads of the first chord, so the lanes already used must be
    // remembered across it.
    NoteList notes = Notes({{0, TR}, {0, K}, {0, TB}, {480, TY}, {960, TR}, {960, TB}, {1440, TR}, {1440, TB}});
    M::ApplyShuffle(notes, Instrument::Drums, "drums");
    EXPECT_EQ(notes[1]->mask, K);  // kicks stay
    for (const auto& note : notes) {
        if (note->mask != K) {
            EXPECT_EQ(note->mask & ~0xF, 0);  // four-lane drums draw toms only
        }
    }
    EXPECT_NE(notes[0]->mask, notes[2]->mask);  // one chord, two pads
    EXPECT_NE(notes[4]->mask, notes[5]->mask);
    // A chord is drawn note by note, so equal masks for the whole list show that the same seed
    // text repeats every draw in order.
    NoteList again = Notes({{0, TR}, {0, K}, {0, TB}, {480, TY}, {960, TR}, {960, TB}, {1440, TR}, {1440, TB}});
    M::ApplyShuffle(again, Instrument::Drums, "drums");
    EXPECT_EQ(Masks(again), Masks(notes));

    // Five pads at one tick (a flam split over a four-pad chord): the last has no free lane and stays.
    NoteList crowded = Notes({{0, TR}, {0, TY}, {0, TB}, {0, TG}, {0, CY}});
    // A cymbal blocks the tom of its colour as well, which leaves four lanes for five pads. The
    // first four each take a different one.
    M::ApplyShuffle(crowded, Instrument::ProDrums, "crowded");
    EXPECT_EQ(crowded[4]->mask, CY);
    // Joining uint16_t values with | gives an int, and std::popcount accepts only unsigned types,
    // hence the cast. Four single bits add up to 4 only if none is drawn twice.
    EXPECT_EQ(std::popcount(static_cast<unsigned>(crowded[0]->mask | crowded[1]->mask | crowded[2]->mask | crowded[3]->mask)), 4);
}

TEST(Mirror, SwapsLanesByInstrument) {
    struct Case {
        const char* name;
        Instrument instrument;
        NoteList notes;
        std::vector<uint16_t> want;
    };
    // Five frets swap end for end, so 0x3 becomes 0x18. Six frets mirror within each group of
    // three bits: 0x9 holds bits 0 and 3, which go to 2 and 5, giving 0x24. A cymbal gives way
    // when a tom of the chord lands on its colour: CG alone becomes CY, but beside TB, which turns
    // into TY, it becomes CB.
    Case cases[] = {
        {"five-fret", Instrument::Guitar, Notes({{0, 0x3}, {1, 0x4}, {2, 0x1F}, {3, 0x40}, {4, 0x10}}, false),
         {0x18, 0x4, 0x1F, 0x40, 0x1}},
        {"keys", Instrument::Keys, Notes({{0, 0x1}}, false), {0x10}},
        {"six-fret", Instrument::GHLGuitar, Notes({{0, 0x9}, {1, 0x12}, {2, 0x3F}, {3, 0x40}}, false),
         {0x24, 0x12, 0x3F, 0x40}},
        {"toms", Instrument::Drums, Notes({{0, TR}, {1, TY}, {2, TB}, {3, TG}, {4, K}}), {TG, TB, TY, TR, K}},
        {"cymbals beside toms", Instrument::ProDrums,
         Notes({{0, CG}, {1, CG}, {1, TB}, {2, CB}, {2, TY}, {3, CB}, {4, CY}, {5, CY}, {5, TR}}),
         {CY, CB, TY, CY, TB, CB, CG, CB, TG}},
        {"band", Instrument::Band, Notes({{0, 0x1}}, false), {0x1}},
    };
    for (Case& c : cases) {
        M::ApplyMirrorMode(c.notes, c.instrument);
        EXPECT_EQ(Masks(c.notes), c.want) << c.name;
    }
}

TEST(DoubleNotes, AddsTheNeighbouringFret) {
    struct Case {
        const char* name;
        ControllerType controller;
        NoteList notes;
        std::vector<uint16_t> want;
    };
    // The added fret is normally the next one up, and the top fret takes the one below. The
    // controller decides where the top is: 0x10 for five frets, 0x20 for six. In the last case
    // 0x10 would become 0x30 again, so it takes 0x8 and gives 0x18.
    Case cases[] = {
        {"yellow gets blue, also at tick 0", ControllerType::Guitar, Notes({{0, 0x4}}, false), {0xC}},
        {"orange gets blue", ControllerType::Guitar, Notes({{0, 0x10}}, false), {0x18}},
        {"green gets red", ControllerType::Guitar, Notes({{0, 0x1}}, false), {0x3}},
        {"a repeated chord gets the same fret", ControllerType::Guitar, Notes({{0, 0x4}, {100, 0x4}}, false),
         {0xC, 0xC}},
        {"a new chord does not repeat the last one", ControllerType::Guitar, Notes({{0, 0x4}, {100, 0x8}}, false),
         {0xC, 0x18}},
        {"three frets and opens stay", ControllerType::Guitar, Notes({{0, 0x7}, {100, 0x40}}, false), {0x7, 0x40}},
        // W2 after W3 would repeat the last chord: the walk turns at the top and goes on down.
        {"six-fret top is W3", ControllerType::GHLGuitar, Notes({{0, 0x20}, {100, 0x10}}, false), {0x30, 0x18}},
    };
    for (Case& c : cases) {
        M::ApplyDoubleNotes(c.notes, c.controller);
        EXPECT_EQ(Masks(c.notes), c.want) << c.name;
    }

    // A note under a held sustain takes no fret the sustain holds.
    NoteList held = Notes({{0, 0x8, NoteFlags::EXTENDED_SUSTAIN, 480}, {240, 0x4, NoteFlags::EXTENDED_SUSTAIN}}, false);
    M::ApplyDoubleNotes(held, ControllerType::Guitar);
    // Keeps the number of lanes from before the doubling, although the mask now has two bits.
    EXPECT_EQ(held[0]->baseLaneCount, 1);
    EXPECT_EQ(held[0]->mask, 0x18);
    EXPECT_EQ(held[1]->mask & 0x18, 0);
    EXPECT_EQ(std::popcount(held[1]->mask), 2);
    EXPECT_TRUE(held[1]->IsChord());
}

TEST(NoteTypeModifiers, EveryNoteOrOnlyHopos) {
    const auto build = [] {
        // One note of each type, so a conversion that touches too many or too few notes shows at
        // its position.
        return Notes({{0, 0x1, NoteFlags::NONE, 0, NoteType::Strum}, {1, 0x6, NoteFlags::NONE, 0, NoteType::Hopo},
                      {2, 0x8, NoteFlags::NONE, 0, NoteType::Tap}},
                     false);
    };
    const auto types = [](const NoteList& notes) {
        std::vector<NoteType> found;
        for (const auto& note : notes) found.push_back(note->type);
        return found;
    };
    using T = NoteType;
    struct Case {
        const char* name;
        // A plain function pointer, so the modifiers in this table must share one signature.
        void (*apply)(NoteList&, Instrument);
        std::vector<T> want;
    };
    const Case cases[] = {
        {"all taps", M::ApplyAllTaps, {T::Tap, T::Tap, T::Tap}},
        {"all hopos", M::ApplyAllHopos, {T::Hopo, T::Hopo, T::Hopo}},
        {"all strums", M::ApplyAllStrums, {T::Strum, T::Strum, T::Strum}},
        {"hopos to taps", M::ApplyHoposToTaps, {T::Strum, T::Tap, T::Tap}},
    };
    for (const Case& c : cases) {
        NoteList notes = build();
        c.apply(notes, Instrument::Guitar);
        EXPECT_EQ(types(notes), c.want) << c.name;
        NoteList drums = build();
        c.apply(drums, Instrument::Drums);
        // Drum lists must come back with their types unchanged; a fresh build gives the expected
        // values.
        EXPECT_EQ(types(drums), types(build())) << c.name << " on drums";
    }

    NoteList opens = build();
    M::ApplyAllOpens(opens, Instrument::Guitar);
    EXPECT_EQ(Masks(opens), (std::vector<uint16_t>{0x40, 0x40, 0x40}));
    // Opens are also reset to strums, whatever type they had.
    EXPECT_EQ(types(opens), (std::vector<T>{T::Strum, T::Strum, T::Strum}));
    NoteList drumOpens = build();
    M::ApplyAllOpens(drumOpens, Instrument::ProDrums);
    EXPECT_EQ(drumOpens[0]->mask, K | K2);
}

TEST(NoteTrackModifiers, SmallOperations) {
    // The two groups of three bits trade places: 0x1 moves up to 0x8, and 0x28 moves down to 0x5.
    // With the open bit set the fret is dropped, so 0x41 becomes 0x40.
    NoteList ghl = Notes({{0, 0x1}, {1, 0x28}, {2, 0x41}}, false);
    M::PrepareGhlNotes(ghl);
    EXPECT_EQ(Masks(ghl), (std::vector<uint16_t>{0x8, 0x5, 0x40}));

    EXPECT_EQ(M::OpenMaskFor(Instrument::GHLBass), 0x40);
    EXPECT_EQ(M::OpenMaskFor(Instrument::Drums), 0x180);
    EXPECT_EQ(M::OpenMaskFor(Instrument::Band), 0);
    // A value outside the enum must give an empty mask, as an instrument without opens does.
    EXPECT_EQ(M::OpenMaskFor(static_cast<Instrument>(40)), 0);

    EXPECT_EQ(M::BlockedLanesMask(TR), TR);
    // A cymbal and the tom of its colour share a lane, so either one blocks both. Red has no
    // cymbal and blocks only itself.
    EXPECT_EQ(M::BlockedLanesMask(CY), TY | CY);
    EXPECT_EQ(M::BlockedLanesMask(TG | TR), TR | TG | CG);

    EXPECT_EQ(M::ShuffleSeed(""), 0);
    // The seed is the sum of the UTF-16 units of the text: 65 + 66 = 131.
    EXPECT_EQ(M::ShuffleSeed("AB"), 131);
    EXPECT_EQ(M::ShuffleSeed("\xC3\xA9"), 0xE9);                          // one unit
    EXPECT_EQ(M::ShuffleSeed("\xF0\x9F\x98\x80"), 0xD83D + 0xDE00);      // two surrogates
    EXPECT_EQ(M::ShuffleSeed("\xFF"), 0xFFFD);                            // a malformed byte
}

}  // namespace
}  // namespace zanvel
