/*
 * Pins down how GameUtils splits a byte stream into Reed-Solomon blocks and joins it again.
 * Encoding cuts the data into pieces of 239 bytes, pads the last with zeros and puts 16 parity
 * bytes before each piece. Decoding repairs each block and returns whole pieces, so the caller has
 * to know the true length. Damage beyond eight bytes in a block is reported by an exception.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "shell/GameUtils.h"
#include "shell/RsDecoder.h"

using zanvel::GameUtils;

namespace {
std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}
}  // namespace

TEST(ReedSolomonFraming, CodedAndDecodedLengths) {
    // Lengths round up to whole blocks: 239 bytes fit in one, 240 need two, and no data gives no
    // block at all.
    for (const auto& [dataSize, codedSize] : {std::pair<std::size_t, std::size_t>{0, 0}, {1, 255}, {239, 255},
                                               {240, 510}, {478, 510}, {479, 765}}) {
        EXPECT_EQ(GameUtils::EncodeReedSolomon(RandomBytes(dataSize, 1)).size(), codedSize) << dataSize;
    }
    // Only whole blocks are decoded and a shorter tail is dropped: 509 coded bytes hold one full
    // block, hence 239 bytes.
    for (const auto& [codedSize, dataSize] : {std::pair<std::size_t, std::size_t>{0, 0}, {254, 0}, {255, 239},
                                               {256, 239}, {509, 239}, {510, 478}}) {
        // 478 bytes fill two blocks exactly, so cutting the 510 coded bytes gives every length in
        // the list.
        const auto coded = GameUtils::EncodeReedSolomon(RandomBytes(478, 2));
        const auto decoded = GameUtils::DecodeReedSolomon(std::span(coded).first(codedSize));
        EXPECT_EQ(decoded.size(), dataSize) << codedSize;
    }
}

TEST(ReedSolomonFraming, ZeroDataCodesToZeroBlocks) {
    EXPECT_EQ(GameUtils::EncodeReedSolomon(std::vector<std::uint8_t>(239, 0)), std::vector<std::uint8_t>(255, 0));
}

// Streams longer than one block: each block carries its own 239 bytes (after its 16 parity bytes),
// the last one padded with zeros, and each repairs its own damage.
TEST(ReedSolomonFraming, MultiBlockStreamsRoundTripThroughDamage) {
    // 1000 is 4 * 239 + 44, so the fifth block holds 44 data bytes and 195 zeros.
    const std::vector<std::uint8_t> data = RandomBytes(1000, 3);
    std::vector<std::uint8_t> coded = GameUtils::EncodeReedSolomon(data);
    ASSERT_EQ(coded.size(), 5u * 255);
    for (std::size_t block = 0; block < 5; ++block) {
        // Compared before this block is damaged below. The minimum stops the last block at byte
        // 1000: data from 956 on matches coded bytes from 1036 on.
        EXPECT_TRUE(std::equal(data.begin() + static_cast<std::ptrdiff_t>(block * 239),
                               data.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(1000, block * 239 + 239)),
                               coded.begin() + static_cast<std::ptrdiff_t>(block * 255 + 16)));
        // Eight distinct offsets, 0 to 217, so both parity and message are hit. The XOR value runs
        // from 1 to 12 and is never zero, so each hit really changes a byte.
        for (std::size_t i = 0; i < 8; ++i) coded[block * 255 + i * 31] ^= static_cast<std::uint8_t>(1 + block + i);
    }
    const std::vector<std::uint8_t> decoded = GameUtils::DecodeReedSolomon(coded);
    // 1195 bytes come back for 1000 put in, as the stream does not record its own length.
    ASSERT_EQ(decoded.size(), 5u * 239);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), decoded.begin()));
    EXPECT_TRUE(std::all_of(decoded.begin() + 1000, decoded.end(), [](std::uint8_t b) { return b == 0; }));

    const auto twoBlocks = GameUtils::DecodeReedSolomon(GameUtils::EncodeReedSolomon(RandomBytes(240, 4)));
    ASSERT_EQ(twoBlocks.size(), 478u);
    EXPECT_TRUE(std::all_of(twoBlocks.begin() + 240, twoBlocks.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(ReedSolomonFraming, ABlockBeyondRepairIsReported) {
    std::vector<std::uint8_t> coded = GameUtils::EncodeReedSolomon(RandomBytes(700, 5));
    // Offsets 20 to 44 of the second block, nine bytes in all. One such block fails the whole
    // call, even though the others are intact.
    for (std::size_t i = 0; i < 9; ++i) coded[255 + 20 + i * 3] ^= 0x80;
    EXPECT_THROW(GameUtils::DecodeReedSolomon(coded), zanvel::UncorrectableBlockError);
}
