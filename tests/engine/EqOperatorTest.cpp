/*
 * Tests the operator table and the arithmetic functions behind its rows. The table tests cover
 * name lookup, row shape, precedence and associativity. Apply runs a row in place on parsed
 * operands, as the evaluator does, and compares the 20-digit formatted text. The rules tests call
 * OpAdd, OpSubtract, SnapToLimits and the trigonometric and factorial functions directly to check
 * cancellation residues, limits and the switch from exact factorials to gamma.
 */
#include "EqOperator.h"
#include "EqDigit.h"
#include "EqEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Turns a row pointer into its index by pointer difference from the start of EqOperatorTable. It
// is only meaningful for pointers into that array.
std::size_t RowOf(const EqOperator* row) {
    return static_cast<std::size_t>(row - EqOperatorTable);
}

// A parenthesis row has no function. Otherwise a row marked unary must have unFn and any other row
// must have binFn, since Apply calls whichever one the row's kind selects.
TEST(EqOperatorTableTest, EveryNameFindsItsOwnRow) {
    for (std::size_t i = 0; i < EqOperatorCount; ++i) {
        const EqOperator& row = EqOperatorTable[i];
        // Looking up a row's own name must return that row. An earlier row whose name is a prefix
        // of a later one would capture it and fail here.
        EXPECT_EQ(FindOperator(row.name), &row) << row.name;
        if (row.kind == EqKindParenthesis) {
            EXPECT_EQ(row.binFn, nullptr);
            EXPECT_EQ(row.unFn, nullptr);
        } else if (row.unary != 0) {
            EXPECT_NE(row.unFn, nullptr) << row.name;
        } else {
            EXPECT_NE(row.binFn, nullptr) << row.name;
        }
    }
}

// FindOperator matches names at the start of the text and returns the first row that fits. Longer
// names such as "asinh", "log2" and "x!" must therefore sit before "asin", "log" and "x", and the
// expected indices pin that order.
TEST(EqOperatorTableTest, FindOperatorTakesTheFirstPrefixMatch) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"asinh(2)", 20}, {"asin(2)", 23},   {"log2(8)", 41}, {"log(8)", 42},
        {"sqrt(4)", 35},  {"x!5", 38},       {"x5", 39},      {"sinh(1)", 29},
        {"sin(1)", 32},   {"log\u2082", 40}, {"\u2212", 13},  {"ee3", 4},
    };
    for (const auto& [text, row] : cases) {
        const EqOperator* found = FindOperator(text);
        ASSERT_NE(found, nullptr) << text;
        EXPECT_EQ(RowOf(found), row) << text;
    }
    // "pi" is a constant, not an operator, so it has no row.
    EXPECT_EQ(FindOperator("pi"), nullptr);
    EXPECT_EQ(FindOperator(""), nullptr);
    EXPECT_EQ(FindOperator(nullptr), nullptr);
    EXPECT_EQ(FindOperator("\xe2"), nullptr); // a cut multi-byte name
}

// Higher precedence binds tighter: negation and EE rank above power, power above multiplication,
// and multiplication above addition. Power is right-associative and multiplication left; "mod" and
// "x" share multiplication's level.
TEST(EqOperatorTableTest, PrecedenceAndAssociativityOrderTheOperators) {
    const EqOperator* minus = FindOperator("_");
    const EqOperator* ee = FindOperator("EE");
    const EqOperator* power = FindOperator("^");
    const EqOperator* times = FindOperator("*");
    const EqOperator* plus = FindOperator("+");
    EXPECT_GT(minus->precedence, power->precedence);
    EXPECT_GT(ee->precedence, power->precedence);
    EXPECT_GT(power->precedence, times->precedence);
    EXPECT_GT(times->precedence, plus->precedence);
    EXPECT_EQ(power->assoc, EqAssocRight);
    EXPECT_EQ(times->assoc, EqAssocLeft);
    EXPECT_EQ(FindOperator("mod")->precedence, times->precedence);
    EXPECT_EQ(FindOperator("x")->precedence, times->precedence);
}

// Parses base-10 text into a value from NewMpfrValue. MPFR's "@NaN@" and "@Inf@" forms are
// accepted, which the limits test relies on.
MpfrValue Number(const char* text) {
    MpfrValue value = NewMpfrValue();
    mpfr_set_str(value.get(), text, 10, MPFR_RNDN);
    return value;
}

