/*
 * Checks a 16-byte MD5 value through its ways in and out: hashing bytes or a stream, reading hex
 * text or raw bytes, copying out, comparing and hashing for containers. Most tests fill the public
 * checksum array directly or through SetData and then compare the upper-case text form. Input or
 * room that is too short must raise std::out_of_range.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <numeric>
#include <sstream>
#include <vector>

#include "StrikeCore/SongHash.h"

using StrikeCore::SongHash;

namespace {
SongHash Filled(std::uint8_t value) {
    SongHash hash;
    hash.checksum.fill(value);
    return hash;
}
}  // namespace

TEST(SongHash, DefaultIsAllZeroAndEqual) {
    EXPECT_EQ(SongHash{}.ToString(), std::string(32, '0'));
    EXPECT_EQ(SongHash{}, SongHash{});
    EXPECT_TRUE(SongHash{}.Equals(SongHash{}));
}

TEST(SongHash, ComputesMd5OfArrayAndOfStreamRest) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    SongHash fromArray;
    // The span only views the bytes of text, which has to stay alive during the call.
    fromArray.ComputeHash(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    EXPECT_EQ(fromArray.ToString(), "9E107D9D372BB6826BD81D3542A419D6");

    // Only the bytes from the stream's position onwards count.
    std::istringstream stream("skip" + text);
    stream.seekg(4);
    SongHash fromStream;
    fromStream.ComputeHash(stream);
    EXPECT_EQ(fromStream, fromArray);
}

TEST(SongHash, TextRoundTripAcceptsLowerCase) {
    SongHash hash;
    hash.SetData("9e107d9d372bb6826bd81d3542a419d6trailing text is ignored");
    EXPECT_EQ(hash.ToString(), "9E107D9D372BB6826BD81D3542A419D6");
    SongHash again;
    again.SetData(hash.ToString());
    EXPECT_EQ(again, hash);
}

TEST(SongHash, ShortTextFailsAfterStoringEarlierBytes) {
    SongHash hash = Filled(0xEE);
    // 31 digits make 15 full pairs and one lone digit. Pairs are stored as they are read, so bytes
    // 0 to 14 become 0x11 before the throw and byte 15 keeps 0xEE. A caller that catches the error
    // holds a half-changed hash.
    EXPECT_THROW(hash.SetData(std::string(31, '1')), std::out_of_range);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(hash.checksum[i], 0x11) << i;
    EXPECT_EQ(hash.checksum[15], 0xEE);

    SongHash empty = Filled(0xEE);
    // Here the very first pair is missing, so nothing is overwritten.
    EXPECT_THROW(empty.SetData(std::string_view{}), std::out_of_range);
    EXPECT_EQ(empty, Filled(0xEE));
}

TEST(SongHash, SetDataFromBytesNeedsSixteen) {
    std::vector<std::uint8_t> bytes(20);
    std::iota(bytes.begin(), bytes.end(), 0);
    SongHash hash;
    // Of the 20 bytes only the first 16 are taken; extra input is no error, while 15 bytes are.
    hash.SetData(bytes);
    EXPECT_EQ(hash.ToString(), "000102030405060708090A0B0C0D0E0F");
    EXPECT_THROW(hash.SetData(std::span(bytes).first(15)), std::out_of_range);
}

TEST(SongHash, CopyToChecksRoom) {
    SongHash hash = Filled(0xAB);
    std::array<std::uint8_t, 20> out{};
    // 4 + 16 = 20 fills the array exactly to its end; offset 5 would need 21.
    hash.CopyTo(out, 4);
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[4], 0xAB);
    EXPECT_EQ(out[19], 0xAB);
    try {
        hash.CopyTo(out, 5);
        FAIL() << "expected an error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "dataOut does not have enough space for data");
    }
    // The largest offset plus 16 wraps round to 15, which a plain sum check against 20 would let
    // through.
    EXPECT_THROW(hash.CopyTo(out, static_cast<std::size_t>(-1)), std::out_of_range);
}

TEST(SongHash, OrdersAsBigEndianNumbers) {
    SongHash low, high;
    low.checksum[0] = 0x01;
    high.checksum[0] = 0xFF;
    // The result is the difference of the first unequal bytes, 1 - 255, not just a sign.
    EXPECT_EQ(low.CompareTo(high), -254);
    EXPECT_EQ(high.CompareTo(low), 254);
    EXPECT_EQ(low.CompareTo(low), 0);

    SongHash laterByte;
    laterByte.checksum[15] = 0xFF;
    EXPECT_LT(laterByte, low);  // byte 0 decides before byte 15

    // Usable as an ordered map key, in the order of the text forms.
    std::map<SongHash, int> byHash{{high, 2}, {low, 1}, {laterByte, 0}};
    std::vector<std::string> texts;
    for (const auto& [key, value] : byHash) texts.push_back(key.ToString());
    // Digits sort before upper-case letters in ASCII, so text order agrees with byte order.
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
}

TEST(SongHash, HashCodeUsesSmallShifts) {
    // The totals fit four groups of four bytes, each OR-ing its bytes shifted left by 0 to 3, then
    // added. For 0xFF a group is 0x7FF = 2047, and four make 8188; for 0x01 a group is 15, giving
    // 60.
    EXPECT_EQ(Filled(0xFF).GetHashCode(), 8188);
    EXPECT_EQ(Filled(0x01).GetHashCode(), 60);
    SongHash counting;
    std::iota(counting.checksum.begin(), counting.checksum.end(), 0);
    // Distinct bytes pin the shift order: the groups are 26, 62, 122 and 126, for example 0 | 1<<1
    // | 2<<2 | 3<<3 = 26. Shifting in the reverse order would give 324.
    EXPECT_EQ(counting.GetHashCode(), 336);
}
