// Parsing and evaluating long expressions: the time per token must stay flat as the
// expression grows.

#include "EqParser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// An expression of `terms` terms such as 1+2×3−4÷5+sqrt(6)×(7−8)÷ln(9)…, as typed
// (compact) or as the parser writes it back (spaced).
std::string Expression(long terms, bool spaced) {
    static const char* const operands[] = {"1",     "2",  "3.5",      "sqrt(6)", "(7−8)",
                                           "ln(9)", "-4", "sin(0.5)", "(1+2×3)", "pi"};
    static const char* const compact[] = {"+", "×", "−", "÷"};
    static const char* const withSpaces[] = {" + ", " × ", " − ", " ÷ "};
    std::string text;
    for (long i = 0; i < terms; ++i) {
        if (i > 0) {
            text += (spaced ? withSpaces : compact)[i % 4];
        }
        text += operands[i % 10];
    }
    return text;
}

void SetTokenCounter(benchmark::State& state, long tokens) {
    state.counters["tokens"] = static_cast<double>(tokens);
    state.counters["time/token"] = benchmark::Counter(
        static_cast<double>(tokens),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(tokens);
}

void BM_Parse(benchmark::State& state) {
    const std::string text = Expression(state.range(0), state.range(1) != 0);
    EqParser parser;
    for (auto _ : state) {
        parser.Parse(text);
        benchmark::DoNotOptimize(parser.TokenCount());
    }
    SetTokenCounter(state, parser.TokenCount());
}

void BM_Evaluate(benchmark::State& state) {
    EqParser parser;
    parser.Parse(Expression(state.range(0), false));
    for (auto _ : state) {
        benchmark::DoNotOptimize(parser.Evaluate());
    }
    SetTokenCounter(state, parser.TokenCount());
}

// What the screens do with a text: parse and evaluate, then write it back.
void BM_ParseEvaluateWrite(benchmark::State& state) {
    const std::string text = Expression(state.range(0), false);
    long tokens = 0;
    for (auto _ : state) {
        EqParser parser(text);
        benchmark::DoNotOptimize(parser.Evaluate());
        benchmark::DoNotOptimize(parser.ToString());
        tokens = parser.TokenCount();
    }
    SetTokenCounter(state, tokens);
}

// 1 000, 10 000 and 100 000 terms, with the growth fitted to O(N) tokens.
void TermCounts(benchmark::internal::Benchmark* bench) {
    bench->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("terms");
    bench->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_Parse)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"terms", "spaced"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Evaluate)->Apply(TermCounts);
BENCHMARK(BM_ParseEvaluateWrite)->Apply(TermCounts);

} // namespace