// Applies a row the way the evaluator does: in place, the left operand as result.
std::string Apply(const char* name, const char* left, const char* right) {
    const EqOperator* row = FindOperator(name);
    // A lookup that lands on a different row returns a marker text instead of applying it, so a
    // misspelt name fails its case visibly rather than running another operator.
    if (row == nullptr || std::strcmp(row->name, name) != 0) {
        return "no row " + std::string(name);
    }
    MpfrValue result = Number(left);
    if (right == nullptr) {
        // The result is both source and destination, as in the evaluator.
        row->unFn(result.get(), result.get(), MPFR_RNDN);
    } else {
        MpfrValue operand = Number(right);
        row->binFn(result.get(), result.get(), operand.get(), MPFR_RNDN);
    }
    return EqDigit::FormatNumberString(result.get(), 20);
}

struct ArithmeticCase {
    const char* name;
    const char* left;  // the argument of a one-operand row
    const char* right; // null for a one-operand row
    const char* shown;
};

class ArithmeticTest : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(ArithmeticTest, GivesTheDisplayedResult) {
    const ArithmeticCase& c = GetParam();
    EXPECT_EQ(Apply(c.name, c.left, c.right), c.shown)
        << c.left << ' ' << c.name << ' ' << (c.right != nullptr ? c.right : "");
}

// The text the formatter writes for NaN, shared by the cases below.
const char* const NaN = "Not A Number";

// The left operand of root is the degree and the right the radicand: the cube root of 8 is 2, and
// 2.5 of 32 is 4. An odd degree accepts a negative radicand (-8 gives -2). An even or fractional
// degree with a negative radicand gives NaN, as does degree 0. Degree -2 of 4 gives 0.5.
INSTANTIATE_TEST_SUITE_P(
    Roots, ArithmeticTest,
    ::testing::Values(
        ArithmeticCase{"root", "3", "8", "2"}, ArithmeticCase{"xrty", "3", "-8", "-2"},
        ArithmeticCase{"root", "2", "-4", NaN}, ArithmeticCase{"root", "0", "5", NaN},
        ArithmeticCase{"root", "1", "7", "7"}, ArithmeticCase{"root", "2.5", "32", "4"},
        ArithmeticCase{"root", "1000", "1e3000", "1,000"},
        ArithmeticCase{"root", "1001", "2", "1.0006926945279552861"},
        ArithmeticCase{"root", "-2", "4", "0.5"}, ArithmeticCase{"root", "3.5", "-8", NaN}));

// EE scales the left operand by ten to the right (2 EE 3 is 2,000). mod keeps the dividend's sign
// (-5 mod 3 is -2) and gives NaN for a zero divisor. Division of 1 by 0 shows Infinity. 1e30 + 1
// shows as 1e30 at 20 digits.
INSTANTIATE_TEST_SUITE_P(Binary, ArithmeticTest,
                         ::testing::Values(ArithmeticCase{"EE", "2", "3", "2,000"},
                                           ArithmeticCase{"EE", "1.5", "-2", "0.015"},
                                           ArithmeticCase{"mod", "5", "3", "2"},
                                           ArithmeticCase{"mod", "-5", "3", "-2"},
                                           ArithmeticCase{"mod", "5", "0", NaN},
                                           ArithmeticCase{"^", "2", "10", "1,024"},
                                           ArithmeticCase{"\u00f7", "1", "0", "Infinity"},
                                           ArithmeticCase{"\u2212", "1", "3", "-2"},
                                           ArithmeticCase{"+", "1e30", "1", "1e30"}));

// Factorial extends past the integers through gamma, so 0.5! is Γ(1.5) ≈ 0.8862. -1 gives
// Infinity, while -2 and -3 give NaN.
INSTANTIATE_TEST_SUITE_P(
    Factorial, ArithmeticTest,
    ::testing::Values(ArithmeticCase{"x!", "0", nullptr, "1"},
                      ArithmeticCase{"x!", "5", nullptr, "120"},
                      ArithmeticCase{"x!", "20", nullptr, "2,432,902,008,176,640,000"},
                      ArithmeticCase{"x!", "0.5", nullptr, "0.88622692545275801365"},
                      ArithmeticCase{"x!", "-1", nullptr, "Infinity"},
                      ArithmeticCase{"x!", "-2", nullptr, NaN},
                      ArithmeticCase{"x!", "-3", nullptr, NaN}));

