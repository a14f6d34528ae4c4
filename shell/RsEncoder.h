#pragma once
// Systematic Reed-Solomon block encoder. A block holds fieldSize - 1 symbols: the parity symbols
// at entries 0..paritySymbols - 1, the message after them, entry i being the coefficient of x^i.
#include <span>
#include <vector>

#include "shell/GaloisField.h"

namespace zanvel {

class RsEncoder {
public:
    RsEncoder(int fieldSize, int messageSymbols, int paritySymbols, int fieldGenPoly);

    int BlockSize() const { return blockSize; }
    int MessageSize() const { return messageSymbols; }

    // block has BlockSize entries whose message part is filled; its parity entries are overwritten.
    void Encode(std::span<int> block);

    // Coefficients lowest power first; the product of (x + alpha^i) for i = 0..paritySymbols - 1.
    const std::vector<int>& GeneratorPoly() const { return generatorPoly; }

private:
    void BuildGenerator();

    int fieldSize;
    int messageSymbols;
    int paritySymbols;
    int blockSize;
    GaloisField field;
    std::vector<int> generatorPoly;
    std::vector<int> remainder;
};

// Shared by the encoder and the decoder: the block parameters must add up to one block of the field.
void CheckBlockParameters(int fieldSize, int messageSymbols, int paritySymbols);
// Every symbol of a block must be a field element and the block must have the block size.
void CheckBlock(std::span<const int> block, int blockSize, int fieldSize);

}  // namespace zanvel
