/*
 * Repairs one block in place with syndrome decoding. Decode derives the syndromes, then the error
 * locator, its derivative and the error evaluator, searches the block positions for the locator's
 * zeros and corrects the symbols found there. The steps pass results through the shared work
 * arrays, so their order matters and one decoder cannot serve two threads at once.
 */
#include "shell/RsDecoder.h"

#include <algorithm>

#include "shell/RsEncoder.h"

namespace zanvel {

// The comma expression checks the parameters before the field is built and before the arrays,
// declared after it, take their sizes from them.
RsDecoder::RsDecoder(int size, int message, int parity, int genPoly)
    : fieldSize(size),
      messageSymbols(message),
      paritySymbols(parity),
      blockSize(size - 1),
      field((CheckBlockParameters(size, message, parity), size), genPoly),
      syndromes(static_cast<std::size_t>(parity)),
      lambda(static_cast<std::size_t>(parity + 1)),
      corrPoly(lambda.size()),
      lambdaStar(lambda.size()),
      lambdaPrime(static_cast<std::size_t>(parity)),
      omega(lambdaPrime.size()),
      errorIndexes(static_cast<std::size_t>(blockSize)),
      chienCache(static_cast<std::size_t>(blockSize)),
      received(static_cast<std::size_t>(blockSize)) {
    // Element(i + 1) is alpha^i, so entry i holds the inverse that belongs to block position i.
    for (int i = 0; i < blockSize; ++i) chienCache[static_cast<std::size_t>(i)] = field.Inverse(field.Element(i + 1));
}

bool RsDecoder::Decode(std::span<int> block) {
    CheckBlock(block, blockSize, fieldSize);
    CalcSyndromes(block);
    // An undamaged block needs no special case: its locator stays 1 with length 0, the search
    // finds no zeros and nothing is changed.
    if (!CalcErrorLocator()) return false;
    CalcLocatorDerivative();
    CalcErrorEvaluator();
    // A locator whose zeros among the block positions are fewer than its degree names errors that
    // lie outside the block: the damage is beyond repair.
    if (ChienSearch() != locatorLength) return false;

    std::copy(block.begin(), block.end(), received.begin());
    RepairErrors(block);
    // The repaired block must be a codeword; if any syndrome is still nonzero, the received
    // symbols are put back.
    CalcSyndromes(block);
    if (SyndromesAreZero()) return true;
    std::copy(received.begin(), received.end(), block.begin());
    return false;
}

void RsDecoder::CalcSyndromes(std::span<const int> block) {
    for (std::size_t i = 0; i < syndromes.size(); ++i) {
        const int root = field.Element(static_cast<int>(i) + 1);
        int acc = 0;
        // Horner's scheme from the highest position down; block[0] is the constant term and is
        // added without a multiplication. Three symbols give ((b2 * root) ^ b1) * root ^ b0.
        for (std::size_t j = block.size() - 1; j >= 1; --j) acc = field.Multiply(acc ^ block[j], root);
        syndromes[i] = acc ^ block[0];
    }
}

bool RsDecoder::SyndromesAreZero() const {
    return std::all_of(syndromes.begin(), syndromes.end(), [](int s) { return s == 0; });
}

// Berlekamp-Massey. The locator's length never shrinks, so once it exceeds what the parity can
// correct the block is known to be beyond repair.
bool RsDecoder::CalcErrorLocator() {
    std::fill(lambda.begin(), lambda.end(), 0);
    std::fill(corrPoly.begin(), corrPoly.end(), 0);
    lambda[0] = 1;
    corrPoly[1] = 1;
    int length = 0;
    for (int k = 1; k <= paritySymbols; ++k) {
        // Delta is the gap between syndrome k - 1 and what the current locator predicts. The
        // length is below k here, so the index k - 1 - j never goes negative.
        int delta = syndromes[static_cast<std::size_t>(k - 1)];
        for (int j = 1; j <= length; ++j)
            delta ^= field.Multiply(lambda[static_cast<std::size_t>(j)], syndromes[static_cast<std::size_t>(k - 1 - j)]);

        if (delta != 0) {
            // The new locator goes to lambdaStar because corrPoly may still need the old one
            // below.
            for (std::size_t i = 0; i < lambda.size(); ++i)
                lambdaStar[i] = lambda[i] ^ field.Multiply(delta, corrPoly[i]);
            // With nonzero deltas, k = 1 raises the length from 0 to 1, while k = 2 keeps it at 1
            // since 2 > 2 fails. With 16 parity symbols, a length of 9 gives up.
            if (k > 2 * length) {
                length = k - length;
                if (length > paritySymbols / 2) return false;
                const int inverseDelta = field.Inverse(delta);
                for (std::size_t i = 0; i < lambda.size(); ++i) corrPoly[i] = field.Multiply(lambda[i], inverseDelta);
            }
        }
        // Multiplies corrPoly by x. Its constant term thus stays 0, which keeps lambda[0] at 1.
        std::copy_backward(corrPoly.begin(), corrPoly.end() - 1, corrPoly.end());
        corrPoly[0] = 0;
        if (delta != 0) lambda.swap(lambdaStar);
    }
    locatorLength = length;
    return true;
}

void RsDecoder::CalcLocatorDerivative() {
    // In characteristic 2 the even powers vanish on differentiation: 1 + ax + bx^2 + cx^3 becomes
    // a + cx^2.
    for (std::size_t i = 0; i < lambdaPrime.size(); ++i)
        lambdaPrime[i] = i % 2 == 0 ? lambda[i + 1] : 0;
}

void RsDecoder::CalcErrorEvaluator() {
    for (std::size_t i = 0; i < omega.size(); ++i) {
        // The product of syndromes and locator, cut to paritySymbols terms; lambda[0] is 1, so its
        // term is the syndrome itself.
        int value = syndromes[i];
        for (std::size_t j = 1; j <= i; ++j) value ^= field.Multiply(syndromes[i - j], lambda[j]);
        omega[i] = value;
    }
}

// Evaluates the locator at alpha^-i for every block position i; returns how many are zeros.
int RsDecoder::ChienSearch() {
    int zeros = 0;
    for (std::size_t i = 0; i < errorIndexes.size(); ++i) {
        // Keeps the locator's value for each position; RepairErrors takes a zero as the mark of a
        // damaged symbol.
        errorIndexes[i] = field.EvaluatePoly(lambda, chienCache[i]);
        if (errorIndexes[i] == 0) ++zeros;
    }
    return zeros;
}

// Forney: the error value at position i is X * omega(X^-1) / lambda'(X^-1) with X = alpha^i.
void RsDecoder::RepairErrors(std::span<int> block) {
    for (std::size_t i = 0; i < errorIndexes.size(); ++i) {
        if (errorIndexes[i] != 0) continue;
        const int x = field.Element(static_cast<int>(i) + 1);
        const int xInverse = field.Inverse(x);
        const int numerator = field.Multiply(field.EvaluatePoly(omega, xInverse), x);
        // The divisor is nonzero because Decode has checked that the locator has as many distinct
        // zeros as its length, so each is simple. For a single error e at X, omega is e and
        // lambda' is X, giving e * X / X = e.
        block[i] ^= field.Divide(numerator, field.EvaluatePoly(lambdaPrime, xInverse));
    }
}

}  // namespace zanvel
