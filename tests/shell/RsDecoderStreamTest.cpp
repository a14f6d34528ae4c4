/*
 * Tests the stream that turns coded blocks back into messages as they are read. Each Read takes
 * one block of 255 bytes from the source, repairs it and hands out its 239 message bytes. The
 * input comes from the matching encoder stream, so the two must agree on field, sizes and layout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/RsDecoderStream.h"
#include "shell/RsEncoderStream.h"

using namespace zanvel;

namespace {
std::vector<std::uint8_t> CodedBlocks(int count) {
    RsEncoder encoder(256, 239, 16, 285);
    MemoryStream sink;
    RsEncoderStream stream(sink, encoder);
    std::vector<std::uint8_t> message(239);
    for (int block = 0; block < count; ++block) {
        // Depends on block and position, so the reading test can work out the same bytes again
        // without keeping a copy.
        for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<std::uint8_t>(block * 31 + i);
        stream.Write(message);
    }
    // The stream is still open here: each Write has already passed its block on.
    return sink.ToArray();
}
}  // namespace

TEST(RsDecoderStream, ReadsOneCorrectedMessagePerBlockAndLeavesAShortTailUnread) {
    std::vector<std::uint8_t> coded = CodedBlocks(2);
    // One damaged byte in each block: 20 lies in the first, and 300 is byte 45 of the second.
    coded[20] ^= 0xFF;
    coded[300] ^= 0x01;
    coded.resize(coded.size() + 100, 0xAB);
    RsDecoder decoder(256, 239, 16, 285);
    MemoryStream source(coded);
    RsDecoderStream stream(source, decoder);
    std::vector<std::uint8_t> message(239);
    for (int block = 0; block < 2; ++block) {
        ASSERT_EQ(stream.Read(message), 239u);
        for (std::size_t i = 0; i < message.size(); ++i) ASSERT_EQ(message[i], static_cast<std::uint8_t>(block * 31 + i));
    }
    // A tail of 100 bytes is no block, so the read gives 0 and the source stays at 510.
    EXPECT_EQ(stream.Read(message), 0u);
    EXPECT_EQ(source.Position(), 510);
}

TEST(RsDecoderStream, RefusesOtherCountsAndMembersAndReportsRuinedBlocks) {
    std::vector<std::uint8_t> coded = CodedBlocks(1);
    for (std::size_t i = 0; i < 9; ++i) coded[30 + i] ^= 0x5A;
    RsDecoder decoder(256, 239, 16, 285);
    MemoryStream source(coded);
    RsDecoderStream stream(source, decoder);
    // These reads must fail without taking anything from the source, or the last read below would
    // find no block left to fail on.
    for (std::size_t size : {0u, 238u, 240u, 255u}) {
        std::vector<std::uint8_t> buffer(size);
        EXPECT_THROW(stream.Read(buffer), InvalidOperationError) << size;
    }
    EXPECT_THROW(stream.WriteByte(0), NotSupportedError);
    EXPECT_THROW((void)stream.Position(), NotSupportedError);
    std::vector<std::uint8_t> message(239);
    EXPECT_THROW(stream.Read(message), UncorrectableBlockError);
}
