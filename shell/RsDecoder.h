#pragma once
// Reed-Solomon block decoder for the blocks of RsEncoder: corrects up to paritySymbols / 2 damaged
// symbols anywhere in a block and recognises heavier damage instead of returning a wrong block.
#include <span>
#include <stdexcept>
#include <vector>

#include "shell/GaloisField.h"

namespace zanvel {

// A block with more damaged symbols than the code can repair.
class UncorrectableBlockError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RsDecoder {
public:
    RsDecoder(int fieldSize, int messageSymbols, int paritySymbols, int fieldGenPoly);

    int BlockSize() const { return blockSize; }
    int MessageSize() const { return messageSymbols; }

    // Corrects a received block of exactly BlockSize symbols in place; its message is then the
    // entries from BlockSize - MessageSize on. Returns false, leaving the block as received, when the
    // damage is beyond repair.
    bool Decode(std::span<int> block);

private:
    void CalcSyndromes(std::span<const int> block);
    bool CalcErrorLocator();
    void CalcLocatorDerivative();
    void CalcErrorEvaluator();
    int ChienSearch();
    void RepairErrors(std::span<int> block);
    bool SyndromesAreZero() const;

    int fieldSize;
    int messageSymbols;
    int paritySymbols;
    int blockSize;
    GaloisField field;

    // Work arrays, allocated once and reused for every block. The polynomials have room for every
    // degree the 2t steps of the locator search can reach, so nothing is cut off on the way.
    std::vector<int> syndromes;
    std::vector<int> lambda;
    std::vector<int> corrPoly;
    std::vector<int> lambdaStar;
    std::vector<int> lambdaPrime;
    std::vector<int> omega;
    std::vector<int> errorIndexes;
    std::vector<int> chienCache;
    std::vector<int> received;
    int locatorLength = 0;
};

}  // namespace zanvel
