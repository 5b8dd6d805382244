// Text to result text at 20 significant digits: the engine's parser against libqalculate,
// in one process, on the same arithmetic expressions. libqalculate is linked into this
// benchmark only.
#include "EngineBenchMain.h"
#include "EqDigit.h"
#include "EqEngine.h"
#include "EqParser.h"

#include <libqalculate/qalculate.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int Digits = 20;

// `terms` numbers of one to five digits, some with a fraction, joined by + - * / in turn.
std::string ArithmeticExpression(long terms) {
    static const char* const numbers[] = {"12", "3.75", "408", "9", "61.2", "7", "1250", "0.5"};
    static const char* const operators[] = {"+", "*", "-", "/"};
    std::string text;
    for (long i = 0; i < terms; ++i) {
        if (i > 0) {
            text += operators[i % 4];
        }
        text += numbers[(i * 3) % 8];
    }
    return text;
}

void EqParserTextToResult(benchmark::State& state) {
    const std::string text = ArithmeticExpression(state.range(0));
    for (auto _ : state) {
        EqParser parser(text);
        EqDigit* result = parser.Result();
        benchmark::DoNotOptimize(result != nullptr ? result->ToString(Digits) : std::string());
    }
}

void QalculateTextToResult(benchmark::State& state) {
    const std::string text = ArithmeticExpression(state.range(0));
    EvaluationOptions evaluation;
    evaluation.approximation = APPROXIMATION_APPROXIMATE;
    PrintOptions print;
    print.number_fraction_format = FRACTION_DECIMAL;
    print.use_max_decimals = false;
    for (auto _ : state) {
        MathStructure result = CALCULATOR->calculate(text, evaluation);
        benchmark::DoNotOptimize(result.print(print));
    }
}

BENCHMARK(EqParserTextToResult)->Arg(20)->Arg(1000)->ArgName("terms");
BENCHMARK(QalculateTextToResult)->Arg(20)->Arg(1000)->ArgName("terms");

} // namespace

int main(int argc, char** argv) {
    return RunEngineBenchmarks(argc, argv, [] {
        new Calculator();
        CALCULATOR->loadGlobalDefinitions();
        CALCULATOR->setPrecision(Digits);
    });
}
