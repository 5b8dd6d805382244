/*
 * Tests EqParser end to end: evaluating texts under different separators, writing tokens back as
 * text, editing the token list, finding and editing the last operand, and evaluating the tail.
 * Cases that change the number format go through SeparatorScope, so the comma-and-dot format comes
 * back even when an expectation fails.
 */
#include "EqParser.h"
#include "EqDigit.h"
#include "EqEngine.h"
#include "EqToken.h"
#include "EqVector.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Sets the number format for one test and puts back the one the tests start from.
class SeparatorScope {
public:
    // The destructor restores the comma-and-dot format. Copying is deleted so the restore happens
    // exactly once.
    SeparatorScope(const std::string& grouping, const std::string& decimal) {
        SetSeparators(true, grouping, decimal);
    }
    ~SeparatorScope() { SetSeparators(true, ",", "."); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;
};

// What the screens show for a text: the result text, or the error text when the
// evaluation fails.
std::string Outcome(EqParser& parser) {
    // On failure the error text replaces the result.
    if (!parser.Evaluate()) {
        return parser.ErrorText();
    }
    return parser.Result()->ToString(20);
}

struct TextCase {
    const char* text;
    const char* outcome; // result text, or error text
    const char* written; // ToString after the evaluation
    // The defaults match what SeparatorScope restores, so most cases need no separators.
    const char* grouping = ",";
    const char* decimal = ".";
};

// gtest names a failing case by its text instead of printing the struct's bytes.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class EqParserTextTest : public ::testing::TestWithParam<TextCase> {};

// The cases show several rules. A leading minus binds before the power (-2^2 is 4). Power is
// right-associative (2^3^2 is 512), and EE outranks power. Exponent notation is written back as a
// plain number, and text after "=" is dropped. A missing closing parenthesis is accepted.
// Factorial is written with its operand in parentheses. A number directly before pi or "(" is an
// error. Division by zero gives "Undefined" and writes the zero as 0.0.
TEST_P(EqParserTextTest, EvaluatesAndWritesBack) {
    const TextCase& c = GetParam();
    SeparatorScope separators(c.grouping, c.decimal);
    EqParser parser(c.text);
    EXPECT_EQ(Outcome(parser), c.outcome);
    EXPECT_EQ(parser.ToString(), c.written);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, EqParserTextTest,
    ::testing::Values(
        TextCase{"1,234.5+1", "1,235.5", "1,234.5 + 1"},
        TextCase{"1.234,5+1", "1.235,5", "1.234,5 + 1", ".", ","},
        TextCase{"2×3=7", "6", "2 × 3"},
        TextCase{"-2^2", "4", "-2 ^ 2"},
        TextCase{"2^-2", "0.25", "2 ^ -2"},
        TextCase{"3--2", "5", "3 - -2"},
        TextCase{"1 -2", "-1", "1 - 2"},
        TextCase{"2^3^2", "512", "2 ^ 3 ^ 2"},
        TextCase{"8/2*4", "16", "8 / 2 * 4"},
        TextCase{"2 EE 3 ^ 2", "4,000,000", "2 EE 3 ^ 2"},
        TextCase{"2ee3", "2,000", "2 EE 3"},
        TextCase{"1.5e-3+1", "1.0015", "0.0015 + 1"},
        TextCase{"1.5e\u22123", "0.0015", "0.0015"},
        TextCase{"1e+2+1", "101", "100 + 1"},
        TextCase{"7@2", "700", "700"},
        TextCase{"1.2.3", "Invalid Equation", "1.20.3"},
        TextCase{"7 mod 2", "1", "7 mod 2"},
        TextCase{"sind(30)", "0.5", "sind(30)"},
        TextCase{"sind(30", "0.5", "sind(30"},
        TextCase{"SIND 30 + 1", "1.5", "sind30 + 1"},
        TextCase{"(1+2)*(3", "9", "(1 + 2) * (3"},
        TextCase{"-(5)", "-5", "-(5)"},
        TextCase{"5!", "120", "(5)!"},
        TextCase{"3!!", "720", "((3)!)!"},
        TextCase{"2+3!", "8", "2 + (3)!"},
        TextCase{"PI*2", "6.2831853071795864769", "pi * 2"},
        TextCase{"π", "3.1415926535897932385", "π"},
        TextCase{".", "0.0", "0.0"},
        TextCase{")", "Mismatched Parenthesis", ")"},
        TextCase{"(1+2))", "Mismatched Parenthesis", "(1 + 2))"},
        TextCase{"1,2", "Mismatched Parenthesis", "1,2", "'"},
        TextCase{"(1,2)", "Invalid Equation", "(1,2)", "'"},
        TextCase{"", "Invalid Equation", ""},
        TextCase{"2+", "Invalid Equation", "2 + "},
        TextCase{"-", "Invalid Equation", "-"},
        TextCase{"2π", "Invalid Equation", "2π"},
        TextCase{"2(3)", "Invalid Equation", "2(3)"},
        TextCase{"abc", "Invalid Equation", ""},
        TextCase{"1/0", "Undefined", "1 / 0.0"},
        TextCase{"1/0+2", "Undefined", "1 / 0.0 + 2"},
        TextCase{"0/0", "Undefined", "0.0 / 0.0"},
        TextCase{"1÷(1−1)", "Undefined", "1 ÷ (1 − 1)"},
        TextCase{"5 mod 0", "Not A Number", "5 mod 0.0"}));
// clang-format on

TEST(EqParserTest, DivisionByZeroSucceedsWithUndefined) {
    // Division by zero counts as success, with "Undefined" as both message and error text. 5 mod 0
    // also succeeds but leaves the error text empty.
    EqParser parser("1/0+2");
    ASSERT_TRUE(parser.Evaluate());
    EXPECT_EQ(parser.ErrorMessage(), "Undefined");
    EXPECT_EQ(parser.ErrorText(), "Undefined");
    EXPECT_EQ(parser.Result()->ToString(20), "Undefined");

    EqParser modulo("5 mod 0");
    ASSERT_TRUE(modulo.Evaluate());
    EXPECT_EQ(modulo.ErrorText(), "");
}

// A second evaluation gives the same value, so the Rand draw is kept. The lower-case name is
// written back as "Rand".
TEST(EqParserTest, EvaluationKeepsTokensAndRandItsDraw) {
    EqParser parser("rand+1");
    ASSERT_TRUE(parser.Evaluate());
    const std::string first = parser.Result()->ToString(20);
    ASSERT_TRUE(parser.Evaluate());
    EXPECT_EQ(parser.Result()->ToString(20), first);
    EXPECT_EQ(parser.ToString(), "Rand + 1");
}

// Before evaluation, numbers are written as typed ("1.50", "2.0"); afterwards in normal form
// ("1.5", "2"). The four removals take off ")", "3", "(" and "x!", leaving 1.50.
TEST(EqParserTest, TypedNumbersAreWrittenAsTypedUntilEvaluated) {
    EqParser parser;
    parser.PushDigit(new EqDigit("1.50"));
    parser.PushOperator("x!");
    parser.PushOperator("(");
    parser.PushDigit(new EqDigit("3"));
    parser.PushOperator(")");
    EXPECT_EQ(parser.ToString(), "1.50(3)!");
    EXPECT_EQ(parser.LastTokenText(), ")");

    parser.RemoveLastToken();
    parser.RemoveLastToken();
    parser.RemoveLastToken();
    parser.RemoveLastToken();
    parser.PushOperator("+");
    parser.PushDigit(new EqDigit("2.0"));
    EXPECT_EQ(parser.LastTokenText(), "2.0");
    ASSERT_TRUE(parser.Evaluate());
    EXPECT_EQ(parser.ToString(), "1.5 + 2");
    EXPECT_EQ(parser.LastTokenText(), "2");
}

// 100,000 nested factorials must write back without exhausting the stack, each as one "!" after
// the 5.
TEST(EqParserTest, LongChainOfFactorialsWritesBackWithoutExhaustingTheStack) {
    const int chain = 100000;
    EqParser parser;
    for (int i = 0; i < chain; ++i) {
        parser.PushOperator("x!");
    }
    parser.PushDigit(new EqDigit("5"));
    EXPECT_EQ(parser.ToString(), "5" + std::string(chain, '!'));
}

// On an empty list LastToken is null and RemoveLastToken does nothing. An unknown name and "" are
// refused. Inserting at 0 puts a row first, and at 99, past the end, it appends. OpenParenCount
// counts only the unclosed "(".
TEST(EqParserTest, TokenListOperations) {
    EqParser parser;
    EXPECT_EQ(parser.LastToken(), nullptr);
    EXPECT_EQ(parser.LastTokenText(), "");
    parser.RemoveLastToken();

    EXPECT_FALSE(parser.PushOperator("pow"));
    EXPECT_FALSE(parser.InsertOperator("", 0));
    EXPECT_EQ(parser.TokenCount(), 0);

    EXPECT_TRUE(parser.PushOperator("("));
    EXPECT_TRUE(parser.PushOperator("("));
    EXPECT_TRUE(parser.PushOperator(")"));
    EXPECT_EQ(parser.OpenParenCount(), 1);
    EXPECT_TRUE(parser.InsertOperator("sinh", 0));
    EXPECT_TRUE(parser.InsertOperator("cos", 99));
    EXPECT_EQ(parser.ToString(), "sinh(()cos");
    EXPECT_EQ(parser.LastToken()->op, FindOperator("cos"));

    parser.Clear();
    EXPECT_EQ(parser.TokenCount(), 0);
    EXPECT_FALSE(parser.HasResult());
}

// IsFunction holds for named function rows and x!, but not for "_" or "x". IsUnaryOperator holds
// for "_" and log2, but not for binary rows, parentheses or unknown names.
TEST(EqParserTest, FunctionAndUnaryNamesComeFromTheTable) {
    EXPECT_TRUE(EqParser::IsFunction("sin"));
    EXPECT_TRUE(EqParser::IsFunction("x!"));
    EXPECT_FALSE(EqParser::IsFunction("_"));
    EXPECT_FALSE(EqParser::IsFunction("x"));
    EXPECT_FALSE(EqParser::IsFunction(""));
    EXPECT_TRUE(EqParser::IsUnaryOperator("_"));
    EXPECT_TRUE(EqParser::IsUnaryOperator("log2"));
    EXPECT_FALSE(EqParser::IsUnaryOperator("+"));
    EXPECT_FALSE(EqParser::IsUnaryOperator("("));
    EXPECT_FALSE(EqParser::IsUnaryOperator("pow"));
}

// Trace: -1 takes 3; 7 is past the end of [1, 2] and takes 2; 0 takes 1. Then 5 goes into the
// empty list, -3 appends 6, 0 puts 4 first, and 3 equals the size and appends 7.
TEST(EqParserTest, TakeAtAndInsertAtTreatOutOfRangeAsTheEnd) {
    std::vector<int> items{1, 2, 3};
    EXPECT_EQ(TakeAt(items, -1), 3);
    EXPECT_EQ(TakeAt(items, 7), 2);
    EXPECT_EQ(TakeAt(items, 0), 1);
    InsertAt(items, 5, 0);
    InsertAt(items, 6, -3);
    InsertAt(items, 4, 0);
    InsertAt(items, 7, 3);
    EXPECT_EQ(items, (std::vector<int>{4, 5, 6, 7}));
}

// ---- Last operand

struct OperandCase {
    const char* text;
    // Token index where the last operand begins.
    long start;
    bool hasFunction;
};

void PrintTo(const OperandCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class EqParserOperandTest : public ::testing::TestWithParam<OperandCase> {};

// For "(2+3" the operand is the 3 inside the open group. For "2+" and "2+(" it starts at the token
// count. "2×(1+2)" takes the whole group. A function ahead of the operand is reported, and its row
// has unary flag 1.
TEST_P(EqParserOperandTest, FindsTheLastOperand) {
    EqParser parser;
    parser.Parse(GetParam().text);
    EXPECT_EQ(parser.LastOperandStart(), GetParam().start);
    EXPECT_EQ(parser.LastOperandHasFunction(), GetParam().hasFunction);
    EqToken* function = parser.LastOperandFunction();
    if (GetParam().hasFunction) {
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->op->unary, 1);
    } else {
        EXPECT_EQ(function, nullptr);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, EqParserOperandTest,
                         ::testing::Values(OperandCase{"", 0, false},
                                           OperandCase{"7", 0, false},
                                           OperandCase{"2+sin(3)", 2, true},
                                           OperandCase{"2+sin3", 2, true},
                                           OperandCase{"2×-3", 2, false},
                                           OperandCase{"(2+3", 3, false},
                                           OperandCase{"2+", 2, false},
                                           OperandCase{"2+(", 3, false},
                                           OperandCase{"2×(1+2)", 2, false},
                                           OperandCase{"-x!(5)", 0, false}));
// clang-format on

// Applies one edit to the tokens of a text and compares the expression written.
struct EditCase {
    const char* text;
    const char* name; // row given to ApplyToLastOperand; "" takes the function off
    const char* written;
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << '"' << c.text << "\" with \"" << c.name << '"';
}

class EqParserEditTest : public ::testing::TestWithParam<EditCase> {};

// Applying a function wraps the last operand in it with parentheses and nests over an existing
// function. "_" toggles a leading minus, and x! on an empty operand or an unknown name leaves the
// text unchanged. Removing a function keeps one pair of parentheses only when its argument is a
// group ("sin(1+2)" leaves "(1 + 2)", "sin(30)" leaves "30"). Without a function, removal does
// nothing.
TEST_P(EqParserEditTest, EditsTheLastOperand) {
    const EditCase& c = GetParam();
    EqParser parser;
    parser.Parse(c.text);
    if (*c.name == '\0') {
        parser.RemoveFunctionFromLastOperand();
    } else {
        parser.ApplyToLastOperand(c.name);
    }
    EXPECT_EQ(parser.ToString(), c.written);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Edits, EqParserEditTest,
    ::testing::Values(EditCase{"30", "sin", "sin(30)"},
                      EditCase{"(1+2)", "sin", "sin(1 + 2)"},
                      EditCase{"2×sin(1)", "cos", "2 × cos(sin(1))"},
                      EditCase{"2+-(3)", "sqrt", "2 + sqrt(-(3))"},
                      EditCase{"", "sin", "sin()"},
                      EditCase{"2+", "ln", "2 + ln()"},
                      EditCase{"5", "_", "-5"},
                      EditCase{"2+-5", "_", "2 + 5"},
                      EditCase{"2+", "_", "2 + -"},
                      EditCase{"5", "x!", "(5)!"},
                      EditCase{"2+", "x!", "2 + "},
                      EditCase{"2+5", "pow", "2 + 5"},
                      EditCase{"sin(30)", "", "30"},
                      EditCase{"sin(1+2)", "", "(1 + 2)"},
                      EditCase{"sin(-3)", "", "-3"},
                      EditCase{"sin(cos(3))", "", "cos(3)"},
                      EditCase{"2+sin((1+2)×3)", "", "2 + ((1 + 2) × 3)"},
                      EditCase{"2+sin((1+2))", "", "2 + (1 + 2)"},
                      EditCase{"2×sqrt3", "", "2 × 3"},
                      EditCase{"sqrt()", "", ""},
                      EditCase{"2+3", "", "2 + 3"}));
// clang-format on

TEST(EqParserTest, MinusTwiceGivesTheOperandBack) {
    // A second minus removes the one the first added.
    EqParser parser("2+5");
    parser.ApplyToLastOperand("_");
    EXPECT_EQ(parser.ToString(), "2 + -5");
    parser.ApplyToLastOperand("_");
    EXPECT_EQ(parser.ToString(), "2 + 5");
}

// Only the tokens from the last operand onward are evaluated, and all six tokens stay in the list.
// With no operand after "+", the result is null and the error text is "Invalid Equation".
TEST(EqParserTest, EvaluateLastOperandEvaluatesOnlyTheTail) {
    EqParser parser;
    parser.Parse("2+sind(30)");
    EqDigit* value = parser.EvaluateLastOperand();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->ToString(20), "0.5");
    EXPECT_EQ(parser.TokenCount(), 6);

    parser.Parse("2+");
    EXPECT_EQ(parser.EvaluateLastOperand(), nullptr);
    EXPECT_EQ(parser.ErrorText(), "Invalid Equation");
}

// "3+" fails to evaluate alone and is not appended. "2×pi" evaluates and is joined after the
// existing "+". Appending "" leaves the five tokens 1, +, 2, ×, pi.
TEST(EqParserTest, AppendExpressionTakesOnlyTextsThatEvaluate) {
    EqParser parser("1+");
    parser.AppendExpression("3+");
    EXPECT_EQ(parser.ToString(), "1 + ");

    parser.AppendExpression("2×pi");
    EXPECT_EQ(parser.ToString(), "1 + 2 × pi");
    EXPECT_EQ(Outcome(parser), "7.2831853071795864769");

    parser.AppendExpression("");
    EXPECT_EQ(parser.TokenCount(), 5);
}

} // namespace
