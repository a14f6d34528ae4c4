#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "charts/NoteListSearch.h"
#include "charts/PlayerNoteTracks.h"
#include "charts/SoloSection.h"

namespace zanvel {
namespace {

struct Spec {
    uint32_t tick;
    uint16_t mask;
    int32_t tickLength = 0;
};

// One note per entry; a note's time is its tick in milliseconds.
NoteList Notes(std::initializer_list<Spec> specs) {
    NoteList notes;
    for (const Spec& spec : specs) {
        notes.push_back(std::make_shared<Note>(spec.tick / 1000.0f, spec.tickLength / 1000.0f, spec.mask,
                                               NoteType::Strum, NoteFlags::NONE, spec.tick, spec.tickLength));
    }
    return notes;
}

std::vector<uint32_t> Ticks(const auto& range) {
    std::vector<uint32_t> ticks;
    for (const Note* note : range) ticks.push_back(note->tick);
    return ticks;
}

TEST(NoteListSearch, ByTickFromAStartIndex) {
    const NoteList notes = Notes({{0, 1}, {10, 2}, {10, 4}, {20, 1}});
    const NoteList empty;
    struct Case {
        const char* name;
        int32_t got;
        int32_t want;
    };
    const Case cases[] = {
        {"after 10", NoteListSearch::FirstIndexAfterTick(notes, 10, 0), 3},
        {"after 10 from past the end", NoteListSearch::FirstIndexAfterTick(notes, 10, 4), -1},
        {"after 10 from a negative start", NoteListSearch::FirstIndexAfterTick(notes, 10, -1), -1},
        {"after the last", NoteListSearch::FirstIndexAfterTick(notes, 20, 0), -1},
        {"after, empty list", NoteListSearch::FirstIndexAfterTick(empty, 0, 0), -1},
        {"at or after 10", NoteListSearch::FirstIndexAtOrAfterTick(notes, 10, 0), 1},
        {"at or after 5 from 2", NoteListSearch::FirstIndexAtOrAfterTick(notes, 5, 2), 2},
        {"at or before 10", NoteListSearch::LastIndexAtOrBeforeTick(notes, 10, 0), 2},
        {"at or before, all at or before", NoteListSearch::LastIndexAtOrBeforeTick(notes, 20, 0), -1},
        {"at or before, before the first", NoteListSearch::LastIndexAtOrBeforeTick(notes, 0, 1), 0},
        {"before 10 exclusive from the end", NoteListSearch::LastIndexBeforeTick(notes, 10, false, 3), 0},
        {"before 10 inclusive from the end", NoteListSearch::LastIndexBeforeTick(notes, 10, true, 3), 2},
        {"before 0 exclusive", NoteListSearch::LastIndexBeforeTick(notes, 0, false, 3), -1},
        {"before, start past the end", NoteListSearch::LastIndexBeforeTick(notes, 30, true, 9), -1},
        {"matching mask and tick", NoteListSearch::IndexOfMatchingNote(notes, notes[2].get(), 0), 2},
        {"matching, a null note", NoteListSearch::IndexOfMatchingNote(notes, nullptr, 0), -1},
        {"covering 15 with no sustain", NoteListSearch::IndexCoveringTick(notes, 15, 0), -1},
        {"covering 10", NoteListSearch::IndexCoveringTick(notes, 10, 0), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
    EXPECT_EQ(NoteListSearch::FirstAfterTick(notes, 0, 0), notes[1].get());
    EXPECT_EQ(NoteListSearch::FirstAfterTick(notes, 20, 0), nullptr);
    EXPECT_EQ(NoteListSearch::LastBeforeTick(notes, 20, false, 3), notes[2].get());
}

TEST(NoteListSearch, ByPadAndMask) {
    // A chord of red and yellow at 10, kicks (0x80) around it.
    const NoteList notes = Notes({{0, 0x80}, {10, 0x2}, {10, 0x4}, {20, 0x80}, {30, 0x1}});
    EXPECT_EQ(NoteListSearch::NextIndexWithPad(notes, 10, 0x7F, 1), 2);  // the next member, not the start
    EXPECT_EQ(NoteListSearch::NextIndexWithPad(notes, 10, 0x7F, 2), 4);
    EXPECT_EQ(NoteListSearch::NextIndexWithPad(notes, 9, 0x7F, 0), 1);
    EXPECT_EQ(NoteListSearch::NextIndexWithPad(notes, 30, 0x7F, 0), 4);  // at the tick, not at the start
    EXPECT_EQ(NoteListSearch::NextIndexWithPad(notes, 30, 0x7F, 4), -1);
    EXPECT_EQ(NoteListSearch::LastIndexBeforeTickWithPad(notes, 30, 0x7F, 0), 2);
    EXPECT_EQ(NoteListSearch::LastIndexBeforeTickWithPad(notes, 10, 0x7F, 0), -1);
    EXPECT_EQ(NoteListSearch::LastIndexBeforeTickInMask(notes, 30, 0x86, 4), 3);
    EXPECT_EQ(NoteListSearch::LastIndexBeforeTickInMask(notes, 30, 0x06, 4), 2);
    EXPECT_EQ(NoteListSearch::LastIndexBeforeTickInMask(notes, 10, 0x06, 4), -1);
}

TEST(NoteListSearch, NearestToTick) {
    const NoteList notes = Notes({{100, 1}, {200, 2}, {300, 4}});
    struct Case {
        uint32_t tick;
        int32_t start;
        int32_t want;
    };
    const Case cases[] = {
        {0, 0, 0},     // before the first note: the first
        {149, 0, 0},   // nearer the earlier
        {150, 0, 1},   // a tie goes to the later
        {200, 0, 1},   // exactly on a note
        {900, 0, 2},   // past the last note: the last, whatever the start
        {900, 2, 2},
        {120, 9, -1},  // a start past the end finds nothing
    };
    for (const Case& c : cases) EXPECT_EQ(NoteListSearch::NearestIndexToTick(notes, c.tick, c.start), c.want) << c.tick;
    EXPECT_EQ(NoteListSearch::NearestIndexToTick(NoteList{}, 5, 0), -1);
    EXPECT_EQ(NoteListSearch::NearestToTick(notes, 260, 0), notes[2].get());
}

TEST(NoteListSearch, NearestInTickWindow) {
    const NoteList notes = Notes({{100, 1}, {200, 2}, {300, 4}});
    struct Case {
        uint32_t tick, low, high;
        int want;  // index, -1 for none
    };
    const Case cases[] = {
        {190, 150, 250, 1},  // both inside: the nearer
        {240, 150, 250, 1},  // after (300) outside the window: before
        {240, 250, 310, 2},  // before (200) below the window, after inside: after
        {240, 250, 260, -1},  // neither inside
        {50, 0, 10, 0},      // only an after note: returned without a window test
        {950, 900, 1000, 2},  // only a before note: the same
    };
    for (const Case& c : cases) {
        const Note* want = c.want == -1 ? nullptr : notes[c.want].get();
        EXPECT_EQ(NoteListSearch::NearestInTickWindow(notes, c.tick, c.low, c.high, 0), want) << c.tick << " " << c.low;
    }
    EXPECT_EQ(NoteListSearch::NearestInTickWindow(NoteList{}, 5, 0, 10, 0), nullptr);
}

TEST(NoteListSearch, HeldFretsAtTick) {
    const NoteList notes = Notes({{0, 0x1, 100}, {50, 0x2}, {60, 0x4, 20}, {120, 0x8}});
    EXPECT_EQ(NoteListSearch::HeldFretsAtTick(notes, 70, 0), 0x5);   // green still held, yellow held
    EXPECT_EQ(NoteListSearch::HeldFretsAtTick(notes, 100, 0), 0x1);  // the end tick is still held
    EXPECT_EQ(NoteListSearch::HeldFretsAtTick(notes, 101, 0), 0);
    EXPECT_EQ(NoteListSearch::HeldFretsAtTick(notes, 70, 1), 0x4);   // only from the start index
    EXPECT_EQ(NoteListSearch::HeldFretsAtTick(notes, 70, 4), 0);
    EXPECT_EQ(NoteListSearch::HeldFretsAtTick(NoteList{}, 70, 0), 0);
}

TEST(NoteListSearch, TickSpans) {
    // A span from 100 with length 50 holds 100..149 and a zero-length note at 150, not a sustain at 150.
    NoteList notes = Notes({{90, 1}, {100, 1}, {149, 2}, {150, 4}, {150, 8, 10}, {151, 1}});
    EXPECT_EQ(Ticks(NoteListSearch::NotesOverlappingSpan(notes, 100, 50, 0)), (std::vector<uint32_t>{100, 149, 150}));

    notes[2].reset();  // emptied entries are passed over
    std::vector<int32_t> indices;
    for (const auto& [index, note] : NoteListSearch::IndexedNotesInTickSpan(notes, 100, 150, 0)) {
        indices.push_back(index);
        EXPECT_EQ(note, notes[index].get());
    }
    EXPECT_EQ(indices, (std::vector<int32_t>{1, 3}));

    EXPECT_TRUE(Ticks(NoteListSearch::NotesOverlappingSpan(notes, 0, 50, 0)).empty());     // before the first
    EXPECT_TRUE(Ticks(NoteListSearch::NotesOverlappingSpan(notes, 500, 50, 0)).empty());   // after the last
    EXPECT_TRUE(Ticks(NoteListSearch::NotesOverlappingSpan(notes, 100, 50, 6)).empty());   // start past the end
    EXPECT_TRUE(Ticks(NoteListSearch::NotesOverlappingSpan(NoteList{}, 0, 50, 0)).empty());
}

TEST(NoteListSearch, TimeWindows) {
    const NoteList notes = Notes({{100, 1}, {200, 2}, {300, 4}, {400, 8}});  // 0.1 s to 0.4 s
    const auto window = [&](float from, float to, int32_t start, int32_t end) {
        return Ticks(NoteListSearch::InTimeWindow(notes, from, to, start, end));
    };
    EXPECT_EQ(window(0.2f, 0.3f, 0, 4), (std::vector<uint32_t>{200, 300}));  // both ends inside
    EXPECT_EQ(window(0.0f, 1.0f, 1, 3), (std::vector<uint32_t>{200, 300}));  // the end index is left out
    EXPECT_TRUE(window(0.0f, 0.05f, 0, 4).empty());                          // before the first note
    EXPECT_TRUE(window(0.5f, 1.0f, 0, 4).empty());                           // after the last
    EXPECT_TRUE(window(0.0f, 1.0f, 4, 9).empty());
    EXPECT_TRUE(Ticks(NoteListSearch::InTimeWindow(NoteList{}, 0.0f, 1.0f, 0, 4)).empty());

    // A walk reads the list as it is when it runs.
    NoteList growing = Notes({{100, 1}});
    const auto lazy = NoteListSearch::InTimeWindow(growing, 0.0f, 1.0f, 0, 10);
    growing.push_back(std::make_shared<Note>(0.2f, 0.0f, 2, NoteType::Strum, NoteFlags::NONE, 200, 0));
    EXPECT_EQ(Ticks(lazy).size(), 2u);
}

TEST(NoteListSearch, ListsOfSideItemsByValue) {
    std::vector<SoloSection> solos(3);
    solos[0].tick = 0;
    solos[1].tick = 480;
    solos[2].tick = 960;
    EXPECT_EQ(NoteListSearch::NearestIndexToTick(solos, 700, 0), 1);
    EXPECT_EQ(NoteListSearch::FirstAfterTick(solos, 480, 0), &solos[2]);
}

}  // namespace
}  // namespace zanvel
