#pragma once
// The parameters of the RS(255,239) code over GF(2^8) with field polynomial 0x11D that frames byte
// arrays (GameUtils::EncodeReedSolomon): every 239 bytes of data become one 255-byte block (16
// parity bytes, then the 239 message bytes). This is a stored format (screenshot payloads): the
// parameters must never change.

namespace zanvel {

struct ReedSolomonFraming {
    static constexpr int FieldSize = 256;
    static constexpr int MessageSymbols = 239;
    static constexpr int ParitySymbols = 16;
    static constexpr int FieldGenPoly = 285;
    static constexpr int BlockSize = FieldSize - 1;
};

}  // namespace zanvel
