#include "EqOperator.h"

#include "EqEngine.h"
#include "EqMpfr.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Factorials up to this argument are computed exactly; beyond it through Γ(x + 1).
constexpr unsigned long kMaxExactFactorial = 10000;
// Root indices up to this value use mpfr_root; others go through a power.
constexpr unsigned long kMaxRootIndex = 1000;
constexpr long kCancellationDigits = 75; // see SumWithoutResidue
// Decimal exponents at which trigonometric results snap to infinity or zero.
constexpr long kSnapExponent = 75;

constexpr EqOperator Binary(const char* name, int precedence, int assoc, EqBinaryFn fn) {
    return {name, precedence, assoc, EqKindOperator, 0, fn, nullptr};
}

constexpr EqOperator Function(const char* name, int precedence, EqUnaryFn fn) {
    return {name, precedence, EqAssocRight, EqKindFunction, 1, nullptr, fn};
}

constexpr EqOperator Parenthesis(const char* name) {
    return {name, 0, EqAssocNone, EqKindParenthesis, 0, nullptr, nullptr};
}

// 0 ≤ index ≤ 1000 and an integer: mpfr_root applies.
bool IsSmallRootIndex(mpfr_srcptr index) {
    return mpfr_integer_p(index) != 0 && mpfr_fits_ulong_p(index, MPFR_RNDN) != 0 &&
           mpfr_cmp_ui(index, kMaxRootIndex) <= 0;
}

bool IsExactFactorialArgument(mpfr_srcptr x) {
    return mpfr_integer_p(x) != 0 && mpfr_fits_ulong_p(x, MPFR_RNDN) != 0 &&
           mpfr_cmp_ui(x, kMaxExactFactorial) <= 0;
}

// True when |left ± right| is at least half the larger magnitude, so nothing cancels:
// the signs add up, or the binary exponents lie two or more apart.
bool CannotCancel(bool subtracts, mpfr_srcptr left, mpfr_srcptr right) {
    if (mpfr_regular_p(left) == 0 || mpfr_regular_p(right) == 0) {
        return false;
    }
    const bool sameSigns = mpfr_signbit(left) == mpfr_signbit(right);
    return sameSigns != subtracts || std::labs(mpfr_get_exp(left) - mpfr_get_exp(right)) >= 2;
}

// A binary exponent no more than this below the operands' smaller one keeps the decimal
// exponent within 75 of theirs: 2^(e-1) <= |x| < 2^e puts the decimal exponent between
// (e-1)·log10(2) and e·log10(2) + 2 (a rounding carry adds at most one), and 201 bits are
// 60.6 digits, well inside 75 - 2.
constexpr mpfr_exp_t kShallowCancellationBits = 200;

// A sum or difference that cancels more than 75 decimal places below the smaller operand
// is binary rounding residue, not a result: it becomes +0. Only operands of nearly equal
// size can cancel at all, and only those pay for the decimal exponents. The operands'
// exponents are taken first because the result may alias the left operand.
int SumWithoutResidue(bool subtracts, mpfr_ptr result, mpfr_srcptr left, mpfr_srcptr right,
                      mpfr_rnd_t rnd) {
    const EqBinaryFn fn = subtracts ? mpfr_sub : mpfr_add;
    if (CannotCancel(subtracts, left, right)) {
        return fn(result, left, right, rnd);
    }
    const long leftExponent = DecimalExponent(left);
    const long rightExponent = DecimalExponent(right);
    const bool operandsRegular = mpfr_regular_p(left) != 0 && mpfr_regular_p(right) != 0;
    const mpfr_exp_t smallerBinary =
        operandsRegular ? std::min(mpfr_get_exp(left), mpfr_get_exp(right)) : 0;
    const int ternary = fn(result, left, right, rnd);
    const bool shallow = operandsRegular && mpfr_regular_p(result) != 0 &&
                         mpfr_get_exp(result) >= smallerBinary - kShallowCancellationBits;
    if (!shallow && mpfr_nan_p(result) == 0 && mpfr_inf_p(result) == 0 &&
        DecimalExponent(result) < std::min(leftExponent, rightExponent) - kCancellationDigits) {
        mpfr_set_zero(result, 1);
    }
    return ternary;
}

