#pragma once

#include "EqMpfr.h"

#include <cstddef>
#include <string>
#include <vector>

// One number of the engine. It is in one of these states:
//  - lazy: no value yet, the text is the typed source (read on first Value());
//  - constant: the text is a constant name ("π", "pi", "-π", "-pi", "Rand") that it keeps;
//  - value only: the text is empty and is formatted from the value when asked;
//  - value with cached text: the text is the display text formatted earlier.
// A number with neither value nor text reads as 0 and prints as "".
class EqDigit {
public:
    // Lazy number: the text is read on first use.
    explicit EqDigit(const std::string& text);
    // Reads a number at `start` at once; `end` (may be null) receives the first character
    // not used, or `start` itself (with the value +0) when nothing could be read.
    EqDigit(const char* start, const char** end);
    // Adopts a heap value; a null value gives the lazy number "0".
    explicit EqDigit(MpfrValue value);
    EqDigit(const EqDigit& other);
    // A copy of *other, or the lazy number "0" for a null pointer.
    explicit EqDigit(const EqDigit* other);
    EqDigit(EqDigit&& other) noexcept;
    ~EqDigit();

    EqDigit& operator=(const EqDigit& other);
    EqDigit& operator=(EqDigit&& other) noexcept;

    // Drops the value; the number becomes lazy with this text.
    void SetText(const std::string& text);
    // Drops the value and the text.
    void Clear();

    // The value, read from the text on first use; owned by the number, never null.
    // A non-constant loses its source text at that moment.
    mpfr_ptr Value();

    // The text when there is one; otherwise the value formatted with `digits`
    // significant digits, cached as the text; "" with neither.
    std::string ToString(int digits);

    [[nodiscard]] bool HasValue() const { return value != nullptr; }
    [[nodiscard]] const std::string& Text() const { return text; }
    [[nodiscard]] bool IsConstant() const { return isConstant; }

    // Reads number text with the engine-wide separators; text that is not a number
    // reads as +0. The value is new and owned by the caller.
    [[nodiscard]] static MpfrValue ParseText(const std::string& text);
    // Writes the display text of `value` with `digits` significant digits into `buffer`,
    // which holds at least digits + 35 bytes (digits counts as at least 1). The text is
    // always NUL-terminated and never longer than the buffer.
    static void FormatNumber(mpfr_srcptr value, char* buffer, int digits);
    // The display text of the whole number `whole`, as for a value holding it, when that
    // text comes straight from the integer (not 0, fewer than `digits` digits); else false.
    [[nodiscard]] static bool FormatWholeNumber(long whole, int digits, std::string& out);
    // The display text of `value`, or "" for a null value.
    [[nodiscard]] static std::string FormatNumberString(mpfr_srcptr value, int digits);

    // The saved form of the value (read first, as by Value()).
    [[nodiscard]] std::vector<char> Save();
    // The number held by a saved form, or the lazy number "0" for bytes that do not
    // form one.
    [[nodiscard]] static EqDigit Load(const void* data, std::size_t length);

private:
    MpfrValue value;
    std::string text;
    bool isConstant = false;
};
