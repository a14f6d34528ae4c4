/*
 * Checks that a payload hidden in the lowest bits of RGBA pixels can be read back, and that other
 * pictures give no record. Embed writes the serialised payload as Reed-Solomon blocks into the
 * first three bytes of each pixel, and Extract works from the pixels alone. Several tests then
 * damage, cut or hand-build such a picture through the bit helpers. The 36 in the size sums is
 * what the serialised form adds to the data, and each block turns up to 239 of those bytes into
 * 255.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "shell/GameUtils.h"
#include "shell/PixelPayloadCodec.h"

using namespace zanvel;

namespace {
constexpr std::size_t kFramePixels = 1920 * 1080;

std::vector<std::uint8_t> RandomBytes(std::size_t size, std::mt19937& random) {
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

// Flips the lowest bit that carries bit k of the coded stream.
void FlipCodedBit(std::vector<std::uint8_t>& rgba, std::size_t k) { rgba[(k / 3) * 4 + k % 3] ^= 1; }

// Puts coded bytes into the pixels' low bits the way the codec does, for forms the codec never writes.
std::vector<std::uint8_t> PictureOfCodedBytes(const std::vector<std::uint8_t>& coded, std::size_t pixels) {
    // Has to start as zeros, because the loop sets a bit by flipping it. The caller must ask for
    // at least coded.size() * 8 / 3 pixels, rounded up.
    std::vector<std::uint8_t> rgba(pixels * 4, 0);
    // Bits go lowest first: k = 10 is bit 2 of byte 1 and lands in rgba[3 * 4 + 1], the second
    // channel of the fourth pixel. Alpha bytes are stepped over.
    for (std::size_t k = 0; k < coded.size() * 8; ++k)
        if ((coded[k / 8] >> (k % 8)) & 1) FlipCodedBit(rgba, k);
    return rgba;
}

class PixelPayloadCodecTest : public ::testing::Test {
protected:
    // A new fixture is built for each test, so each starts from the same seed whatever ran before
    // it.
    std::mt19937 random{7};
};
}  // namespace

TEST_F(PixelPayloadCodecTest, RoundTripInAFullFrameKeepsTheUpperBits) {
    const std::vector<std::uint8_t> frame = RandomBytes(kFramePixels * 4, random);
    // With the 36 bytes added, 442 fills two blocks exactly (478 = 2 * 239) and 443 spills one
    // byte into a third.
    for (std::size_t size : {0u, 442u, 443u, 5000u}) {
        const ImagePayload payload(RandomBytes(size, random));
        std::vector<std::uint8_t> rgba = frame;
        PixelPayloadCodec::Embed(payload, rgba);

        const auto read = PixelPayloadCodec::Extract(rgba);
        ASSERT_TRUE(read.has_value()) << size;
        EXPECT_EQ(read->Data, payload.Data);
        EXPECT_TRUE(read->Verify());

        const std::size_t usedPixels = PixelPayloadCodec::PixelsNeeded(36 + size);
        for (std::size_t p = 0; p < kFramePixels; ++p) {
            // Embed makes every pixel opaque, whatever alpha the frame had.
            ASSERT_EQ(rgba[p * 4 + 3], 255) << p;
            for (std::size_t c = 0; c < 3; ++c) {
                ASSERT_EQ(rgba[p * 4 + c] & 0xFE, frame[p * 4 + c] & 0xFE) << p;
                // Past the record the low bits are cleared, so none of the frame's own noise stays
                // there.
                if (p >= usedPixels) {
                    ASSERT_EQ(rgba[p * 4 + c] & 1, 0) << p;
                }
            }
        }
    }
}

TEST_F(PixelPayloadCodecTest, FlippedLowBitsAreRepaired) {
    std::vector<std::uint8_t> rgba(kFramePixels * 4, 128);
    const ImagePayload payload(RandomBytes(2000, random));
    PixelPayloadCodec::Embed(payload, rgba);
    // Rounds up: 2036 bytes at 239 a block take nine blocks.
    const std::size_t blocks = (36 + 2000 + 238) / 239;
    // Six flips touch at most six bytes of a block, within the eight it can repair; two flips of
    // the same bit cancel out.
    for (std::size_t block = 0; block < blocks; ++block)
        for (int flip = 0; flip < 6; ++flip) FlipCodedBit(rgba, block * 255 * 8 + random() % (255 * 8));
    // These land behind the last block, in pixels the record does not use, and must not disturb
    // the reading.
    for (int flip = 0; flip < 1000; ++flip) FlipCodedBit(rgba, blocks * 255 * 8 + random() % 100000);

    const auto read = PixelPayloadCodec::Extract(rgba);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Data, payload.Data);
}

TEST_F(PixelPayloadCodecTest, PicturesWithoutARecordGiveNoRecord) {
    std::vector<std::uint8_t> noise = RandomBytes(kFramePixels * 4, random);
    std::vector<std::uint8_t> white(kFramePixels * 4, 255);
    // Zero low bits form valid blocks of zeros, so this refusal has to come from the decoded
    // content and not from a failed repair.
    std::vector<std::uint8_t> black(kFramePixels * 4, 0);
    for (const auto* picture : {&noise, &white, &black}) EXPECT_FALSE(PixelPayloadCodec::Extract(*picture).has_value());
    // Two and three pixels hold 6 and 9 bits, far short of the 2040 of one block.
    EXPECT_FALSE(PixelPayloadCodec::Extract(std::vector<std::uint8_t>(2 * 4, 1)).has_value());
    EXPECT_FALSE(PixelPayloadCodec::Extract(std::vector<std::uint8_t>(3 * 4, 1)).has_value());
}

TEST_F(PixelPayloadCodecTest, TruncatedOrRuinedPicturesGiveNoRecord) {
    std::vector<std::uint8_t> rgba(kFramePixels * 4, 200);
    PixelPayloadCodec::Embed(ImagePayload(RandomBytes(1500, random)), rgba);
    // 1536 bytes make seven blocks, or 14280 bits, so 4760 pixels are enough by themselves and
    // half of them are not.
    const std::size_t needed = PixelPayloadCodec::PixelsNeeded(36 + 1500);
    EXPECT_TRUE(PixelPayloadCodec::Extract(std::span(rgba).first(needed * 4)).has_value());
    EXPECT_FALSE(PixelPayloadCodec::Extract(std::span(rgba).first(needed * 4 / 2)).has_value());

    // Damages nine bytes of the third block, five bytes apart, which is one more than a block can
    // repair.
    for (std::size_t byte = 0; byte < 9; ++byte) FlipCodedBit(rgba, 255 * 8 * 2 + byte * 8 * 5);
    EXPECT_FALSE(PixelPayloadCodec::Extract(rgba).has_value());
}

// A well-coded record whose lengths lie: more blocks than the picture holds, or a data length that
// runs past the total.
TEST_F(PixelPayloadCodecTest, LengthsThatDoNotFitGiveNoRecord) {
    std::vector<std::uint8_t> serialised = ImagePayload(RandomBytes(100, random)).Serialize();
    std::vector<std::uint8_t> huge = serialised;
    huge[5] = 1;  // total length of about a terabyte
    std::vector<std::uint8_t> longData = serialised;
    // The true length is 100; 36 + 200 overruns the 136 bytes of the whole record.
    longData[32] = 200;  // data length beyond the total
    for (const auto* form : {&huge, &longData}) {
        const auto rgba = PictureOfCodedBytes(GameUtils::EncodeReedSolomon(*form), 10000);
        EXPECT_FALSE(PixelPayloadCodec::Extract(rgba).has_value());
    }
    // The unchanged record passes by the same route, so the refusals above come from the altered
    // lengths alone.
    EXPECT_TRUE(PixelPayloadCodec::Extract(PictureOfCodedBytes(GameUtils::EncodeReedSolomon(serialised), 10000))
                    .has_value());
}

TEST_F(PixelPayloadCodecTest, EmbedRefusesTooFewPixelsWithoutTouchingThem) {
    const ImagePayload payload(RandomBytes(300, random));
    const std::size_t needed = PixelPayloadCodec::PixelsNeeded(336);
    // 336 bytes take two blocks, 510 coded bytes or 4080 bits, and at three bits a pixel that is
    // 1360 pixels.
    EXPECT_EQ(needed, (8 * 510 + 2) / 3);
    std::vector<std::uint8_t> rgba((needed - 1) * 4, 0x11);
    EXPECT_THROW(PixelPayloadCodec::Embed(payload, rgba), std::length_error);
    // An alpha set to 255 or a cleared low bit would break this equality.
    EXPECT_EQ(rgba, std::vector<std::uint8_t>((needed - 1) * 4, 0x11));
    // There is room enough here, but the size is no multiple of four, which is reported as a
    // different error.
    std::vector<std::uint8_t> partPixel(needed * 4 + 1);
    EXPECT_THROW(PixelPayloadCodec::Embed(payload, partPixel), std::invalid_argument);
}
