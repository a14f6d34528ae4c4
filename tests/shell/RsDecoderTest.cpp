/*
 * Tests the block decoder against codewords made by the encoder with the same parameters. A
 * codeword is damaged at random, decoded in place and compared with the original. With 16 parity
 * symbols up to eight wrong symbols can be repaired, and Decode returns false for the heavier
 * damage tried here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

#include "shell/RsDecoder.h"
#include "shell/RsEncoder.h"

using zanvel::RsDecoder;
using zanvel::RsEncoder;

namespace {
class RsDecoderTest : public ::testing::Test {
protected:
    std::vector<int> RandomCodeword() {
        // All 255 symbols are filled, but Encode then replaces the first 16 with parity, so only
        // the other 239 are message.
        std::vector<int> block(255);
        for (auto& symbol : block) symbol = static_cast<int>(random() % 256);
        encoder.Encode(block);
        return block;
    }

    // Changes `count` distinct positions from `first` on to other values.
    std::vector<int> Damage(std::vector<int> block, int count, int first = 0) {
        // Shuffling a list of all allowed positions and taking the first few gives distinct ones;
        // count may be at most 255 - first.
        std::vector<int> positions(static_cast<std::size_t>(255 - first));
        std::iota(positions.begin(), positions.end(), first);
        std::shuffle(positions.begin(), positions.end(), random);
        for (int i = 0; i < count; ++i) {
            auto& symbol = block[static_cast<std::size_t>(positions[static_cast<std::size_t>(i)])];
            // XOR with 1 to 255 is never a no-op, so exactly count symbols end up wrong and all
            // stay below 256.
            symbol ^= static_cast<int>(1 + random() % 255);
        }
        return block;
    }

    RsEncoder encoder{256, 239, 16, 285};
    RsDecoder decoder{256, 239, 16, 285};
    // The fixed seed gives each test the same numbers on every run.
    std::mt19937 random{42};
};
}  // namespace

TEST_F(RsDecoderTest, RepairsUpToEightDamagedBytesAnywhere) {
    // Starts at zero: an intact codeword has to be accepted and left as it is.
    for (int errors = 0; errors <= 8; ++errors) {
        for (int trial = 0; trial < 40; ++trial) {
            const std::vector<int> codeword = RandomCodeword();
            std::vector<int> received = Damage(codeword, errors);
            ASSERT_TRUE(decoder.Decode(received)) << errors << " errors, trial " << trial;
            ASSERT_EQ(received, codeword) << errors << " errors, trial " << trial;
        }
    }
}

TEST_F(RsDecoderTest, RepairsEightDamagedParityBytes) {
    const std::vector<int> codeword = RandomCodeword();
    std::vector<int> received = codeword;
    // Positions 0, 2, ... 14 all lie in the 16 parity symbols, which must be restored like the
    // message.
    for (int i = 0; i < 8; ++i) received[static_cast<std::size_t>(i * 2)] ^= 0xA5;
    ASSERT_TRUE(decoder.Decode(received));
    EXPECT_EQ(received, codeword);
}

// Beyond eight damaged bytes the decoder says so and leaves the block as it came, in message
// positions alone or anywhere.
TEST_F(RsDecoderTest, ReportsHeavierDamageAsUncorrectable) {
    // A first position of 16 keeps the damage out of the parity; nine errors are just one over the
    // limit.
    for (const auto& [errors, first] : {std::pair{9, 16}, std::pair{9, 0}, std::pair{12, 0}, std::pair{40, 0}}) {
        for (int trial = 0; trial < 100; ++trial) {
            const std::vector<int> damaged = Damage(RandomCodeword(), errors, first);
            // Decode works in place, so a separate copy is needed to see that a failed call
            // changed nothing.
            std::vector<int> received = damaged;
            ASSERT_FALSE(decoder.Decode(received)) << errors << " errors, trial " << trial;
            ASSERT_EQ(received, damaged);
        }
    }
}

TEST_F(RsDecoderTest, RefusesBadParametersAndBlocks) {
    // 240 + 16 is 256, one more than the 255 symbols of a block.
    EXPECT_THROW(RsDecoder(256, 240, 16, 285), std::out_of_range);
    std::vector<int> wrongSize(256, 0);
    try {
        decoder.Decode(wrongSize);
        FAIL() << "a block of the wrong size was accepted";
    } catch (const std::invalid_argument& error) {
        // The wording is part of what is checked, so changing the message breaks this test.
        EXPECT_STREQ(error.what(), "The provided message's size was not the size of a block");
    }
}
