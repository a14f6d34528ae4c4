#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "shell/GaloisField.h"
#include "shell/RsEncoder.h"

using zanvel::GaloisField;
using zanvel::RsEncoder;

namespace {
// The product of (x + alpha^i), i = 0..15, over GF(256) with polynomial 0x11D, lowest power first,
// worked out independently of the code under test. Coded screenshots depend on it.
const std::vector<int> kGenerator = {59, 36, 50, 98, 229, 41, 65, 163, 8, 30, 209, 68, 189, 104, 13, 59, 1};
}  // namespace

TEST(RsEncoder, GeneratorIsTheStoredOne) {
    RsEncoder encoder(256, 239, 16, 285);
    EXPECT_EQ(encoder.GeneratorPoly(), kGenerator);
    EXPECT_EQ(encoder.BlockSize(), 255);
    EXPECT_EQ(encoder.MessageSize(), 239);
}

TEST(RsEncoder, ZeroAndUnitMessages) {
    RsEncoder encoder(256, 239, 16, 285);
    std::vector<int> block(255, 7);
    std::fill(block.begin() + 16, block.end(), 0);
    encoder.Encode(block);
    EXPECT_EQ(block, std::vector<int>(255, 0));

    block[16] = 1;
    encoder.Encode(block);
    EXPECT_EQ(std::vector<int>(block.begin(), block.begin() + 16),
              std::vector<int>(kGenerator.begin(), kGenerator.begin() + 16));
}

// Every coded block is a multiple of the generator: it vanishes at alpha^0..alpha^15, and the
// message stays where it was put.
TEST(RsEncoder, CodedBlocksHaveZeroSyndromes) {
    RsEncoder encoder(256, 239, 16, 285);
    GaloisField field(256, 285);
    std::mt19937 random(1);
    for (int trial = 0; trial < 20; ++trial) {
        std::vector<int> block(255);
        for (auto& symbol : block) symbol = static_cast<int>(random() % 256);
        const std::vector<int> message(block.begin() + 16, block.end());
        encoder.Encode(block);
        EXPECT_EQ(std::vector<int>(block.begin() + 16, block.end()), message);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(field.EvaluatePoly(block, field.Element(i + 1)), 0) << trial << "/" << i;
    }
}

TEST(RsEncoder, RefusesBadParametersAndBlocks) {
    try {
        RsEncoder(256, 239, 15, 285);
        FAIL() << "parameters that do not fill a block were accepted";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(),
                     "Invalid reed-solomon block parameters were provided - the number of message symbols plus the "
                     "number of parity symbols does not add up to the size of a block");
    }
    RsEncoder encoder(256, 239, 16, 285);
    std::vector<int> shortBlock(254, 0);
    EXPECT_THROW(encoder.Encode(shortBlock), std::invalid_argument);
    std::vector<int> outsideField(255, 0);
    outsideField[100] = 256;
    EXPECT_THROW(encoder.Encode(outsideField), std::out_of_range);
}
