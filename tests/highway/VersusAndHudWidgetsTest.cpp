// The arithmetic behind the versus read-outs and the HUD widgets: shared ranks, grouped scores,
// the needle, progress fractions, the break countdown's thresholds and counts, the name line of
// the song details and the players' screen columns.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "gameplay/GameplayLayout.h"
#include "highway/Countdown.h"
#include "highway/SongDetails.h"
#include "highway/SongProgress.h"
#include "highway/VertexColors.h"
#include "highway/VersusStandings.h"

namespace highwaytest {
namespace {

using zanvel::CountdownClock;
namespace standings = zanvel::VersusStandings;

// Ties share a rank, and the next lower total gets the next number, not its position: 9, 8, 8, 1
// gives 1, 2, 2, 3, where counting positions would give the last player 4. An empty list yields an
// empty list.
TEST(VersusStandings, EqualTotalsShareARankAndTheNextTotalTakesTheNextNumber) {
    struct Case {
        std::vector<int> totals, ranks;
    };
    for (const Case& c : {Case{{5000, 5000, 3000}, {1, 1, 2}}, Case{{9, 8, 8, 1}, {1, 2, 2, 3}}, Case{{0, 0, 0, 0}, {1, 1, 1, 1}},
                          Case{{7}, {1}}, Case{{}, {}}}) {
        EXPECT_EQ(standings::Ranks(c.totals), c.ranks);
    }
}

// 999 and 1000 sit on either side of the first comma. For -1234 the sign stays outside the groups,
// so it neither counts as a digit nor gets a comma after it.
TEST(VersusStandings, ScoresAreGroupedByCommasWhateverTheLocale) {
    EXPECT_EQ(standings::GroupThousands(1234567), "1,234,567");
    EXPECT_EQ(standings::GroupThousands(999), "999");
    EXPECT_EQ(standings::GroupThousands(1000), "1,000");
    EXPECT_EQ(standings::GroupThousands(0), "0");
    EXPECT_EQ(standings::GroupThousands(-1234), "-1,234");
}

// The angle grows with the lead, total1 minus total2, and is positive when the first total is
// ahead. A lead of 20000 gives the full 60 degrees and a deficit of 10000 gives -30. A lead of
// 90000 stays at 60, as larger leads are clamped to the first argument.
TEST(VersusStandings, TheNeedleLeansTowardsTheLeaderAndStopsAtFullDeflection) {
    struct Case {
        int total1, total2;
        float angle;
    };
    for (const Case& c : {Case{5000, 5000, 0.0f}, Case{30000, 10000, 60.0f}, Case{90000, 0, 60.0f}, Case{10000, 20000, -30.0f},
                          Case{0, 40000, -60.0f}}) {
        EXPECT_FLOAT_EQ(standings::NeedleAngle(60.0f, c.total1, c.total2), c.angle) << c.total1 << " against " << c.total2;
    }
}

// A length of zero must be answered with 0 instead of a division, and times before the start or
// past the end are held to 0 and 1. The marker runs over a track 475 units wide centred on zero,
// hence -237.5 and 237.5 at its ends.
TEST(VersusStandings, ProgressIsClampedAndASongOfNoLengthShowsNone) {
    EXPECT_FLOAT_EQ(standings::Progress(30.0, 120.0), 0.25f);
    EXPECT_FLOAT_EQ(standings::Progress(-2.0, 120.0), 0.0f);
    EXPECT_FLOAT_EQ(standings::Progress(200.0, 120.0), 1.0f);
    EXPECT_FLOAT_EQ(standings::Progress(5.0, 0.0), 0.0f);
    EXPECT_FLOAT_EQ(standings::MarkerX(0.0f), -237.5f);
    EXPECT_FLOAT_EQ(standings::MarkerX(1.0f), 237.5f);
}

TEST(SongProgress, TheFractionRunsOverTheSongOrOverThePracticeRange) {
    // Outside practice the last argument has no effect: 45 / 180 is 0.25 although a start of 60 is
    // passed.
    EXPECT_FLOAT_EQ(zanvel::SongProgress::Fraction(45.0, 180.0, false, 60.0), 0.25f);
    // In practice both ends shift by the start: (90 - 60) / (180 - 60) = 0.25.
    EXPECT_FLOAT_EQ(zanvel::SongProgress::Fraction(90.0, 180.0, true, 60.0), 0.25f);
    EXPECT_FLOAT_EQ(zanvel::SongProgress::Fraction(30.0, 180.0, true, 60.0), 0.0f) << "before the range";
    EXPECT_FLOAT_EQ(zanvel::SongProgress::Fraction(10.0, 0.0, false, 0.0), 0.0f) << "a song of no length";
    EXPECT_FLOAT_EQ(zanvel::SongProgress::Fraction(10.0, 60.0, true, 60.0), 0.0f) << "a range of no length";
}

TEST(SongDetails, ASpeedOtherThanTheUsualOneFollowsTheNameInParentheses) {
    EXPECT_EQ(zanvel::SongDetails::NameLine("Song", 150), "Song (150%)");
    EXPECT_EQ(zanvel::SongDetails::NameLine("Song", 100), "Song");
}

TEST(VertexColors, TheLastFifthOfTheVerticesFadesByATwelfthAndMoreEachToTransparentBlack) {
    const std::vector<engine::Color> twenty = zanvel::VertexColors::Colors(20);
    ASSERT_EQ(twenty.size(), 20u);
    for (int i = 0; i <= 16; ++i) EXPECT_EQ(twenty[i], engine::Color(1)) << "vertex " << i;
    // The fade counts from vertex 17, which is still at full strength, and takes 0.12 off per
    // vertex. Alpha falls together with the colour channels, which is why all four are checked.
    for (const auto& [i, b] : {std::pair{17, 1.0f}, std::pair{18, 0.88f}, std::pair{19, 0.76f}}) {
        for (int channel = 0; channel < 4; ++channel) EXPECT_NEAR(twenty[i][channel], b, 1e-5f) << "vertex " << i;
    }
    // A long strip reaches transparent black and stays there.
    const std::vector<engine::Color> long_ = zanvel::VertexColors::Colors(100);
    // Here the fade counts from vertex 81. Eight steps later, at vertex 89, 1 - 8 * 0.12 leaves
    // 0.04; a ninth step would give -0.08, so the value has to be held at zero from vertex 90 on.
    EXPECT_NEAR(long_[81].a, 1.0f, 1e-5f);
    EXPECT_NEAR(long_[89].a, 0.04f, 1e-5f);
    for (int i = 90; i < 100; ++i) EXPECT_EQ(long_[i], engine::Color(0)) << "vertex " << i;
    EXPECT_TRUE(zanvel::VertexColors::Colors(0).empty());
}

TEST(GameplayLayout, EveryPlayersColumnIsItsShareOfTheScreenAroundItsHighway) {
    using zanvel::GameplayLayout;
    struct Case {
        int players, index;
        float left, right;
    };
    for (const Case& c : {Case{1, 0, 0.0f, 1.0f}, Case{2, 0, 0.0f, 0.5f}, Case{2, 1, 0.5f, 1.0f}, Case{3, 1, 0.3333f, 0.6667f},
                          Case{4, 0, 0.0045f, 0.2545f}, Case{4, 1, 0.2515f, 0.5015f}, Case{4, 3, 0.7455f, 0.9955f}}) {
        // The column is derived from the viewport rather than from the index, so it follows the
        // highway wherever the layout puts it.
        const zanvel::ViewportRect viewport = GameplayLayout::HighwayViewport(c.players, c.index, 0, 1920, 1080);
        const zanvel::ScreenColumn column = GameplayLayout::PlayerColumn(c.players, viewport);
        EXPECT_NEAR(column.left, c.left, 0.001f) << c.players << " players, index " << c.index;
        EXPECT_NEAR(column.right, c.right, 0.001f) << c.players << " players, index " << c.index;
    }
}

// A player's notes as the countdown sees them: the next note's time and the end of the one before.
struct Notes {
    std::vector<std::pair<double, double>> notes;  // time, length
    // This index only moves forward, so one Notes object has to be asked with times that never
    // decrease, and a second run needs a fresh one.
    int next = 0;
    // A note counts as next up to and including its own start time, because only notes with a time
    // strictly below t are skipped.
    std::optional<CountdownClock::NextNote> Next(double t) {
        while (next < static_cast<int>(notes.size()) && notes[static_cast<size_t>(next)].first < t) ++next;
        if (next >= static_cast<int>(notes.size())) return std::nullopt;
        // The first field points into the vector, so the vector must not grow or be replaced while
        // a clock may still hold the note. The last field is the measure, made up as 10 plus the
        // index.
        CountdownClock::NextNote note{&notes[static_cast<size_t>(next)], notes[static_cast<size_t>(next)].first, std::nullopt,
                                      10 + next};
        // The break starts where the previous note's sustain ends, not where the note starts: a
        // note at 1.0 with length 0.5 gives 1.5. The first note has no predecessor and leaves the
        // field empty.
        if (next > 0) note.previousEnd = notes[static_cast<size_t>(next - 1)].first + notes[static_cast<size_t>(next - 1)].second;
        return note;
    }
};

// Runs the clock at 100 frames a second up to `until`, calling `seen` with every frame's state.
template <typename Seen>
void RunClock(CountdownClock& clock, Notes& notes, double until, Seen seen, int measure = 0) {
    // Time is computed from the frame number instead of being summed, so rounding errors do not
    // build up. The small margin keeps the frame at `until` itself in the run.
    for (int frame = 0; frame * 0.01 <= until + 1e-9; ++frame) {
        const double t = frame * 0.01;
        clock.Step(t, notes.Next(t), measure);
        seen(t, clock);
    }
}

TEST(CountdownClock, ABreakOfTenSecondsCountsDownAndOneOfNinePointNineDoesNot) {
    struct Case {
        double gap;
        bool counts;
    };
    // The gap is measured from 1.5, the end of the first note. Exactly 10.0 counts, so the
    // threshold is inclusive.
    for (const Case& c : {Case{9.9, false}, Case{10.0, true}, Case{15.0, true}}) {
        CountdownClock clock;
        Notes notes{{{1.0, 0.5}, {1.5 + c.gap, 0.0}, {1.6 + c.gap, 0.0}}};
        // The state is collected over all frames, since the countdown is hidden again before the
        // next note arrives.
        bool everShown = false;
        RunClock(clock, notes, 1.5 + c.gap, [&](double, const CountdownClock& state) { everShown |= state.shown(); });
        EXPECT_EQ(everShown, c.counts) << "a gap of " << c.gap << " s";
    }
}

TEST(CountdownClock, ItCountsWholeSecondsFadesOverTheThirdAndHidesWithTwoLeft) {
    CountdownClock clock;
    // The last note ends at 1.5 s, the next is at 11.5 s: the count starts 0.2 s after the end.
    Notes notes{{{1.0, 0.5}, {11.5, 0.0}, {11.6, 0.0}}};
    std::vector<std::string> counts;
    double firstShown = -1, lastShown = -1;
    float fillAtStart = 0, alphaHalfway = 0;
    RunClock(clock, notes, 11.0, [&](double t, const CountdownClock& state) {
        if (!state.shown()) return;
        if (firstShown < 0) {
            firstShown = t;
            fillAtStart = state.fill();
        }
        lastShown = t;
        // Only changes of text are recorded, so the hundred or so frames that show the same number
        // leave a single entry.
        if (counts.empty() || counts.back() != state.text()) counts.push_back(state.text());
        // The tolerance is half a frame, which picks out the one frame at 9.0 s.
        if (std::abs(t - 9.0) < 0.005) alphaHalfway = state.alpha();
    });
    EXPECT_NEAR(firstShown, 1.7, 0.011);
    EXPECT_NEAR(fillAtStart, 1.0f - 0.2f / 10.0f, 0.002f) << "the fill drains from the last note's end";
    // The text is the time left cut down to whole seconds: at 1.7 s there are 9.8 left, so the
    // first number is 9 and 10 never appears.
    EXPECT_EQ(counts, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2"}));
    EXPECT_NEAR(alphaHalfway, 0.5f, 0.01f) << "2.5 s left: half faded";
    EXPECT_NEAR(lastShown, 9.5, 0.011) << "hidden once fewer than two whole seconds are left";
    EXPECT_FALSE(clock.finished()) << "a note is still to come";
}

TEST(CountdownClock, InMeasureModeItCountsTheMeasuresLeft) {
    CountdownClock clock;
    clock.measureMode = true;
    Notes notes{{{0.5, 0.0}, {14.5, 0.0}}};  // the next note falls in measure 11
    std::vector<std::string> counts;
    // The loop is written out because RunClock passes the same measure for every frame. Integer
    // division makes the measure 7 for the first 400 frames, then 8, 9 and 10, so the distance to
    // measure 11 runs from 4 to 1. Unlike the count in seconds, this one goes down to 1.
    for (int frame = 0; frame <= 1300; ++frame) {
        const double t = frame * 0.01;
        clock.Step(t, notes.Next(t), 7 + frame / 400);  // the grid moves a measure every 4 s
        if (clock.shown() && (counts.empty() || counts.back() != clock.text())) counts.push_back(clock.text());
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"4", "3", "2", "1"}));
}

// Once t has passed 1.0, Next returns nothing. The clock takes that as the end of the player's
// part, not as a break, so it finishes without having a count to show.
TEST(CountdownClock, APlayerWithoutNotesLeftEndsTheCountdown) {
    CountdownClock clock;
    Notes notes{{{1.0, 0.0}}};
    RunClock(clock, notes, 3.0, [](double, const CountdownClock&) {});
    EXPECT_TRUE(clock.finished());
    EXPECT_FALSE(clock.shown());
}

}  // namespace
}  // namespace highwaytest
