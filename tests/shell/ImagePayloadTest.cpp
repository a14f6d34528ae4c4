/*
 * Checks the byte form of an image payload: total length, four zero bytes, digest length, SHA-1
 * digest and data length, 36 bytes in all before the data begins. The tests serialise, read back
 * and verify, so damage shows either as an exception or as a failed Verify.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/ImagePayload.h"

using namespace zanvel;

TEST(ImagePayload, EmptyDataSerialisesTo36Bytes) {
    const std::vector<std::uint8_t> expected = {
        36,   0,    0,    0,    0,    0,    0,    0,    20,   0,    0,    0,                         // lengths
        0xda, 0x39, 0xa3, 0xee, 0x5e, 0x6b, 0x4b, 0x0d, 0x32, 0x55, 0xbf, 0xef, 0x95, 0x60, 0x18,  // SHA-1
        0x90, 0xaf, 0xd8, 0x07, 0x09, 0,    0,    0,    0};                                        // of ""
    EXPECT_EQ(ImagePayload(std::vector<std::uint8_t>{}).Serialize(), expected);
}

TEST(ImagePayload, SerialisedFormRoundTripsAndVerifies) {
    std::vector<std::uint8_t> data(300);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    const ImagePayload payload(data);
    const std::vector<std::uint8_t> bytes = payload.Serialize();
    ASSERT_EQ(bytes.size(), 336u);
    // Both lengths exceed 255, so the second byte counts: 336 is 0x50 plus 0x01 shifted by 8, and
    // 300 is 0x2C plus 0x01 shifted by 8.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 336);
    EXPECT_EQ(bytes[32] | bytes[33] << 8, 300);

    ImagePayload read;
    read.Deserialize(bytes);
    EXPECT_EQ(read.Data, data);
    EXPECT_EQ(read.Digest, payload.Digest);
    EXPECT_TRUE(read.Verify());
    read.Data[5] ^= 1;
    EXPECT_FALSE(read.Verify());
}

TEST(ImagePayload, DamagedFormsFailOrComeBackShort) {
    const std::vector<std::uint8_t> bytes = ImagePayload(std::vector<std::uint8_t>(10, 1)).Serialize();
    // Each cut falls before byte 36, so at least one header field is incomplete.
    for (std::size_t cut : {0u, 7u, 8u, 11u, 32u, 35u}) {
        ImagePayload read;
        EXPECT_THROW(read.Deserialize(std::span(bytes).first(cut)), EndOfDataError) << cut;
    }

    ImagePayload shortRead;
    // Once the header is whole, missing data does not throw: 40 bytes leave 4 of the 10, and
    // Verify has to tell.
    shortRead.Deserialize(std::span(bytes).first(40));
    EXPECT_EQ(shortRead.Data.size(), 4u);
    EXPECT_FALSE(shortRead.Verify());

    std::vector<std::uint8_t> negative = bytes;
    // Byte 35 is the top byte of the little-endian length, so 0x80 sets its sign bit.
    negative[35] = 0x80;  // data length below zero
    ImagePayload read;
    EXPECT_THROW(read.Deserialize(negative), std::runtime_error);
}
