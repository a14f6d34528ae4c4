/*
 * Tests the stream that codes messages as they are written. Each Write must bring exactly 239
 * bytes, which go to the sink at once as one block of 255 with the parity in front. Nothing is
 * buffered, so any other size is refused, as are reading, seeking and asking for a length or
 * position.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "shell/RsEncoderStream.h"

using namespace zanvel;

TEST(RsEncoderStream, WritesOneCodedBlockPerMessage) {
    RsEncoder encoder(256, 239, 16, 285);
    MemoryStream sink;
    RsEncoderStream stream(sink, encoder);
    std::vector<std::uint8_t> message(239, 0);
    // A lone 1 in the lowest message place makes the parity equal to the generator's lower
    // coefficients, so the first coded byte is known beforehand.
    message[0] = 1;
    stream.Write(message);
    stream.Write(message);
    // Stops before the indexing below if a block is absent.
    ASSERT_EQ(sink.Length(), 510);
    const auto& coded = sink.ToArray();
    EXPECT_EQ(coded[0], 59);   // lowest generator coefficient
    EXPECT_EQ(coded[16], 1);   // message after the 16 parity bytes
    // The same message gives the same block twice, so no state carries over between writes.
    EXPECT_TRUE(std::equal(coded.begin(), coded.begin() + 255, coded.begin() + 255));
    stream.Close();
    // Closing the stream closes the sink too, so the coded bytes have to be used with that in
    // mind.
    EXPECT_FALSE(sink.CanWrite());
}

TEST(RsEncoderStream, RefusesWritesOtherThanOneMessage) {
    RsEncoder encoder(256, 239, 16, 285);
    MemoryStream sink;
    RsEncoderStream stream(sink, encoder);
    // One byte under and one over the message size.
    for (std::size_t size : {238u, 240u}) {
        std::vector<std::uint8_t> bytes(size);
        try {
            stream.Write(bytes);
            FAIL() << size;
        } catch (const InvalidOperationError& error) {
            EXPECT_STREQ(error.what(),
                         "RsEncoderStream only accepts writes that are exactly the size of a single reed-solmon "
                         "block. Use BlockStreamWriteAdapter to buffer writes of differing sizes.");
        }
    }
    // A refused write must leave no partial block behind.
    EXPECT_EQ(sink.Length(), 0);
}

TEST(RsEncoderStream, RefusesOtherMembersAndReadOnlySinks) {
    RsEncoder encoder(256, 239, 16, 285);
    MemoryStream sink;
    RsEncoderStream stream(sink, encoder);
    EXPECT_FALSE(stream.CanRead());
    EXPECT_FALSE(stream.CanSeek());
    std::uint8_t byte = 0;
    // Wrapped as functions so that one loop can run them all, with the index showing which call
    // was not refused.
    const std::vector<std::function<void()>> refused = {
        [&] { stream.Read(std::span(&byte, 1)); }, [&] { stream.WriteByte(1); },
        [&] { (void)stream.Length(); },             [&] { (void)stream.Position(); },
        [&] { stream.SetPosition(0); },             [&] { stream.Seek(0, SeekOrigin::Begin); },
        [&] { stream.SetLength(0); }};
    for (std::size_t i = 0; i < refused.size(); ++i) EXPECT_THROW(refused[i](), InvalidOperationError) << i;

    const std::vector<std::uint8_t> bytes(10);
    MemoryStream readOnly(bytes);
    // The sink is checked on construction, before any message could be lost.
    EXPECT_THROW(RsEncoderStream(readOnly, encoder), std::invalid_argument);
}