// A sine below the small limit shows as 0.0, while 1e-70 is kept. Degree variants land on exact
// values: sind 180 and cosd 90 are 0, tand 45 is 1. Out-of-domain inverses are NaN. sin of 1e78000
// still gives a value, but 1e79000 and the huge degree and negative arguments give NaN.
INSTANTIATE_TEST_SUITE_P(
    Trigonometry, ArithmeticTest,
    ::testing::Values(
        ArithmeticCase{"sin", "0.5e-80", nullptr, "0.0"},
        ArithmeticCase{"sin", "1e-70", nullptr, "1e-70"},
        ArithmeticCase{"sind", "180", nullptr, "0.0"}, ArithmeticCase{"sind", "30", nullptr, "0.5"},
        ArithmeticCase{"cosd", "90", nullptr, "0.0"}, ArithmeticCase{"cosd", "60", nullptr, "0.5"},
        ArithmeticCase{"tand", "45", nullptr, "1"}, ArithmeticCase{"asind", "1", nullptr, "90"},
        ArithmeticCase{"acosd", "0.5", nullptr, "60"}, ArithmeticCase{"atand", "1", nullptr, "45"},
        ArithmeticCase{"asin", "2", nullptr, NaN}, ArithmeticCase{"acosh", "0.5", nullptr, NaN},
        ArithmeticCase{"sinh", "0", nullptr, "0.0"},
        ArithmeticCase{"sin", "1e78000", nullptr, "0.56977982526130863441"},
        ArithmeticCase{"sin", "1e79000", nullptr, NaN},
        ArithmeticCase{"tand", "1e9999999", nullptr, NaN},
        ArithmeticCase{"cos", "-1e9999999", nullptr, NaN}));

// The reciprocal keeps the sign of zero, so 1/ of -0 is -Infinity. sqr of -3 is 9, cube of -2 is
// -8, and ln 1 shows as 0.0, the formatter's text for zero.
INSTANTIATE_TEST_SUITE_P(
    Functions, ArithmeticTest,
    ::testing::Values(
        ArithmeticCase{"1/", "0", nullptr, "Infinity"},
        ArithmeticCase{"1/", "-0", nullptr, "-Infinity"},
        ArithmeticCase{"1/", "4", nullptr, "0.25"},
        ArithmeticCase{"e^", "1", nullptr, "2.7182818284590452354"},
        ArithmeticCase{"cube", "-2", nullptr, "-8"}, ArithmeticCase{"2^", "10", nullptr, "1,024"},
        ArithmeticCase{"10^", "-3", nullptr, "0.001"}, ArithmeticCase{"sqrt", "16", nullptr, "4"},
        ArithmeticCase{"\u221a", "-1", nullptr, NaN}, ArithmeticCase{"sqr", "-3", nullptr, "9"},
        ArithmeticCase{"log\u2082", "8", nullptr, "3"}, ArithmeticCase{"log", "1000", nullptr, "3"},
        ArithmeticCase{"ln", "1", nullptr, "0.0"}, ArithmeticCase{"_", "5", nullptr, "-5"}));

// True only for +0; -0 and nonzero values both give false.
bool IsPositiveZero(mpfr_srcptr value) {
    return mpfr_zero_p(value) != 0 && mpfr_signbit(value) == 0;
}

struct CancellationCase {
    const char* a;
    const char* b;
    const char* c;
    bool bareResidue; // whether plain MPFR arithmetic leaves a residue
};

// OpAdd and OpSubtract clear a cancellation residue to +0. For example, 1.1 + 2.2 - 3.3 is nonzero
// with bare mpfr_add and mpfr_sub but zero through the operators. 0.1 + 0.2 - 0.3 is already zero
// in plain arithmetic.
TEST(ArithmeticRulesTest, SumThatCancelsToBinaryResidueIsZero) {
    const CancellationCase cases[] = {
        {"0.1", "0.2", "0.3", false},
        {"1.1", "2.2", "3.3", true},
        {"0.3", "0.6", "0.9", true},
    };
    for (const CancellationCase& c : cases) {
        MpfrValue sum = Number(c.a);
        OpAdd(sum.get(), sum.get(), Number(c.b).get(), MPFR_RNDN);
        OpSubtract(sum.get(), sum.get(), Number(c.c).get(), MPFR_RNDN);
        EXPECT_TRUE(IsPositiveZero(sum.get())) << c.a << '+' << c.b << '-' << c.c;

        MpfrValue bare = Number(c.a);
        mpfr_add(bare.get(), bare.get(), Number(c.b).get(), MPFR_RNDN);
        mpfr_sub(bare.get(), bare.get(), Number(c.c).get(), MPFR_RNDN);
        // Confirms each case's bareResidue flag, showing which cases really need the clearing.
        EXPECT_EQ(mpfr_zero_p(bare.get()) == 0, c.bareResidue) << c.a << '+' << c.b;
    }
}

