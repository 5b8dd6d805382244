#pragma once

#include "EqOperator.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class EqDigit;

// One element of an expression: either a row of the operator table or a number.
// Exactly one of the two is set. The token owns its number. Tokens are held by value in
// the parser's list, and a whole number read from text is held as a machine integer until
// an EqDigit is asked for: a long paste is mostly such numbers and operators, and none of
// them then costs a heap object of its own.
class EqToken {
public:
    // The largest whole number held without an EqDigit (18 digits, so it fits a long).
    static constexpr unsigned long MaxWholeNumber = 999999999999999999UL;

    explicit EqToken(const EqOperator* op);
    // Takes ownership of the number.
    explicit EqToken(EqDigit* digit);
    // A whole number from 1 to MaxWholeNumber.
    explicit EqToken(unsigned long wholeNumber);
    ~EqToken();

    EqToken(const EqToken&) = delete;
    EqToken& operator=(const EqToken&) = delete;
    // The number moves with the token; the moved-from token is empty.
    EqToken(EqToken&& other) noexcept;
    EqToken& operator=(EqToken&& other) noexcept;

    [[nodiscard]] bool IsNumber() const { return number != 0; }
    // The number, owned by the token; null for an operator.
    [[nodiscard]] EqDigit* Digit() const;
    // The number has its value (it has no typed text that reading the value would drop).
    [[nodiscard]] bool HasValue() const;
    // A new number holding the token's value at the working precision, owned by the caller.
    [[nodiscard]] EqDigit* CopyValue() const;
    // The number's text with `digits` significant digits, as its EqDigit writes it.
    [[nodiscard]] std::string NumberText(int digits) const;
    // The saved form of the number (EqDigit::Save); a whole number stays one.
    [[nodiscard]] std::vector<char> SavedNumber() const;

    // True when the token is the operator row with exactly this name.
    [[nodiscard]] bool Is(const char* name) const { return RowIs(op, name); }
    // True when the row is set and has exactly this name. Inline, and the first bytes
    // first: the evaluator and the writer ask this for every token.
    [[nodiscard]] static bool RowIs(const EqOperator* row, const char* name) {
        return row != nullptr && row->name[0] == name[0] && std::strcmp(row->name, name) == 0;
    }

    const EqOperator* op = nullptr; // not owned: rows are static

private:
    // 16 bytes a token: the number is one word, 0 for an operator, else either an owned
    // EqDigit's address or, marked by the low bit (never set in an EqDigit's address), a whole
    // number shifted up by one. Digit() turns the whole number into an EqDigit.
    [[nodiscard]] bool HoldsWholeNumber() const { return (number & 1U) != 0; }
    [[nodiscard]] unsigned long WholeNumber() const { return number >> 1U; }
    // The owned EqDigit, or null while a whole number or nothing is held.
    [[nodiscard]] EqDigit* HeldDigit() const;

    mutable std::uintptr_t number = 0;
};
