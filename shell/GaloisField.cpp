/*
 * Builds the field's tables once in the constructor, after which arithmetic is mostly table
 * lookups. Powers of 2 come first, logarithms invert them, and products and inverses are derived
 * from both, so the build order matters. Addition is XOR. The size must be a power of two and the
 * polynomial must make 2 run through all nonzero elements, or logarithms overwrite each other.
 */
#include "shell/GaloisField.h"

#include <stdexcept>

namespace zanvel {

GaloisField::GaloisField(int size, int genPoly)
    : fieldSize(size),
      fieldGenPoly(genPoly),
      fieldElements(static_cast<std::size_t>(size)),
      logarithms(static_cast<std::size_t>(size)),
      inverses(static_cast<std::size_t>(size)),
      multTable(static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {
    if (size < 2) throw std::out_of_range("A Galois field needs at least two elements");
    BuildElements();
    BuildLogarithms();
    BuildMultTable();
    BuildInverses();
}

void GaloisField::BuildElements() {
    fieldElements[0] = 0;
    fieldElements[1] = 1;
    int value = 1;
    for (int k = 2; k < fieldSize; ++k) {
        value <<= 1;
        // Reduces a value that has outgrown the field. With size 16 and polynomial 19, 8 doubles
        // to 16, and 16 ^ 19 gives 3 as entry 5.
        if (value >= fieldSize) value ^= fieldGenPoly;
        fieldElements[static_cast<std::size_t>(k)] = value;
    }
}

void GaloisField::BuildLogarithms() {
    // Entry k holds power k - 1; entry 0 therefore gives 0 the marker -1.
    for (int k = 0; k < fieldSize; ++k) logarithms[static_cast<std::size_t>(Element(k))] = k - 1;
}

void GaloisField::BuildMultTable() {
    for (int a = 0; a < fieldSize; ++a)
        for (int b = 0; b < fieldSize; ++b)
            multTable[static_cast<std::size_t>(a * fieldSize + b)] = InternalMultiply(a, b);
}

void GaloisField::BuildInverses() {
    inverses[0] = 0;
    for (int k = 1; k < fieldSize; ++k) {
        const int element = Element(k);
        inverses[static_cast<std::size_t>(element)] = InternalDivide(1, element);
    }
}

int GaloisField::InternalMultiply(int a, int b) const {
    if (a == 0 || b == 0) return 0;
    // Exponents add modulo fieldSize - 1, and the + 1 turns an exponent into an entry index. In
    // the field above, 8 * 2 has exponents 3 + 1 = 4, so entry 5, which is 3.
    return Element((Logarithm(a) + Logarithm(b)) % (fieldSize - 1) + 1);
}

int GaloisField::InternalDivide(int a, int b) const {
    if (a == 0) return 0;
    // Adding fieldSize - 1 keeps the difference from going negative: 1 / 2 gives 0 + 15 - 1 = 14,
    // entry 15. The divisor must not be 0, whose logarithm is only a marker.
    return Element((Logarithm(a) + fieldSize - 1 - Logarithm(b)) % (fieldSize - 1) + 1);
}

int GaloisField::EvaluatePoly(std::span<const int> poly, int x) const {
    if (poly.empty()) return 0;
    int result = poly[0];
    // Zero has no usable logarithm, and at 0 just the constant term remains.
    if (x == 0) return result;
    const int logX = Logarithm(x);
    for (std::size_t i = 1; i < poly.size(); ++i) {
        const int coefficient = poly[i];
        if (coefficient == 0) continue;
        // Widened because the index times the logarithm can exceed int for long polynomials.
        const long long exponent = static_cast<long long>(i) * logX + Logarithm(coefficient);
        result ^= Element(static_cast<int>(exponent % (fieldSize - 1)) + 1);
    }
    return result;
}

std::vector<int> GaloisField::PolyMultiply(std::span<const int> a, std::span<const int> b) const {
    if (a.empty() || b.empty()) return {};
    std::vector<int> product(a.size() + b.size() - 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) product[i + j] ^= InternalMultiply(a[i], b[j]);
    return product;
}

std::string GaloisField::PolyToString(std::span<const int> poly) {
    std::string text;
    // Tests before decrementing, so the unsigned index reaches 0 and stops without wrapping.
    for (std::size_t i = poly.size(); i-- > 0;) {
        text += std::to_string(poly[i]);
        if (i >= 2) text += "x^" + std::to_string(i) + " + ";
        else if (i == 1) text += "x + ";
    }
    return text;
}

}  // namespace zanvel
