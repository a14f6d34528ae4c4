#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "StrikeCore/EnumerableRanges.h"
#include "StrikeCore/Numerics.h"

using StrikeCore::EnumerableRanges;
using StrikeCore::Numerics;

TEST(Numerics, ClampComparesMinFirst) {
    EXPECT_EQ(Numerics::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Numerics::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Numerics::Clamp(2, 3, 0), 3);
    EXPECT_EQ(Numerics::Clamp(4, 3, 0), 0);
    EXPECT_EQ(Numerics::Clamp(std::nanf(""), 0.5f, 1.0f), 0.5f);
    EXPECT_EQ(Numerics::Clamp(std::nan(""), -1.0, 1.0), -1.0);
}

TEST(Numerics, CeilToInt) {
    EXPECT_EQ(Numerics::CeilToInt(1.2), 2);
    EXPECT_EQ(Numerics::CeilToInt(-1.2f), -1);
    EXPECT_EQ(Numerics::CeilToInt(3.0), 3);
    EXPECT_EQ(Numerics::CeilToInt(1e20), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Numerics::CeilToInt(-HUGE_VALF), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Numerics::CeilToInt(std::nan("")), 0);
}

TEST(Numerics, RandomRangeStaysInRange) {
    for (int i = 0; i < 1000; ++i) {
        const int n = Numerics::RandomRange(-3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
        const float f = Numerics::RandomRange(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LT(f, 2.0f);
    }
    EXPECT_EQ(Numerics::RandomRange(7, 7), 7);
    EXPECT_EQ(Numerics::RandomRange(std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max() - 1);
    EXPECT_THROW(Numerics::RandomRange(2, 1), std::out_of_range);
}

namespace {
template <class Enumerator>
std::vector<int> Collect(Enumerator e) {
    std::vector<int> out;
    for (const auto& value : e) out.push_back(value);
    return out;
}
}  // namespace

TEST(EnumerableRanges, VisitBothEndsAndRejectBadStarts) {
    const std::vector<int> list{10, 11, 12, 13, 14};
    using V = std::vector<int>;
    EXPECT_EQ(Collect(EnumerableRanges::EnumerateRange(list, 1, 3)), (V{11, 12, 13}));
    EXPECT_EQ(Collect(EnumerableRanges::EnumerateRange(list, 3, 10)), (V{13, 14}));
    EXPECT_EQ(Collect(EnumerableRanges::EnumerateRange(list, 3, 1)), V{});
    EXPECT_EQ(Collect(EnumerableRanges::EnumerateRange(list, -1, 2)), V{});
    EXPECT_EQ(Collect(EnumerableRanges::EnumerateRange(list, 0, -1)), V{});
    EXPECT_EQ(Collect(EnumerableRanges::EnumerateRangeReversed(list, 4, 1)), (V{14, 13, 12, 11}));
    EXPECT_EQ(Collect(EnumerableRanges::EnumerateRangeReversed(list, 5, 0)), V{});
    EXPECT_EQ(Collect(EnumerableRanges::EnumerateRangeReversed(list, 2, 2147483647)), V{});
    EXPECT_EQ(Collect(EnumerableRanges::EnumerateRange(std::vector<int>{}, 0, 0)), V{});
    EXPECT_EQ(Collect(EnumerableRanges::EnumerateRangeReversed(std::vector<int>{}, 0, 0)), V{});

    std::vector<std::pair<int, int>> pairs;
    for (auto [index, value] : EnumerableRanges::EnumerateRangeReversedIndexed(list, 2, 2)) pairs.emplace_back(index, value);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{2, 12}}));
}

TEST(EnumerableRanges, CopiesKeepTheirPosition) {
    const std::vector<int> list{1, 2, 3};
    auto e = EnumerableRanges::EnumerateRangeIndexed(list, 0, 2);
    ASSERT_TRUE(e.MoveNext());
    auto copy = e.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().first, 1);
    EXPECT_EQ(copy.Current().first, 0);
    EXPECT_EQ(copy.Current().second, 1);
}