// Beyond 2^262144 radians one unit in the last place of a 256-bit argument spans countless
// full turns, so its sine says nothing; reducing such an argument exactly takes MPFR seconds
// to minutes and would freeze the calculator. Those arguments give NaN instead.
constexpr mpfr_exp_t kLargestTrigExponent = 262144;

int SnappedTrig(EqUnaryFn fn, mpfr_ptr result, mpfr_srcptr radians, mpfr_rnd_t rnd) {
    if (mpfr_regular_p(radians) != 0 && mpfr_get_exp(radians) > kLargestTrigExponent) {
        mpfr_set_nan(result);
        return 0;
    }
    const int ternary = fn(result, radians, rnd);
    SnapToLimits(result);
    return ternary;
}

int DegreeTrig(EqUnaryFn fn, mpfr_ptr result, mpfr_srcptr degrees, mpfr_rnd_t rnd) {
    mpfr_mul(result, degrees, RadiansPerDegree(), MPFR_RNDN);
    return SnappedTrig(fn, result, result, rnd);
}

int InverseTrigDegrees(EqUnaryFn fn, mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd) {
    fn(result, argument, MPFR_RNDN);
    return mpfr_mul(result, result, DegreesPerRadian(), rnd);
}

} // namespace

const EqOperator EqOperatorTable[EqOperatorCount] = {
    {"_", 10, EqAssocRight, EqKindOperator, 1, nullptr, mpfr_neg},
    Binary("root", 10, EqAssocRight, OpRoot),
    Binary("xrty", 10, EqAssocRight, OpRoot),
    Binary("EE", 10, EqAssocRight, OpTimesTenPow),
    Binary("ee", 10, EqAssocRight, OpTimesTenPow),
    Binary("^", 9, EqAssocRight, mpfr_pow),
    Binary("*", 8, EqAssocLeft, mpfr_mul),
    Binary("\u00d7", 8, EqAssocLeft, mpfr_mul),
    Binary("/", 8, EqAssocLeft, mpfr_div),
    Binary("\u00f7", 8, EqAssocLeft, mpfr_div),
    Binary("mod", 8, EqAssocLeft, mpfr_fmod),
    Binary("+", 5, EqAssocLeft, OpAdd),
    Binary("-", 5, EqAssocLeft, OpSubtract),
    Binary("\u2212", 5, EqAssocLeft, OpSubtract),
    Parenthesis("("),
    Parenthesis(")"),
    Parenthesis(","),
    Function("asind", 10, OpAsinDeg),
    Function("acosd", 10, OpAcosDeg),
    Function("atand", 10, OpAtanDeg),
    Function("asinh", 10, mpfr_asinh),
    Function("acosh", 10, mpfr_acosh),
    Function("atanh", 10, mpfr_atanh),
    Function("asin", 10, mpfr_asin),
    Function("acos", 10, mpfr_acos),
    Function("atan", 10, mpfr_atan),
    Function("sind", 10, OpSinDeg),
    Function("cosd", 10, OpCosDeg),
    Function("tand", 10, OpTanDeg),
    Function("sinh", 10, mpfr_sinh),
    Function("cosh", 10, mpfr_cosh),
    Function("tanh", 10, mpfr_tanh),
    Function("sin", 10, OpSin),
    Function("cos", 10, OpCos),
    Function("tan", 10, OpTan),
    Function("sqrt", 10, mpfr_sqrt),
    Function("\u221a", 10, mpfr_sqrt),
    Function("sqr", 10, mpfr_sqr),
    Function("x!", 10, OpFactorial),
    Binary("x", 8, EqAssocLeft, mpfr_mul),
    Function("log\u2082", 10, mpfr_log2),
    Function("log2", 10, mpfr_log2),
    Function("log", 10, mpfr_log10),
    Function("ln", 10, mpfr_log),
    Function("1/", 10, OpReciprocal),
    Function("e^", 9, OpExp),
    Function("cube", 9, OpCube),
    Function("2^", 9, mpfr_exp2),
    Function("10^", 9, mpfr_exp10),
};

const EqOperator* FindOperator(const char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    static const std::array<std::size_t, EqOperatorCount> nameLengths = [] {
        std::array<std::size_t, EqOperatorCount> lengths{};
        for (std::size_t i = 0; i < EqOperatorCount; ++i) {
            lengths[i] = std::strlen(EqOperatorTable[i].name);
        }
        return lengths;
    }();
    for (std::size_t i = 0; i < EqOperatorCount; ++i) {
        const char* name = EqOperatorTable[i].name;
        // Names are never empty, so a differing first byte rules a row out at once.
        if (name[0] == text[0] && std::strncmp(text, name, nameLengths[i]) == 0) {
            return &EqOperatorTable[i];
        }
    }
    return nullptr;
}

