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

// Tempos whose seconds per tick at 720 ticks per beat are whole multiples of 1 / 432000 s, so an
// exact time is a whole count of those units.
constexpr int64_t UnitsPerSecond = 432000;
constexpr uint32_t ExactTempos[] = {60000,  75000,  80000,  90000,  96000,  100000, 120000, 125000,
                                    144000, 150000, 160000, 180000, 200000, 240000, 250000, 300000};

int64_t UnitsPerTick(uint32_t bpm, int64_t ticksPerBeat) {
    const int64_t numerator = UnitsPerSecond * 60000;  // 60 s per minute, bpm in thousandths
    EXPECT_EQ(numerator % (ticksPerBeat * bpm), 0) << bpm;
    return numerator / (ticksPerBeat * bpm);
}

// Every tick of a map of 2000 tempo changes lands where exact arithmetic puts it, walking the map
// one entry at a time in whole units: a search that picks a neighbouring entry is off by whole ticks
// of the wrong tempo, far beyond what single precision loses.
TEST(TempoMap, DenseTempoMapAgreesWithAnIndependentWalk) {
    std::mt19937 random(20240601);
    constexpr int64_t TicksPerBeat = 720;  // 480 at a song speed of 150 %
    Chart chart;
    chart.timeResolution = 480.0f * 1.5f;
    std::vector<std::pair<uint32_t, uint32_t>> tempos{{0, 120000}};
    uint32_t tick = 0;
    for (int i = 0; i < 2000; ++i) {
        tick += 1 + random() % 400;
        const uint32_t bpm = ExactTempos[random() % std::size(ExactTempos)];
        tempos.emplace_back(tick, bpm);
        chart.AddTempoChange(TempoChange(tick, bpm));
    }
    ASSERT_EQ(chart.tempoChanges.size(), tempos.size());

    // Single precision at 300 s resolves 3e-5 s, and the map's 2000 additions drift a few hundred
    // microseconds at most; an entry picked wrongly is off by ticks times the tempos' difference.
    constexpr double Tolerance = 1e-3;
    int64_t units = 0;  // the exact time of the probe, in units
    size_t current = 0;
    uint32_t at = 0;
    for (uint32_t probe = 0; probe < tick + 1000; probe += 7) {
        for (; at < probe; ++at) {
            if (current + 1 < tempos.size() && tempos[current + 1].first == at) ++current;
            units += UnitsPerTick(tempos[current].second, TicksPerBeat);
        }
        const double exact = static_cast<double>(units) / UnitsPerSecond;
        ASSERT_NEAR(chart.TickToTime(probe), exact, Tolerance) << "tick " << probe;
    }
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
