/*
 * Checks that the read adapter lets callers ask for any number of bytes from a source that is read
 * one whole block at a time. BlockSource enforces the block size on each read it gets, while the
 * tests compare what comes out of the adapter with the source data.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

#include "shell/BlockStreamReadAdapter.h"

using namespace zanvel;

namespace {
// Hands out one whole block of 7 bytes per read, as a block decoder does.
class BlockSource : public MemoryStream {
public:
    using MemoryStream::MemoryStream;
    std::size_t Read(std::span<std::uint8_t> buffer) override {
        // Fails the test when the adapter passes a caller's own buffer size through.
        EXPECT_EQ(buffer.size(), 7u);
        return MemoryStream::Read(buffer);
    }
};
}  // namespace

TEST(BlockStreamReadAdapter, RequestsOfAnySizeReturnTheSameBytesInOrder) {
    std::vector<std::uint8_t> data(70);
    std::iota(data.begin(), data.end(), 1);
    std::mt19937 random(5);
    for (int trial = 0; trial < 30; ++trial) {
        BlockSource source(data);
        BlockStreamReadAdapter adapter(source, 7);
        std::vector<std::uint8_t> read;
        for (;;) {
            // Sizes run from 1 to 20, so requests fall below, on and across the 7-byte block.
            std::vector<std::uint8_t> buffer(1 + random() % 20);
            const std::size_t got = adapter.Read(buffer);
            if (got == 0) break;
            read.insert(read.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
        }
        ASSERT_EQ(read, data) << trial;
    }
}

TEST(BlockStreamReadAdapter, EndsAtTheSourcesEndAndRefusesWrites) {
    const std::vector<std::uint8_t> data(14, 3);
    BlockSource source(data);
    BlockStreamReadAdapter adapter(source, 7);
    std::vector<std::uint8_t> buffer(30);
    // Two blocks are joined in one call, and the count is short because the source ends at 14 of
    // the 30 bytes.
    EXPECT_EQ(adapter.Read(buffer), 14u);
    EXPECT_EQ(adapter.Read(buffer), 0u);
    EXPECT_THROW(adapter.Write(buffer), NotSupportedError);
}
