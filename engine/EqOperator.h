#pragma once

#include <mpfr.h>

#include <cstddef>

// Implementations follow MPFR's calling convention and return its ternary value.
using EqBinaryFn = int (*)(mpfr_ptr result, mpfr_srcptr left, mpfr_srcptr right, mpfr_rnd_t rnd);
using EqUnaryFn = int (*)(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd);

// Values of EqOperator::assoc.
inline constexpr int EqAssocNone = 0;
inline constexpr int EqAssocLeft = 1;
inline constexpr int EqAssocRight = 2;

// Values of EqOperator::kind.
inline constexpr int EqKindOperator = 0;
inline constexpr int EqKindFunction = 2;
inline constexpr int EqKindParenthesis = 3; // also the comma

// One row of the operator table. Rows are static and shared; tokens point at them.
struct EqOperator {
    const char* name; // UTF-8 text of the operator, also its key name
    int precedence;   // higher binds tighter; 0 for parentheses and the comma
    int assoc;        // EqAssoc...
    int kind;         // EqKind...
    int unary;        // nonzero: takes one operand
    EqBinaryFn binFn; // two-operand rows
    EqUnaryFn unFn;   // one-operand rows
};

inline constexpr std::size_t EqOperatorCount = 49;
// In lookup order: a name that has another name as a prefix comes before it.
extern const EqOperator EqOperatorTable[EqOperatorCount];

// The first row whose name is a byte prefix of `text`; null for a null text or no match.
[[nodiscard]] const EqOperator* FindOperator(const char* text);

// The degree row ("sind", "asind", ...) of a radian trigonometric row ("sin", "asin", ...);
// any other row, and null, unchanged.
[[nodiscard]] const EqOperator* DegreeForm(const EqOperator* row);

// The decimal exponent E that mpfr_get_str reports in base 10 with the digit count
// MPFR chooses, rounded to nearest (magnitude = 0.d1d2... × 10^E); 0 for zero,
// infinities and NaN.
[[nodiscard]] long DecimalExponent(mpfr_srcptr value);

// Magnitudes from 10^74 up become infinity with the value's sign; below 10^-75, +0.
void SnapToLimits(mpfr_ptr value);

// Two-operand rows. OpRoot: the left-th root of right.
int OpRoot(mpfr_ptr result, mpfr_srcptr left, mpfr_srcptr right, mpfr_rnd_t rnd);
int OpTimesTenPow(mpfr_ptr result, mpfr_srcptr left, mpfr_srcptr right, mpfr_rnd_t rnd);
int OpAdd(mpfr_ptr result, mpfr_srcptr left, mpfr_srcptr right, mpfr_rnd_t rnd);
int OpSubtract(mpfr_ptr result, mpfr_srcptr left, mpfr_srcptr right, mpfr_rnd_t rnd);

// One-operand rows; the evaluator calls them in place (result == argument).
int OpAsinDeg(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd);
int OpAcosDeg(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd);
int OpAtanDeg(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd);
int OpSinDeg(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd);
int OpCosDeg(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd);
int OpTanDeg(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd);
int OpSin(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd);
int OpCos(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd);
int OpTan(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd);
int OpFactorial(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd);
int OpReciprocal(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd);
int OpExp(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd);
int OpCube(mpfr_ptr result, mpfr_srcptr argument, mpfr_rnd_t rnd);
