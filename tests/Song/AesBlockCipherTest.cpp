/*
 * Runs the block cipher on two AES-128 examples with known results, parsing the hex texts to bytes
 * and comparing the output as hex, twice per key on one cipher object.
 */
#include "Song/AesBlockCipher.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Song/HashUtil.h"
#include "StrikeCore/SongHash.h"

namespace {

using zanvel::AesBlockCipher;
using zanvel::HashUtil;

// 32 hex digits as 16 bytes.
std::array<std::uint8_t, 16> Hex16(const std::string& text) {
    // SongHash serves here as a hex parser, because its checksum is also 16 bytes.
    StrikeCore::SongHash bytes;
    bytes.SetData(text);
    return bytes.checksum;
}

TEST(AesBlockCipherTest, EncryptsThePublishedAes128Examples) {
    struct Case {
        const char* key;
        const char* plaintext;
        const char* ciphertext;
    };
    // Only keys and plaintexts are parsed. The ciphertexts are compared as text, so they must be
    // in upper case, as ToHexString writes them.
    const Case cases[] = {
        // FIPS-197 appendix C.1 and the worked example of appendix B.
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69C4E0D86A7B0430D8CDB78070B4C55A"},
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841D02DC09FBDC118597196A0B32"},
    };
    for (const auto& c : cases) {
        const auto key = Hex16(c.key);
        AesBlockCipher cipher(key);
        const auto input = Hex16(c.plaintext);
        AesBlockCipher::Block output{};
        cipher.EncryptBlock(input.data(), output.data());
        EXPECT_EQ(HashUtil::ToHexString(output), c.ciphertext) << c.key;
        // The cipher keeps no state between blocks.
        cipher.EncryptBlock(input.data(), output.data());
        EXPECT_EQ(HashUtil::ToHexString(output), c.ciphertext) << c.key;
    }
}

}  // namespace
