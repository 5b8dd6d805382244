// The parser keeps its written text between changes; whatever the changes, the kept text
// must equal the text a parser that went through the same changes writes from scratch.
#include "EqDigit.h"
#include "EqParser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// One random change, drawn from `rng`: numbers typed or as values, operators pushed or
// put in front of the last operand (including "x!"), tokens taken away, evaluation of
// the whole or the last operand (which turns typed numbers into values), saving.
void RandomChange(EqParser& parser, std::mt19937& rng) {
    static const char* const typed[] = {"1.50", "007", "2", "1,234", "pi", "0.000"};
    static const char* const operators[] = {"+", "\u2212", "\u00d7", "/", "^", "(", ")", "_"};
    static const char* const operandOps[] = {"x!", "sqrt", "_", "sin", "ln"};
    const int what = std::uniform_int_distribution<int>(0, 11)(rng);
    auto pick = [&rng](const auto& items) {
        return items[std::uniform_int_distribution<std::size_t>(0, std::size(items) - 1)(rng)];
    };
    if (what <= 2) {
        parser.PushDigit(new EqDigit(std::string(pick(typed))));
    } else if (what <= 5) {
        parser.PushOperator(pick(operators));
    } else if (what == 6) {
        parser.ApplyToLastOperand(pick(operandOps));
    } else if (what == 7) {
        parser.RemoveLastToken();
    } else if (what == 8) {
        parser.RemoveFunctionFromLastOperand();
    } else if (what == 9) {
        (void)parser.EvaluateLastOperand();
    } else if (what == 10) {
        (void)parser.Evaluate();
    } else {
        (void)parser.Save();
    }
}

TEST(EqParserTextTest, KeptTextEqualsTextWrittenFromScratch) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        EqParser parser;
        for (int step = 1; step <= 120; ++step) {
            RandomChange(parser, rng);
            const std::string kept = parser.Text();

            std::mt19937 replay(seed);
            EqParser fresh;
            for (int change = 0; change < step; ++change) {
                RandomChange(fresh, replay);
            }
            ASSERT_EQ(kept, fresh.ToString()) << "seed " << seed << " step " << step;
        }
    }
}

} // namespace
