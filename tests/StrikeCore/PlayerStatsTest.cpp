#include <gtest/gtest.h>

#include <cmath>

#include "StrikeCore/PlayerStats.h"

using StrikeCore::PlayerStats;

TEST(PlayerStats, DerivedViews) {
    PlayerStats stats;
    stats.score = 1000;
    stats.soloScore = 50;
    stats.notesHit = 1;
    stats.totalNotes = 3;
    stats.chartBaseScore = 400;
    EXPECT_EQ(stats.TotalScore(), 1050);
    EXPECT_EQ(stats.Accuracy(), 33);
    EXPECT_EQ(stats.AccuracyString(), "33%");
    EXPECT_FLOAT_EQ(stats.AvgMultiplier(), 2.5f);

    stats.notesHit = 3;
    EXPECT_EQ(stats.Accuracy(), 100);
    stats.chartBaseScore = 0;
    EXPECT_TRUE(std::isinf(stats.AvgMultiplier()));

    PlayerStats empty;
    EXPECT_EQ(empty.Accuracy(), 0);
    EXPECT_EQ(empty.AccuracyString(), "0%");
    EXPECT_EQ(empty.AvgMultiplier(), 0.0f);
}

TEST(PlayerStats, FullComboNeedsNotes) {
    PlayerStats stats;
    EXPECT_FALSE(stats.IsFC());  // combo equals totalNotes, but there are no notes
    stats.combo = stats.totalNotes = 12;
    EXPECT_TRUE(stats.IsFC());
    stats.combo = 11;
    EXPECT_FALSE(stats.IsFC());
}