const EqOperator* DegreeForm(const EqOperator* row) {
    static const std::array<std::pair<const EqOperator*, const EqOperator*>, 6> forms = [] {
        std::array<std::pair<const EqOperator*, const EqOperator*>, 6> pairs{};
        const char* const radian[] = {"sin", "cos", "tan", "asin", "acos", "atan"};
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const std::string name = radian[i];
            pairs[i] = {FindOperator(name.c_str()), FindOperator((name + "d").c_str())};
        }
        return pairs;
    }();
    for (const auto& [radian, degree] : forms) {
        if (row == radian) {
            return degree;
        }
    }
    return row;
}

void SnapToLimits(mpfr_ptr value) {
    const long exponent = DecimalExponent(value);
    if (exponent >= kSnapExponent) {
        mpfr_set_inf(value, mpfr_signbit(value) != 0 ? -1 : 1);
    } else if (exponent <= -kSnapExponent) {
        mpfr_set_zero(value, 1);
    }
}

int OpRoot(mpfr_ptr result, mpfr_srcptr left, mpfr_srcptr right, mpfr_rnd_t rnd) {
    if (IsSmallRootIndex(left)) {
        // The index is read before the result is written: the result may alias it.
        const unsigned long index = mpfr_get_ui(left, MPFR_RNDN);
        // mpfr_root, not mpfr_rootn_ui: an even root of -0 stays -0.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        return mpfr_root(result, right, index, rnd);
#pragma GCC diagnostic pop
    }
    MpfrValue reciprocal = NewMpfrValue();
    mpfr_pow_si(reciprocal.get(), left, -1, MPFR_RNDN);
    return mpfr_pow(result, right, reciprocal.get(), rnd);
}

int OpTimesTenPow(mpfr_ptr result, mpfr_srcptr left, mpfr_srcptr right, mpfr_rnd_t rnd) {
    MpfrValue power = NewMpfrValue();
    mpfr_exp10(power.get(), right, MPFR_RNDN);
    return mpfr_mul(result, power.get(), left, rnd);
}

int OpAdd(mpfr_ptr result, mpfr_srcptr left, mpfr_srcptr right, mpfr_rnd_t rnd) {
    return SumWithoutResidue(false, result, left, right, rnd);
}

int OpSubtract(mpfr_ptr result, mpfr_srcptr left, mpfr_srcptr right, mpfr_rnd_t rnd) {
    return SumWithoutResidue(true, result, left, right, rnd);
}

int OpAsinDeg(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd) {
    return InverseTrigDegrees(mpfr_asin, result, argument, rnd);
}

int OpAcosDeg(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd) {
    return InverseTrigDegrees(mpfr_acos, result, argument, rnd);
}

int OpAtanDeg(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd) {
    return InverseTrigDegrees(mpfr_atan, result, argument, rnd);
}

int OpSinDeg(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd) {
    return DegreeTrig(mpfr_sin, result, argument, rnd);
}

int OpCosDeg(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd) {
    return DegreeTrig(mpfr_cos, result, argument, rnd);
}

int OpTanDeg(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd) {
    return DegreeTrig(mpfr_tan, result, argument, rnd);
}

int OpSin(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd) {
    return SnappedTrig(mpfr_sin, result, argument, rnd);
}

int OpCos(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd) {
    return SnappedTrig(mpfr_cos, result, argument, rnd);
}

int OpTan(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd) {
    return SnappedTrig(mpfr_tan, result, argument, rnd);
}

int OpFactorial(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd) {
    if (IsExactFactorialArgument(argument)) {
        return mpfr_fac_ui(result, mpfr_get_ui(argument, MPFR_RNDN), rnd);
    }
    mpfr_add_si(result, argument, 1, MPFR_RNDN);
    return mpfr_gamma(result, result, rnd);
}

int OpReciprocal(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd) {
    return mpfr_pow_si(result, argument, -1, rnd);
}

int OpExp(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd) {
    return mpfr_pow(result, EulerNumber(), argument, rnd);
}

int OpCube(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd) {
    return mpfr_pow_si(result, argument, 3, rnd);
}
