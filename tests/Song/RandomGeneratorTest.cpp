/*
 * Pins down the exact numbers the generator yields and the bounds of its ranges, then the random
 * song picks built on it. The pick tests fill the shared SongLibrary through the fixture and call
 * its static methods, so the songs added and the state of SongLibrary::Random decide the result. A
 * pick gives an index, a row or a song, with -1 or null for none.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "Song/RandomGenerator.h"
#include "tests/Song/SongLibraryTestFixture.h"

using namespace zanvel;
using StrikeCore::Difficulty;
using StrikeCore::Instrument;
using testsongs::Add;
using testsongs::SongSpec;

// Worked by hand from the states 1 and 2: 1 ^ (1 << 23) is 0x800001, and its right shift by 17 is
// 0x40. XORed together with the other state, 2, they give the new State1, 0x800043. The result
// adds the old State1 to that: 0x800045.
TEST(RandomGeneratorTest, StepsAsXorshift128Plus) {
    RandomGenerator generator(1, 2);
    EXPECT_EQ(generator.NextULong(), 0x800045u);
    EXPECT_EQ(generator.State0, 2u);
    EXPECT_EQ(generator.State1, 0x800043u);

    RandomGenerator a(0x1234, ~0ull), b(0x1234, ~0ull);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextULong(), b.NextULong());
    // Shifts, XORs and sums of zeros stay zero, so an all-zero state never leaves zero.
    RandomGenerator zero(0, 0);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(zero.NextULong(), 0u);
}

TEST(RandomGeneratorTest, RangeStaysWithinItsBounds) {
    RandomGenerator generator;
    for (int i = 0; i < 1000; ++i) {
        // The maximum is exclusive, so (0, 1) can only give 0. An empty range gives back its
        // minimum.
        ASSERT_EQ(generator.Range(0, 1), 0);
        ASSERT_EQ(generator.Range(5, 5), 5);
        const int value = generator.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
    }
}

// A range wider than 2^31 spreads over the whole of it: each quarter of the 32-bit range gets about
// a quarter of the draws, and every draw stays below the maximum.
TEST(RandomGeneratorTest, TheWidestRangeCoversEveryQuarter) {
    RandomGenerator generator(0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull);
    constexpr int Draws = 4000;
    std::array<int, 4> quarters{};
    for (int i = 0; i < Draws; ++i) {
        const std::int32_t value = generator.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(value, INT32_MAX);
        // The subtraction is done in 64 bits because the distance from INT32_MIN can exceed 32-bit
        // signed range. It lies between 0 and 2^32 - 2, so the top two bits left by the shift are
        // a quarter from 0 to 3.
        ++quarters[static_cast<std::size_t>((std::int64_t{value} - INT32_MIN) >> 30)];
    }
    for (int count : quarters) {
        EXPECT_GT(count, Draws / 4 - 200);
        EXPECT_LT(count, Draws / 4 + 200);
    }
}

class RandomPickTest : public SongLibraryTestFixture {
protected:
    // The part's chart bit is instrument * 4 + difficulty, so an instrument of value 6 with
    // difficulty 2 sets bit 26. The one is 64 bits wide, since higher instruments shift past bit
    // 31.
    static SongSpec WithPart(Instrument instrument, Difficulty difficulty) {
        SongSpec spec;
        spec.charts = std::int64_t{1} << (static_cast<int>(instrument) * 4 + static_cast<int>(difficulty));
        return spec;
    }
};

// With no song that has the part, and with no songs at all, the pick ends and says none.
TEST_F(RandomPickTest, APartNoSongHasGivesNone) {
    EXPECT_EQ(SongLibrary::RandomSongWithPart(Instrument::Guitar, Difficulty::Expert), -1);
    EXPECT_EQ(SongLibrary::RandomSongWithPart(Instrument::None, Difficulty::Expert), -1);
    EXPECT_EQ(SongLibrary::PickRandomSong(false), nullptr);
    EXPECT_EQ(SongLibrary::PickRandomSong(true), nullptr);
    EXPECT_EQ(SongLibrary::RowOfRandomSong(), -1);
    EXPECT_EQ(SongLibrary::RandomRowInGroup(0), -1);
    // Each query below shares just the instrument or just the difficulty with these songs, so
    // matching on one of them is not enough.
    for (int i = 0; i < 50; ++i) Add(WithPart(Instrument::Drums, Difficulty::Hard));
    EXPECT_EQ(SongLibrary::RandomSongWithPart(Instrument::Drums, Difficulty::Expert), -1);
    EXPECT_EQ(SongLibrary::RandomSongWithPart(Instrument::Guitar, Difficulty::Hard), -1);
}

TEST_F(RandomPickTest, PicksOnlySongsWithThePart) {
    for (int i = 0; i < 200; ++i)
        Add(i == 3 || i == 150 ? WithPart(Instrument::Bass, Difficulty::Easy) : WithPart(Instrument::Keys, Difficulty::Easy));
    std::set<int> picked;
    for (int i = 0; i < 200; ++i) picked.insert(SongLibrary::RandomSongWithPart(Instrument::Bass, Difficulty::Easy));
    EXPECT_EQ(picked, (std::set<int>{3, 150}));
}

TEST_F(RandomPickTest, AnyPartTakesTheFirstDrawnIndex) {
    for (int i = 0; i < 30; ++i) Add(SongSpec{});
    // The copy is taken before the pick and has its own state, so both sides draw the same number,
    // whichever argument is evaluated first.
    RandomGenerator copy = SongLibrary::Random;
    EXPECT_EQ(SongLibrary::RandomSongWithPart(Instrument::None, Difficulty::Easy), copy.Range(0, 30));
}

TEST_F(RandomPickTest, RandomRowsLandOnSongsAndOpenTheirGroup) {
    for (const char* name : {"a1", "a2", "b1", "b2", "b3"}) {
        SongSpec spec;
        spec.name = name;
        Add(spec);
    }
    SongLibrary::Sort("Song");
    SongGroup& second = (*SongLibrary::CurrentGroups)[1];
    SongLibrary::ToggleGroup(second);
    for (int i = 0; i < 50; ++i) {
        // With both groups open the rows are header a, a1, a2, header b, b1, b2, b3. Row 3 is
        // therefore the second header and its songs are rows 4 to 6.
        const int row = SongLibrary::RandomRowInGroup(3);
        ASSERT_FALSE(second.Collapsed);
        ASSERT_GE(row, 4);
        ASSERT_LE(row, 6);
        // Closes the group the pick has just opened, so that the next pick may fall on a song
        // whose row is hidden.
        SongLibrary::ToggleGroup(second);
        const int anywhere = SongLibrary::RowOfRandomSong();
        ASSERT_NE(SongLibrary::GetRow(anywhere).song, nullptr);
    }
}
