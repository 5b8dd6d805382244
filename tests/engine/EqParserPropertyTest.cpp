/*
 * Drives the parser with random input and random edit sequences and checks that evaluation and the
 * written text stay consistent. Both tests use fixed seeds so a failure repeats. Each stops at the
 * first failure and prints the text or expression that caused it.
 */
#include "EqDigit.h"
#include "EqOperator.h"
#include "EqParser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Evaluation fails exactly when an error other than "Undefined" is left, and a
// success leaves one result. The written text must read back without trouble.
void ExpectConsistent(EqParser& parser) {
    const bool ok = parser.Evaluate();
    const std::string error = parser.ErrorMessage();
    EXPECT_EQ(ok, error.empty() || error == "Undefined") << "error: " << error;
    if (ok) {
        ASSERT_NE(parser.Result(), nullptr);
        (void)parser.Result()->ToString(20);
    }
    // The written form goes through a fresh parser, so ToString output must always be acceptable
    // input under the same consistency rule.
    const std::string written = parser.ToString();
    EqParser reread(written);
    const bool rereadOk = reread.Evaluate();
    EXPECT_EQ(rereadOk, reread.ErrorMessage().empty() || reread.ErrorMessage() == "Undefined");
    (void)reread.ToString();
}

// Any byte value may appear, including zero and invalid UTF-8.
std::string RandomBytes(std::mt19937& rng, std::size_t length) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += static_cast<char>(byte(rng));
    }
    return text;
}

// Bytes drawn from what the tokenizer understands, so that most texts get far.
std::string RandomExpressionText(std::mt19937& rng, std::size_t length) {
    // "sqrt" appears twice, which doubles its chance of being picked.
    static const char* const pieces[] = {"0",      "1",   "2",  "9",    ".",      "e",    "-",
                                         "\u2212", "+",   "*",  "/",    "\u00F7", "^",    "(",
                                         ")",      ",",   "!",  "pi",   "\u03C0", "rand", "sqrt",
                                         "x",      "mod", "ee", "sqrt", "=",      " "};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::string text;
    // Pieces are appended whole, so the text can exceed length by up to one piece minus one byte.
    while (text.size() < length) {
        text += pieces[pick(rng)];
    }
    return text;
}

TEST(EqParserPropertyTest, RandomTextsNeverBreakTheParser) {
    std::mt19937 rng(20261214);
    std::uniform_int_distribution<std::size_t> length(0, 40);
    // Even rounds use raw bytes and odd rounds use tokenizer pieces, with lengths from 0 to 40.
    for (int round = 0; round < 3000; ++round) {
        const std::string text =
            round % 2 == 0 ? RandomBytes(rng, length(rng)) : RandomExpressionText(rng, length(rng));
        EqParser parser(text);
        ExpectConsistent(parser);
        if (HasFailure()) {
            ADD_FAILURE() << "text: " << ::testing::PrintToString(text);
            return;
        }
    }
}

// A random row name. Trigonometry is left out: MPFR needs seconds for the sine of a
// huge argument (8^8^8), and this test is about structure, not arithmetic.
std::string RandomName(std::mt19937& rng) {
    std::uniform_int_distribution<std::size_t> row(0, EqOperatorCount - 1);
    // Draws again until the name contains none of the three trigonometric stems, which also
    // excludes their hyperbolic and degree forms.
    for (;;) {
        const std::string name = EqOperatorTable[row(rng)].name;
        const bool trigonometric = name.find("sin") != std::string::npos ||
                                   name.find("cos") != std::string::npos ||
                                   name.find("tan") != std::string::npos;
        if (!trigonometric) {
            return name;
        }
    }
}

// The calculator's editing operations in random order with random operator names.
void RandomEdit(EqParser& parser, std::mt19937& rng) {
    // Actions 0–1 push a number below 100 and 2 pushes a constant. 3–4 push an operator, 5 inserts
    // at a position from -2 to 5 (out of range included), and 6 applies to the last operand. 7
    // removes a function or token, 8 evaluates the tail, and 9 appends random text.
    std::uniform_int_distribution<int> action(0, 9);
    const std::string name = RandomName(rng);
    switch (action(rng)) {
    case 0:
    case 1:
        // The digit is allocated with new and handed to the parser; nothing here deletes it.
        parser.PushDigit(new EqDigit(std::to_string(rng() % 100)));
        break;
    case 2:
        parser.PushDigit(new EqDigit(rng() % 2 == 0 ? "pi" : "Rand"));
        break;
    case 3:
    case 4:
        parser.PushOperator(name);
        break;
    case 5:
        parser.InsertOperator(name, static_cast<long>(rng() % 8) - 2);
        break;
    case 6:
        parser.ApplyToLastOperand(name);
        break;
    case 7:
        if (parser.LastOperandHasFunction()) {
            parser.RemoveFunctionFromLastOperand();
        } else {
            parser.RemoveLastToken();
        }
        break;
    case 8:
        (void)parser.EvaluateLastOperand();
        break;
    default:
        parser.AppendExpression(RandomExpressionText(rng, rng() % 12));
        break;
    }
}

TEST(EqParserPropertyTest, RandomEditsNeverBreakTheParser) {
    std::mt19937 rng(5);
    for (int round = 0; round < 1500; ++round) {
        EqParser parser;
        // Each round applies 0 to 29 edits to a fresh parser.
        const int edits = static_cast<int>(rng() % 30);
        for (int i = 0; i < edits; ++i) {
            RandomEdit(parser, rng);
        }
        ExpectConsistent(parser);
        if (HasFailure()) {
            ADD_FAILURE() << "expression: " << parser.ToString();
            return;
        }
    }
}

} // namespace
