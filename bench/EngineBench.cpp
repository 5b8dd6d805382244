// Engine number text and addition against bare MPFR.
#include "EngineBenchMain.h"
#include "EqDecimalExponent.h"
#include "EqDigit.h"
#include "EqEngine.h"
#include "EqOperator.h"

#include <benchmark/benchmark.h>

namespace {

// Rounds the decimal text to nearest at the default precision, so it must run after
// RunEngineBenchmarks has set 256 bits.
MpfrValue Number(const char* text) {
    MpfrValue value = NewMpfrValue();
    mpfr_set_str(value.get(), text, 10, MPFR_RNDN);
    return value;
}

// Operands of typical size with full 256-bit significands.
struct Operands {
    // Left and right stay fixed across iterations; only result is written by each timed addition.
    MpfrValue left = NewMpfrValue();
    MpfrValue right = NewMpfrValue();
    MpfrValue result = NewMpfrValue();

    // Left becomes pi × 1000, about 3141.59, which fills the whole significand rather than being a
    // short exact value.
    Operands() {
        mpfr_const_pi(left.get(), MPFR_RNDN);
        mpfr_mul_ui(left.get(), left.get(), 1000, MPFR_RNDN);
        mpfr_set(right.get(), EulerNumber(), MPFR_RNDN);
    }
};

void FormatNumberString(benchmark::State& state) {
    // Dividing by 7 gives about 176366.84, which has no short binary form, so all 20 digits have
    // to be produced.
    MpfrValue value = Number("1234567.891011121314151617");
    mpfr_div_ui(value.get(), value.get(), 7, MPFR_RNDN);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EqDigit::FormatNumberString(value.get(), 20));
    }
}
BENCHMARK(FormatNumberString);

void ParseText(benchmark::State& state) {
    // The grouping commas and the decimal point match the separators RunEngineBenchmarks sets.
    const std::string text = "1,234,567.8910111213";
    for (auto _ : state) {
        benchmark::DoNotOptimize(EqDigit::ParseText(text));
    }
}
BENCHMARK(ParseText);

void OpAddOperands(benchmark::State& state) {
    Operands operands;
    for (auto _ : state) {
        // Uses the same operands and result as the mpfr_add benchmark below, so the gap between
        // the two timings is OpAdd's own cost.
        OpAdd(operands.result.get(), operands.left.get(), operands.right.get(), MPFR_RNDN);
        benchmark::DoNotOptimize(operands.result.get());
    }
}
BENCHMARK(OpAddOperands)->Name("OpAdd");

void MpfrAdd(benchmark::State& state) {
    Operands operands;
    for (auto _ : state) {
        mpfr_add(operands.result.get(), operands.left.get(), operands.right.get(), MPFR_RNDN);
        benchmark::DoNotOptimize(operands.result.get());
    }
}
BENCHMARK(MpfrAdd)->Name("mpfr_add");

void DecimalExponentFast(benchmark::State& state) {
    Operands operands;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecimalExponent(operands.left.get()));
    }
}
BENCHMARK(DecimalExponentFast)->Name("DecimalExponent");

void DecimalExponentFullConversion(benchmark::State& state) {
    Operands operands;
    for (auto _ : state) {
        // Takes the same value as DecimalExponent above, but works it out through a text
        // conversion for comparison.
        benchmark::DoNotOptimize(DecimalExponentByText(operands.left.get()));
    }
}
BENCHMARK(DecimalExponentFullConversion)->Name("DecimalExponentByText");

} // namespace

int main(int argc, char** argv) {
    return RunEngineBenchmarks(argc, argv);
}