// Operands near 1 have decimal exponent 1: (1 + 2^-249) - 1 ≈ 1.1e-75 has exponent -74 and
// is kept; (1 + 2^-250) - 1 ≈ 5.5e-76 has exponent -75, more than 75 below, and is dropped.
TEST(ArithmeticRulesTest, CancellationBoundaryIsSeventyFiveDigitsBelowTheSmallerOperand) {
    // The same boundary is checked twice: through OpSubtract, and through OpAdd with a negative
    // operand.
    for (const auto& [bits, dropped] : {std::pair{249L, false}, std::pair{250L, true}}) {
        MpfrValue left = Number("1");
        // 2^-bits is made by shifting 1 down by bits places, and 1 is then added to it.
        mpfr_mul_2si(left.get(), left.get(), -bits, MPFR_RNDN);
        mpfr_add_ui(left.get(), left.get(), 1, MPFR_RNDN);
        OpSubtract(left.get(), left.get(), Number("1").get(), MPFR_RNDN);
        EXPECT_EQ(mpfr_zero_p(left.get()) != 0, dropped) << bits;

        MpfrValue right = Number("-1");
        MpfrValue sum = Number("1");
        mpfr_mul_2si(sum.get(), sum.get(), -bits, MPFR_RNDN);
        mpfr_add_ui(sum.get(), sum.get(), 1, MPFR_RNDN);
        OpAdd(sum.get(), sum.get(), right.get(), MPFR_RNDN);
        EXPECT_EQ(mpfr_zero_p(sum.get()) != 0, dropped) << bits;
    }
}

// SnapToLimits turns 1e74 into a signed infinity but keeps 9.9e73, and keeps 1e-75 but turns 9e-76
// of either sign into zero. NaN and infinities pass through.
TEST(ArithmeticRulesTest, ResultsAtTheLimitsSnap) {
    const std::pair<const char*, const char*> cases[] = {
        {"1e74", "Infinity"}, {"-1e74", "-Infinity"}, {"9.9e73", "9.9e73"}, {"1e-75", "1e-75"},
        {"9e-76", "0.0"},     {"-9e-76", "0.0"},      {"@NaN@", NaN},       {"-@Inf@", "-Infinity"},
    };
    for (const auto& [text, shown] : cases) {
        MpfrValue value = Number(text);
        SnapToLimits(value.get());
        EXPECT_EQ(EqDigit::FormatNumberString(value.get(), 20), shown) << text;
        // A snapped zero must be +0, so a tiny negative value never shows as a negative zero.
        if (mpfr_zero_p(value.get()) != 0) {
            EXPECT_TRUE(IsPositiveZero(value.get())) << text;
        }
    }
}

// tan at 90 degrees, and at 90 degrees converted to radians, must be an infinity rather than a
// huge finite value. sin of pi must be exactly +0.
TEST(ArithmeticRulesTest, TangentOfARightAngleIsInfinite) {
    MpfrValue degrees = Number("90");
    OpTanDeg(degrees.get(), degrees.get(), MPFR_RNDN);
    EXPECT_TRUE(mpfr_inf_p(degrees.get()));

    MpfrValue radians = CopyMpfrValue(RadiansPerDegree());
    mpfr_mul_ui(radians.get(), radians.get(), 90, MPFR_RNDN);
    OpTan(radians.get(), radians.get(), MPFR_RNDN);
    EXPECT_TRUE(mpfr_inf_p(radians.get()));

    MpfrValue pi = ConstantValue("pi");
    OpSin(pi.get(), pi.get(), MPFR_RNDN);
    EXPECT_TRUE(IsPositiveZero(pi.get()));
}

// Up to 10000 the factorial equals mpfr_fac_ui exactly. At 10001 it equals gamma(10002), since
// gamma(n+1) is n!, computed by the other path.
TEST(ArithmeticRulesTest, LargeFactorialsLeaveTheExactPathAfterTenThousand) {
    MpfrValue exact = Number("10000");
    OpFactorial(exact.get(), exact.get(), MPFR_RNDN);
    MpfrValue expected = NewMpfrValue();
    mpfr_fac_ui(expected.get(), 10000, MPFR_RNDN);
    EXPECT_TRUE(mpfr_equal_p(exact.get(), expected.get()));

    MpfrValue gamma = Number("10001");
    OpFactorial(gamma.get(), gamma.get(), MPFR_RNDN);
    mpfr_set_ui(expected.get(), 10002, MPFR_RNDN);
    mpfr_gamma(expected.get(), expected.get(), MPFR_RNDN);
    EXPECT_TRUE(mpfr_equal_p(gamma.get(), expected.get()));
    // Checks the leading digits of the formatted gamma result.
    EXPECT_EQ(EqDigit::FormatNumberString(gamma.get(), 20).substr(0, 6), "2.8465");
}

} // namespace
