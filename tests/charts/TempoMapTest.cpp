#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "charts/Chart.h"

namespace zanvel {
namespace {

TEST(TempoMap, DefaultTempoScalesWithSongSpeed) {
    struct Case {
        float speed;
        float seconds;
    };
    for (const Case c : {Case{1.0f, 0.5f}, Case{2.0f, 0.25f}, Case{0.5f, 1.0f}}) {
        Chart chart;
        chart.timeResolution = 192.0f * c.speed;
        EXPECT_FLOAT_EQ(chart.TickToTime(192), c.seconds) << "speed " << c.speed;
    }
}

TEST(TempoMap, ConvertsAcrossTempoChangesBothWays) {
    Chart chart;
    chart.AddTempoChange(TempoChange(768, 240000));
    EXPECT_EQ(chart.TickToTime(768), 2.0f);
    EXPECT_EQ(chart.TickToTime(960), 2.25f);
    EXPECT_EQ(chart.TimeToTick(2.25f), 960u);
    EXPECT_EQ(chart.TimeToTick(-1.0f), 0u);
    EXPECT_EQ(chart.TimeBetween(768, 960), 0.25f);
    EXPECT_EQ(chart.TimeBetween(5, 5), 0.0f);
}

TEST(TempoMap, TimeToTickRoundsHalvesToEven) {
    Chart chart;
    chart.timeResolution = 1.0f;  // two ticks per second at 120 BPM
    chart.AddTempoChange(TempoChange(100, 120000));
    ASSERT_EQ(chart.tempoChanges[1].time, 50.0f);
    EXPECT_EQ(chart.TimeToTick(51.25f), 102u);  // 2.5 ticks past the change
    EXPECT_EQ(chart.TimeToTick(51.75f), 104u);  // 3.5 ticks
}

TEST(TempoMap, SameTickReplacesTheLastEntry) {
    Chart chart;
    chart.AddTempoChange(TempoChange(0, 60000));
    chart.AddTempoChange(TempoChange(768, 240000));
    chart.AddTempoChange(TempoChange(768, 120000));
    chart.AddTimeSignature(TimeSignature(0, 3, 4));
    ASSERT_EQ(chart.tempoChanges.size(), 2u);
    EXPECT_EQ(chart.tempoChanges[0].bpm, 60000u);
    EXPECT_EQ(chart.tempoChanges[1].bpm, 120000u);
    EXPECT_EQ(chart.tempoChanges[1].time, 4.0f);
    ASSERT_EQ(chart.timeSignatures.size(), 1u);
    EXPECT_EQ(chart.timeSignatures[0].numerator, 3u);
}

// The tempo map's single-precision steps, worked out by walking the entries one by one instead of
// the halving search.
float IndependentTickToTime(const std::vector<std::pair<uint32_t, uint32_t>>& tempos, float resolution, uint32_t tick) {
    float time = 0.0f;
    size_t current = 0;
    for (size_t i = 1; i < tempos.size() && tempos[i].first <= tick; ++i) {
        const float beats = static_cast<float>(tempos[i].first - tempos[i - 1].first) / resolution;
        time = time + beats * 60.0f / (static_cast<float>(tempos[i - 1].second) / 1000.0f);
        current = i;
    }
    const float beats = static_cast<float>(tick - tempos[current].first) / resolution;
    return time + beats * 60.0f / (static_cast<float>(tempos[current].second) / 1000.0f);
}

TEST(TempoMap, DenseTempoMapAgreesWithAnIndependentWalk) {
    std::mt19937 random(20240601);
    std::vector<std::pair<uint32_t, uint32_t>> tempos{{0, 120000}};
    Chart chart;
    chart.timeResolution = 480.0f * 1.5f;
    uint32_t tick = 0;
    for (int i = 0; i < 2000; ++i) {
        tick += 1 + random() % 400;
        const uint32_t bpm = 30000 + random() % 270000;
        tempos.emplace_back(tick, bpm);
        chart.AddTempoChange(TempoChange(tick, bpm));
    }
    ASSERT_EQ(chart.tempoChanges.size(), tempos.size());
    for (uint32_t probe = 0; probe < tick + 1000; probe += 7) {
        const float expected = IndependentTickToTime(tempos, chart.timeResolution, probe);
        ASSERT_NEAR(chart.TickToTime(probe), expected, 1e-9) << "tick " << probe;
    }
    // And the same figures in double precision stay close: the map is right, not merely repeatable.
    double exact = 0.0;
    for (size_t i = 1; i < tempos.size(); ++i) {
        exact += (tempos[i].first - tempos[i - 1].first) / 720.0 * 60.0 / (tempos[i - 1].second / 1000.0);
    }
    EXPECT_NEAR(chart.TickToTime(tick), exact, exact * 1e-4);
}

TEST(TempoMap, LastNoteTickDefaultSectionsAndEarlyEnd) {
    Chart chart;
    chart.GetTrack(ChartInstrument::Guitar, ChartDifficulty::Expert).AddNote(ChartNote(0, ChartNoteLane::GREEN, 0, ChartNoteFlags::NONE));
    EXPECT_EQ(chart.LastNoteTick(), 192u);
    chart.CreateDefaultSections();
    const std::vector<uint32_t> ticks{0, 19, 38, 57, 76, 96, 115, 134, 153, 172};
    ASSERT_EQ(chart.sections.size(), ticks.size());
    for (size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(chart.sections[i].tick, ticks[i]) << i;
    EXPECT_EQ(chart.sections[0].title, "0% - 10%");
    EXPECT_EQ(chart.sections[9].title, "90% - 100%");
    chart.CreateDefaultSections();
    EXPECT_EQ(chart.sections.size(), 10u);

    Chart ending;
    ending.GetTrack(ChartInstrument::Bass, ChartDifficulty::Hard).AddNote(ChartNote(800, ChartNoteLane::RED, 100, ChartNoteFlags::NONE));
    EXPECT_FALSE(ending.HasEarlyEndEvent());
    ending.SetEndEvent(1000);
    ending.SetEndEvent(5000);
    EXPECT_EQ(ending.endEvent->tick, 1000u);
    EXPECT_TRUE(ending.HasEarlyEndEvent());  // 1000 < 900 + 192
}

TEST(TempoMap, TimeSignatureAtFindsTheOneInForce) {
    Chart chart;
    chart.AddTimeSignature(TimeSignature(768, 6, 8));
    chart.AddTimeSignature(TimeSignature(1536, 3, 4));
    EXPECT_EQ(chart.TimeSignatureAt(0).numerator, 4u);
    EXPECT_EQ(chart.TimeSignatureAt(767).numerator, 4u);
    EXPECT_EQ(chart.TimeSignatureAt(768).numerator, 6u);
    EXPECT_EQ(chart.TimeSignatureAt(1535).numerator, 6u);
    EXPECT_EQ(chart.TimeSignatureAt(99999).numerator, 3u);
    EXPECT_EQ(chart.timeSignatures[1].time, 2.0f);
}

}  // namespace
}  // namespace zanvel
