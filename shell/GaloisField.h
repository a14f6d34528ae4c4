#pragma once
// Arithmetic in GF(fieldSize) built from a field generator polynomial, with alpha = 2. Products
// are one lookup in a full product table; division is a lookup of the inverse plus one product.
#include <span>
#include <string>
#include <vector>

namespace zanvel {

class GaloisField {
public:
    GaloisField(int fieldSize, int fieldGenPoly);

    int Multiply(int a, int b) const { return multTable[static_cast<std::size_t>(a * fieldSize + b)]; }
    // Dividing by 0 yields 0.
    int Divide(int a, int b) const { return Multiply(a, inverses[static_cast<std::size_t>(b)]); }

    // Value of the polynomial (entry i = coefficient of x^i) at x.
    int EvaluatePoly(std::span<const int> poly, int x) const;
    std::vector<int> PolyMultiply(std::span<const int> a, std::span<const int> b) const;
    // Highest power first, zero coefficients included: {1, 2, 3} is "3x^2 + 2x + 1".
    static std::string PolyToString(std::span<const int> poly);

    int FieldSize() const { return fieldSize; }
    // alpha^(k - 1) for k >= 1; entry 0 holds 0.
    int Element(int k) const { return fieldElements[static_cast<std::size_t>(k)]; }
    // Entry for 0 is -1.
    int Logarithm(int value) const { return logarithms[static_cast<std::size_t>(value)]; }
    // Entry for 0 is 0.
    int Inverse(int value) const { return inverses[static_cast<std::size_t>(value)]; }

private:
    void BuildElements();
    void BuildLogarithms();
    void BuildMultTable();
    void BuildInverses();
    int InternalMultiply(int a, int b) const;
    int InternalDivide(int a, int b) const;

    int fieldSize;
    int fieldGenPoly;
    std::vector<int> fieldElements;
    std::vector<int> logarithms;
    std::vector<int> inverses;
    std::vector<int> multTable;  // [a * fieldSize + b]
};

}  // namespace zanvel
