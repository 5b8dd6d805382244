#include "EqTokenizer.h"

#include "EqDigit.h"
#include "EqEngine.h"
#include "EqParser.h"
#include "EqSpareDigits.h"
#include "EqToken.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

bool StartsWith(std::string_view text, std::size_t position, std::string_view prefix) {
    return !prefix.empty() && text.compare(position, prefix.size(), prefix) == 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsNumberStart(char c) {
    return IsDigit(c) || c == '.';
}

// The length of the longest text at `start` that MPFR's base-10 syntax could take
// (digits and dots, then an exponent marker, sign and digits); never shorter than
// what it takes. mpfr_strtofr measures the whole rest of the text on every call, so
// giving it no more than this span keeps long expressions linear.
std::size_t NumberSpan(const char* start) {
    const char* end = start;
    while (IsDigit(*end) || *end == '.') {
        ++end;
    }
    if (*end == 'e' || *end == 'E' || *end == '@') {
        ++end;
        if (*end == '+' || *end == '-') {
            ++end;
        }
        while (IsDigit(*end)) {
            ++end;
        }
    }
    return static_cast<std::size_t>(end - start);
}

// The whole number written at `start` when it is a plain run of digits (not followed by
// what would make it a decimal or give it an exponent) worth 1 to EqToken::MaxWholeNumber;
// 0 otherwise. `end` receives the end of the run.
unsigned long WholeNumberAt(const char* start, const char*& end) {
    end = start;
    while (*end == '0') {
        ++end;
    }
    const char* const significant = end;
    unsigned long value = 0;
    while (IsDigit(*end) && end - significant < 19) {
        value = value * 10 + static_cast<unsigned long>(*end - '0');
        ++end;
    }
    const bool plain = !IsDigit(*end) && *end != '.' && *end != 'e' && *end != 'E' && *end != '@';
    return plain && value <= EqToken::MaxWholeNumber ? value : 0;
}

} // namespace

// One pass over the text, so that long texts cost linear time.
std::string EqTokenizer::Prepare(std::string_view source) {
    static const std::string minusSign = "\u2212";
    const std::string& grouping = GroupingSeparator();
    const std::string& decimal = DecimalSeparator();
    const bool dropDots = decimal != ".";
    std::string text;
    text.reserve(source.size());
    bool afterE = false; // the last byte kept is an "e" as typed (before lower-casing)
    std::size_t i = 0;
    // First bytes screen the separators; NUL never starts one (an empty one matches nothing).
    const char groupingStart = grouping.empty() ? '\0' : grouping[0];
    const char decimalStart = decimal.empty() ? '\0' : decimal[0];
    while (i < source.size()) {
        const char c = source[i];
        if (c == groupingStart && StartsWith(source, i, grouping)) {
            i += grouping.size();
        } else if (c == ' ' || (c == '.' && dropDots)) {
            ++i;
        } else if (c == decimalStart && StartsWith(source, i, decimal)) {
            text += '.';
            afterE = false;
            i += decimal.size();
        } else if (afterE && StartsWith(source, i, minusSign)) {
            text += '-';
            afterE = false;
            i += minusSign.size();
        } else {
            text += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            afterE = c == 'e';
            ++i;
        }
    }
    return text;
}

void EqTokenizer::Read(std::string_view source) {
    const std::string text = Prepare(source);
    const char* position = text.c_str();
    const char* const end = position + text.size();
    while (position < end && *position != '=') {
        if (IsNumberStart(*position)) {
            const char* stop = position;
            // Read as MPFR would read it, exactly, when the working precision holds it.
            if (const unsigned long whole = WholeNumberAt(position, stop);
                whole != 0 && mpfr_get_default_prec() >= 64) {
                parser.PushWholeNumber(whole);
                position = stop;
                continue;
            }
            parser.PushDigit(EqSpareDigits::Read(position, &stop, NumberSpan(position)));
            // A lone "." reads nothing but still stands for a number (0).
            position += std::max<std::ptrdiff_t>(stop - position, 1);
            continue;
        }
        const EqOperator* row = FindOperator(position);
        if (row != nullptr) {
            position += std::strlen(row->name);
            ReadOperator(row);
        } else {
            position += ReadName(position);
        }
    }
}

void EqTokenizer::ReadOperator(const EqOperator* row) {
    static const EqOperator* const timesTenPower = FindOperator("EE");
    static const EqOperator* const negation = FindOperator("_");
    if (EqToken::RowIs(row, "ee")) {
        row = timesTenPower;
    } else if (EqToken::RowIs(row, "-") || EqToken::RowIs(row, "\u2212")) {
        // A minus is binary only after a number, ")" or ",".
        const EqToken* last = parser.LastToken();
        if (last == nullptr || (!last->IsNumber() && !last->Is(")") && !last->Is(","))) {
            row = negation;
        }
    }
    parser.PushRow(row);
}

long EqTokenizer::ReadName(const char* position) {
    if (std::strncmp(position, "pi", 2) == 0) {
        parser.PushDigit(new EqDigit("pi"));
        return 2;
    }
    if (std::strncmp(position, "\u03C0", 2) == 0) {
        parser.PushDigit(new EqDigit("\u03C0"));
        return 2;
    }
    if (std::strncmp(position, "rand", 4) == 0) {
        parser.PushDigit(new EqDigit("Rand"));
        return 4;
    }
    if (*position == '!') {
        parser.ApplyToLastOperand("x!");
    }
    return 1;
}
