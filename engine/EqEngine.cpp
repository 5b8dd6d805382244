/*
 * Keeps the process-wide engine state: mathematical constants built once on first use and never
 * freed, and the number-format settings read by the formatter and the parser. Constant names map
 * to fresh values made from these constants or from a random draw. Separators that are still empty
 * are filled on first read from the punctuation of std::cout's locale and stay cached. Small text
 * helpers for replacing and trimming are shared by the rest of the engine.
 */
#include "EqEngine.h"

#include <gmp.h>

#include <cstdlib>
#include <iostream>
#include <locale>

namespace {

// e to 298 significant digits; read once, rounded to nearest.
constexpr const char* kEulerText =
    "2.718281828459045235360287471352662497757247093699959574966967627724076630353547594571"
    "382178525166427427466391932003059921817413596629043572900334295260595630738132328627943"
    "490763233829880753195251019011573834187930702154089149934884167509244761460668082264800"
    "168477411853742345442437107539077744992";

// The engine constants, made together and kept for the life of the process.
struct EngineConstants {
    // Raw MPFR structs, set up by mpfr_inits in InitConstants and never cleared.
    __mpfr_struct pi;
    __mpfr_struct oneEighty;
    __mpfr_struct radiansPerDegree;
    __mpfr_struct degreesPerRadian;
    __mpfr_struct euler;
};

// Stays null until every constant has been computed.
EngineConstants* g_constants = nullptr;

struct NumberFormat {
    // Empty separators mean they are still to be taken from the locale.
    bool addSeparator = true;
    std::string groupingSeparator;
    std::string decimalSeparator;
};

// A function-local static is built on first use, whatever the order of static initialisation.
NumberFormat& Format() {
    static NumberFormat format;
    return format;
}

const std::numpunct<char>& OutputPunctuation() {
    return std::use_facet<std::numpunct<char>>(std::cout.getloc());
}

const EngineConstants& Constants() {
    InitConstants();
    return *g_constants;
}

// The copy is rounded to the default precision in force now, which may differ from the precision π
// was made at.
MpfrValue PiValue(bool negative) {
    MpfrValue value = CopyMpfrValue(&Constants().pi);
    if (negative) {
        mpfr_neg(value.get(), value.get(), MPFR_RNDN);
    }
    return value;
}

// A uniform draw in [0, 1) from a fresh Mersenne Twister state seeded from random().
MpfrValue RandomValue() {
    MpfrValue value = NewMpfrValue();
    gmp_randstate_t state;
    gmp_randinit_default(state);
    gmp_randseed_ui(state, static_cast<unsigned long>(random()));
    mpfr_urandom(value.get(), state, MPFR_RNDN);
    gmp_randclear(state);
    return value;
}

} // namespace

bool IsConstantName(const std::string& text) {
    // Exact comparison only: no trimming or case folding, so "Pi" and " pi" are not constants.
    return text == "π" || text == "pi" || text == "-π" || text == "-pi" || text == "Rand";
}

MpfrValue ConstantValue(const std::string& name) {
    if (name == "π" || name == "pi") {
        return PiValue(false);
    }
    if (name == "-π" || name == "-pi") {
        return PiValue(true);
    }
    if (name == "Rand") {
        return RandomValue();
    }
    return nullptr;
}

void InitConstants() {
    if (g_constants != nullptr) {
        return;
    }
    // Never freed: the constants live as long as the process.
    auto* constants = new EngineConstants;
    // All five constants get the current default precision; the null pointer ends mpfr_inits'
    // variadic list.
    mpfr_inits(&constants->pi, &constants->oneEighty, &constants->radiansPerDegree,
               &constants->degreesPerRadian, &constants->euler, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(&constants->pi, MPFR_RNDN);
    mpfr_set_str(&constants->oneEighty, "180", 10, MPFR_RNDN);
    // Both ratios start from the already rounded π, so each carries π's error plus one more
    // rounding.
    mpfr_div(&constants->radiansPerDegree, &constants->pi, &constants->oneEighty, MPFR_RNDN);
    mpfr_div(&constants->degreesPerRadian, &constants->oneEighty, &constants->pi, MPFR_RNDN);
    // e is read from its 298-digit text, roughly 990 bits, rather than computed, so precisions
    // above that gain no accuracy for e.
    mpfr_set_str(&constants->euler, kEulerText, 10, MPFR_RNDN);
    // Published last, so a non-null pointer always means every constant is set.
    g_constants = constants;
}

mpfr_srcptr DegreesPerRadian() {
    return &Constants().degreesPerRadian;
}

mpfr_srcptr RadiansPerDegree() {
    return &Constants().radiansPerDegree;
}

mpfr_srcptr EulerNumber() {
    return &Constants().euler;
}

// Empty separators passed here are filled again from the locale on their next read.
void SetSeparators(bool addSeparator, const std::string& groupingSeparator,
                   const std::string& decimalSeparator) {
    NumberFormat& format = Format();
    format.addSeparator = addSeparator;
    format.groupingSeparator = groupingSeparator;
    format.decimalSeparator = decimalSeparator;
}

void SetAddSeparator(bool on) {
    Format().addSeparator = on;
}

bool AddSeparator() {
    return Format().addSeparator;
}

const std::string& GroupingSeparator() {
    std::string& separator = Format().groupingSeparator;
    if (separator.empty()) {
        // Filled once; a later change of std::cout's locale has no effect until the separator is
        // cleared through SetSeparators.
        separator.assign(1, OutputPunctuation().thousands_sep());
    }
    return separator;
}

const std::string& DecimalSeparator() {
    std::string& separator = Format().decimalSeparator;
    if (separator.empty()) {
        separator.assign(1, OutputPunctuation().decimal_point());
    }
    return separator;
}

std::string Translate(const std::string& message) {
    return message;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return;
    }
    std::string::size_type position = text.find(from);
    if (position == std::string::npos) {
        return;
    }
    // Copied once into a new text, so a long text with many matches stays linear.
    std::string replaced;
    std::string::size_type start = 0;
    while (position != std::string::npos) {
        replaced.append(text, start, position - start);
        replaced += to;
        // The search resumes after each match, so "aaa" with "aa" → "b" gives "ba".
        start = position + from.size();
        position = text.find(from, start);
    }
    replaced.append(text, start, std::string::npos);
    text = std::move(replaced);
}

std::string& TrimChars(std::string& text, const std::string& chars) {
    const std::string::size_type first = text.find_first_not_of(chars);
    // Text made only of trimmed characters, or empty text, becomes empty.
    if (first == std::string::npos) {
        text.clear();
        return text;
    }
    const std::string::size_type last = text.find_last_not_of(chars);
    text = text.substr(first, last - first + 1);
    return text;
}
