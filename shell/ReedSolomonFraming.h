#pragma once
// The RS(255,239) framing of byte arrays over GF(2^8) with field polynomial 0x11D: every 239 bytes
// of data become one 255-byte block (16 parity bytes, then the 239 message bytes), the last block
// padded with zero bytes. The coded form records no length. This is a stored format (screenshot
// payloads): the parameters must never change.
#include <cstdint>
#include <span>
#include <vector>

namespace zanvel {

struct ReedSolomonFraming {
    static constexpr int FieldSize = 256;
    static constexpr int MessageSymbols = 239;
    static constexpr int ParitySymbols = 16;
    static constexpr int FieldGenPoly = 285;
    static constexpr int BlockSize = FieldSize - 1;

    // 255 * ceil(data.size() / 239) bytes.
    static std::vector<std::uint8_t> EncodeReedSolomon(std::span<const std::uint8_t> data);
    // The corrected 239 message bytes of every whole 255-byte block, padding included; trailing
    // bytes that do not fill a block are ignored. A block with more than 8 damaged bytes fails with
    // UncorrectableBlockError.
    static std::vector<std::uint8_t> DecodeReedSolomon(std::span<const std::uint8_t> coded);
};

}  // namespace zanvel
