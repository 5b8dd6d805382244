#include "Calculator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Short calculations as a user types them: numbers of one to four digits, the four
// operators, now and then a function, "=", and the memory keys.
std::vector<std::string> RealisticKeys(std::size_t count) {
    const std::vector<std::string> operators = {"+", "−", "×", "÷"};
    const std::vector<std::string> functions = {"sqrt", "sin", "x²",  "log",
                                                "ln",   "¹⁄ₓ", "+/-", "%"};
    const std::vector<std::string> memoryKeys = {"M+", "M-", "MR", "MS", "MC"};
    std::mt19937 random(7);
    auto chance = [&random](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    auto pick = [&random](const std::vector<std::string>& keys) {
        return keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(random)];
    };
    std::vector<std::string> keys;
    while (keys.size() < count) {
        const int operands = std::uniform_int_distribution<int>(1, 4)(random);
        for (int operand = 0; operand < operands; ++operand) {
            const int digits = std::uniform_int_distribution<int>(1, 4)(random);
            for (int digit = 0; digit < digits; ++digit) {
                keys.push_back(std::to_string(std::uniform_int_distribution<int>(0, 9)(random)));
            }
            if (chance(20)) {
                keys.push_back(pick(functions));
            }
            if (operand + 1 < operands) {
                keys.push_back(pick(operators));
            }
        }
        keys.emplace_back(chance(15) ? pick(memoryKeys) : "=");
        if (chance(10)) {
            keys.emplace_back("AC");
        }
    }
    keys.resize(count);
    return keys;
}

// Each key as the screen handles it: the press, then both texts read back.
void PressAndRead(Calculator& calculator, const std::string& key) {
    calculator.Press(key);
    benchmark::DoNotOptimize(calculator.DisplayString());
    benchmark::DoNotOptimize(calculator.EquationString());
}

void CalculatorRealisticKeys(benchmark::State& state) {
    const std::vector<std::string> keys = RealisticKeys(10000);
    for (auto _ : state) {
        Calculator calculator(true, ",", ".");
        for (const std::string& key : keys) {
            PressAndRead(calculator, key);
        }
    }
    state.counters["time_per_key"] = benchmark::Counter(
        static_cast<double>(keys.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(CalculatorRealisticKeys)->Unit(benchmark::kMillisecond);

// One operator key after an expression of n operands: the whole expression is
// evaluated again, so the time should grow linearly with n.
void CalculatorOperatorKeyByLength(benchmark::State& state) {
    const auto operands = state.range(0);
    std::string expression;
    for (long operand = 0; operand < operands; ++operand) {
        expression += std::to_string(operand % 9 + 1) + (operand % 2 == 0 ? "+" : "×");
    }
    expression += "1=";
    for (auto _ : state) {
        state.PauseTiming();
        Calculator calculator(true, ",", ".");
        calculator.PasteText(expression);
        calculator.Press("7"); // the trailing number becomes the entry again
        state.ResumeTiming();
        PressAndRead(calculator, "+");
    }
    state.SetComplexityN(operands);
}
BENCHMARK(CalculatorOperatorKeyByLength)
    ->RangeMultiplier(4)
    ->Range(4, 4096)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// A calculator whose expression holds `tokens` tokens, as typed: numbers of one digit
// joined by "+" and "×", with the last operator waiting and its evaluation done.
std::unique_ptr<Calculator> CalculatorWithTokens(long tokens) {
    auto calculator = std::make_unique<Calculator>(true, ",", ".");
    std::string expression;
    for (long operand = 0; operand < tokens / 2; ++operand) {
        expression += std::to_string(operand % 9 + 1) + (operand % 2 == 0 ? "+" : "×");
    }
    calculator->PasteText(expression + "1=");
    calculator->Press("7"); // the trailing number becomes the entry again
    // Evaluated and written once, as after the keys that would have built it.
    PressAndRead(*calculator, "+");
    return calculator;
}

// One key with both texts read back, timed alone: a digit (then taken back by "<-"
// outside the timing), or an operator after a digit typed outside the timing. The
// expression grows by two tokens per operator key, a few per cent over the run.
void CalculatorKeyByLength(benchmark::State& state) {
    const bool operatorKey = state.range(1) != 0;
    std::unique_ptr<Calculator> calculator = CalculatorWithTokens(state.range(0));
    for (auto _ : state) {
        if (operatorKey) {
            calculator->Press("3");
        }
        const auto start = std::chrono::steady_clock::now();
        PressAndRead(*calculator, operatorKey ? "+" : "3");
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (!operatorKey) {
            calculator->Press("<-");
        }
    }
}
void KeyTimings(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"tokens", "operator"})->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(CalculatorKeyByLength)
    ->Name("DigitKeyByLength")
    ->ArgsProduct({{10, 100, 1000, 10000}, {0}})
    ->Iterations(5000)
    ->Apply(KeyTimings);
BENCHMARK(CalculatorKeyByLength)
    ->Name("OperatorKeyByLength")
    ->ArgsProduct({{10, 100, 1000, 10000}, {1}})
    ->Iterations(300)
    ->Apply(KeyTimings);

} // namespace

// Pasting an expression of about `bytes` bytes ("1+2×3+…="), then reading both texts, as the
// display does after a paste; it should grow linearly with the size.
void PasteExpressionBySize(benchmark::State& state) {
    std::string expression;
    for (long operand = 0; long(expression.size()) < state.range(0); ++operand)
        expression += std::to_string(operand % 9 + 1) + (operand % 2 == 0 ? "+" : "×");
    expression += "1=";
    for (auto _ : state) {
        Calculator calculator(true, ",", ".");
        calculator.PasteText(expression);
        benchmark::DoNotOptimize(calculator.DisplayString());
        benchmark::DoNotOptimize(calculator.EquationString());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(PasteExpressionBySize)
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
