/*
 * Appends Reed-Solomon parity to a block by dividing its message by a generator polynomial built
 * once at construction. The two free checks guard the block parameters and the block's contents
 * before the field arithmetic uses them. Encode reuses the remainder member as its division
 * register, so one encoder can serve only one Encode call at a time.
 */
#include "shell/RsEncoder.h"

#include <algorithm>
#include <stdexcept>

namespace zanvel {

void CheckBlockParameters(int fieldSize, int messageSymbols, int paritySymbols) {
    if (messageSymbols <= 0 || paritySymbols <= 0 || fieldSize - 1 != messageSymbols + paritySymbols)
        throw std::out_of_range(
            "Invalid reed-solomon block parameters were provided - the number of message symbols plus the "
            "number of parity symbols does not add up to the size of a block");
}

void CheckBlock(std::span<const int> block, int blockSize, int fieldSize) {
    if (block.size() != static_cast<std::size_t>(blockSize))
        throw std::invalid_argument("The provided message's size was not the size of a block");
    if (std::any_of(block.begin(), block.end(), [&](int symbol) { return symbol < 0 || symbol >= fieldSize; }))
        throw std::out_of_range("A block symbol lies outside the field");
}

// The comma expression runs the parameter check before the field is built and before parity is
// cast to a size, so a negative count never becomes a huge allocation.
RsEncoder::RsEncoder(int size, int message, int parity, int genPoly)
    : fieldSize(size),
      messageSymbols(message),
      paritySymbols(parity),
      blockSize(size - 1),
      field((CheckBlockParameters(size, message, parity), size), genPoly),
      remainder(static_cast<std::size_t>(parity)) {
    BuildGenerator();
}

void RsEncoder::BuildGenerator() {
    generatorPoly = {1};
    // Each factor raises the degree by one and has leading coefficient 1, so the result is monic;
    // Encode relies on that to use the feedback without dividing it.
    for (int i = 0; i < paritySymbols; ++i) {
        const int factor[2] = {field.Element(i + 1), 1};
        generatorPoly = field.PolyMultiply(generatorPoly, factor);
    }
}

void RsEncoder::Encode(std::span<int> block) {
    CheckBlock(block, blockSize, fieldSize);
    const auto parity = static_cast<std::size_t>(paritySymbols);
    std::fill_n(block.begin(), parity, 0);
    std::fill(remainder.begin(), remainder.end(), 0);

    // Division register: feeds the message from its highest power down; what is left is the
    // remainder of m(x) * x^parity by the generator, so the whole block is a multiple of it.
    int carry = 0;
    for (std::size_t i = block.size() - 1; i > parity; --i) {
        const int feedback = block[i] ^ carry;
        for (std::size_t k = 0; k < parity; ++k) remainder[k] ^= field.Multiply(generatorPoly[k], feedback);
        carry = remainder[parity - 1];
        std::copy_backward(remainder.begin(), remainder.end() - 1, remainder.end());
        remainder[0] = 0;
    }
    // The lowest message symbol needs no shift after it, so its step writes straight into the
    // parity entries. With 11 message and 4 parity symbols the loop takes entries 14 to 5 and this
    // step entry 4.
    const int feedback = block[parity] ^ carry;
    for (std::size_t k = 0; k < parity; ++k) block[k] = remainder[k] ^ field.Multiply(generatorPoly[k], feedback);
}

}  // namespace zanvel
