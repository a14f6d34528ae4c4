/*
 * Compares the table-based field arithmetic with a slow bitwise multiplication over all pairs of
 * elements, then checks the polynomial helpers on small examples.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/GaloisField.h"

using zanvel::GaloisField;

namespace {
// Carry-less product reduced by the field polynomial, bit by bit: an independent reference.
int SlowMultiply(int a, int b) {
    int product = 0;
    for (; b != 0; b >>= 1) {
        if (b & 1) product ^= a;
        a <<= 1;
        // A set bit 8 means the value has left the field; the XOR clears it and brings the value
        // back below 256.
        if (a & 0x100) a ^= 0x11D;
    }
    return product;
}
}  // namespace

TEST(GaloisField, TablesMatchTheFieldOfPolynomial0x11D) {
    // 285 is 0x11D in decimal.
    GaloisField field(256, 285);
    EXPECT_EQ(field.Element(0), 0);
    EXPECT_EQ(field.Element(1), 1);
    EXPECT_EQ(field.Element(2), 2);
    // Index 0 is the zero element, so index i holds 2 to the power i-1. Index 9 is 2^8 = 256,
    // reduced to 256 ^ 285 = 29.
    EXPECT_EQ(field.Element(9), 29);
    EXPECT_EQ(field.Logarithm(1), 0);
    EXPECT_EQ(field.Logarithm(0), -1);
    EXPECT_EQ(field.Inverse(0), 0);
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) ASSERT_EQ(field.Multiply(a, b), SlowMultiply(a, b)) << a << " * " << b;
        if (a != 0) {
            EXPECT_EQ(field.Multiply(a, field.Inverse(a)), 1) << a;
            EXPECT_EQ(field.Divide(field.Multiply(a, 77), 77), a) << a;
        }
        // Division by zero gives 0 and does not fail.
        EXPECT_EQ(field.Divide(a, 0), 0);
    }
}

TEST(GaloisField, PolynomialsEvaluateMultiplyAndPrint) {
    GaloisField field(256, 285);
    const std::vector<int> poly = {1, 2, 3};
    for (int x : {1, 2, 29, 255}) {
        // Coefficients stand lowest power first, and addition in this field is XOR: 1 + 2x + 3x^2.
        const int expected = 1 ^ SlowMultiply(2, x) ^ SlowMultiply(3, SlowMultiply(x, x));
        EXPECT_EQ(field.EvaluatePoly(poly, x), expected) << x;
    }
    // (x + 1)(x + 2) = x^2 + 3x + 2
    EXPECT_EQ(field.PolyMultiply(std::vector<int>{1, 1}, std::vector<int>{2, 1}), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(GaloisField::PolyToString(poly), "3x^2 + 2x + 1");
    EXPECT_EQ(GaloisField::PolyToString(std::vector<int>{0, 5}), "5x + 0");
}
