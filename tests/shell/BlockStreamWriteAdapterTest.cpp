/*
 * Checks that the write adapter gathers pieces of any size into fixed blocks of 7 bytes and pads
 * the last one with zeros on Flush. RecordingSink stands behind the adapter and keeps the size of
 * each write, so the tests can compare the block boundaries as well as the bytes.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "shell/BlockStreamWriteAdapter.h"

using namespace zanvel;

namespace {
// Records the size of every write it receives and how often it was flushed.
class RecordingSink : public MemoryStream {
public:
    void Write(std::span<const std::uint8_t> buffer) override {
        writeSizes.push_back(buffer.size());
        MemoryStream::Write(buffer);
    }
    // Counts without passing the call on, so the tests can tell a flush of the sink from a flush
    // of the adapter.
    void Flush() override { ++flushes; }
    std::vector<std::size_t> writeSizes;
    int flushes = 0;
};
}  // namespace

TEST(BlockStreamWriteAdapter, PiecesOfAnySizeGiveTheSameBlocksAsOneWrite) {
    std::vector<std::uint8_t> data(100);
    std::iota(data.begin(), data.end(), 1);
    RecordingSink whole;
    {
        BlockStreamWriteAdapter adapter(whole, 7);
        adapter.Write(data);
        adapter.Flush();
    }
    // 100 bytes fill 14 blocks, which is 98 bytes; the last 2 bytes get 5 zeros, so 15 blocks or
    // 105 bytes arrive.
    ASSERT_EQ(whole.Length(), 105);
    EXPECT_EQ(whole.ToArray()[99], 100);
    EXPECT_EQ(whole.ToArray()[100], 0);  // padding of the last block

    // Each row adds up to 100. The rows cover pieces that end on a block boundary, an empty piece,
    // and pieces larger than a block.
    for (const std::vector<std::size_t>& pieces :
         {std::vector<std::size_t>{1, 6, 7, 86}, {3, 3, 3, 91}, {50, 0, 50}, {6, 8, 13, 14, 59}}) {
        RecordingSink sink;
        BlockStreamWriteAdapter adapter(sink, 7);
        std::size_t offset = 0;
        for (std::size_t size : pieces) {
            adapter.Write(std::span(data).subspan(offset, size));
            offset += size;
        }
        adapter.Flush();
        EXPECT_EQ(sink.ToArray(), whole.ToArray());
        EXPECT_EQ(sink.writeSizes, std::vector<std::size_t>(15, 7));
    }
}

TEST(BlockStreamWriteAdapter, FlushWritesOnlyAPendingBlock) {
    RecordingSink sink;
    BlockStreamWriteAdapter adapter(sink, 7);
    const std::vector<std::uint8_t> data(7, 9);
    adapter.Write(data);
    adapter.Flush();  // nothing pending: no write, no flush of the sink
    EXPECT_EQ(sink.writeSizes.size(), 1u);
    EXPECT_EQ(sink.flushes, 0);
    // Two bytes stay pending until the next Flush pads and writes them; the Flush after that finds
    // nothing left.
    adapter.Write(std::span(data).first(2));
    adapter.Flush();
    adapter.Flush();
    EXPECT_EQ(sink.writeSizes.size(), 2u);
    EXPECT_EQ(sink.flushes, 1);
}

TEST(BlockStreamWriteAdapter, RefusesReadOnlySinksAndReads) {
    const std::vector<std::uint8_t> bytes(3);
    MemoryStream readOnly(bytes);
    // A stream over constant bytes is turned down at construction, before any data could be lost.
    EXPECT_THROW(BlockStreamWriteAdapter(readOnly, 7), std::invalid_argument);
    MemoryStream sink;
    BlockStreamWriteAdapter adapter(sink, 7);
    std::uint8_t byte;
    EXPECT_THROW(adapter.Read(std::span(&byte, 1)), NotSupportedError);
}
