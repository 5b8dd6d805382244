/*
 * Tests the calculator engine by driving it as a screen would: `Screen` sends each key label,
 * pasted text or appended expression to a `Calculator` and after every action reads back the
 * display, the equation line, whether a number is being entered and the memory indicator, while
 * the engine's click and log callbacks fill its counters. Table rows (`KeyRow`) run through
 * `ExpectRow` twice, once with "," grouping and "." decimals and once with every separator in the
 * row and the locale exchanged. Separate tests cover precision, the pending expression, operator
 * signs, whole-label matching, memory setting, very long or malformed input, paste-versus-typed
 * equivalence and a seeded random walk over every known key title.
 */
#include "Calculator.h"

#include "EqDigit.h"
#include "EqEngine.h"
#include "EqOperator.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using LogCall = std::pair<std::string, std::string>;
using Keys = std::vector<std::string>;

// A key sequence on a new calculator and what the screen shows after its last key.
// "paste:" and "append:" actions hand the rest of the text to PasteText and
// AppendExpression. Unset expectations are not the point of the row.
struct KeyRow {
    // Applied in order, each one through `Screen::Act`, so an entry may be a key label or a
    // "paste:"/"append:" action.
    Keys keys{};
    // The only expectation `ExpectRow` always checks; the optional fields below are compared only
    // when set.
    std::string display{};
    // Compared against the equation line after the last key; unset means that row does not check
    // it.
    std::optional<std::string> equation{};
    // An engaged empty vector (`NoLog`) asserts that nothing was logged, which differs from
    // leaving the field unset.
    std::optional<std::vector<LogCall>> logs{};
    // Total click callbacks over all keys, e.g. "2", "+", "3", "=" gives 4 while ignored labels
    // add none.
    std::optional<int> clicks{};
    std::optional<bool> hasMemory{};
};

// Names a row by its keys, e.g. "[2][+][3][=]", so a failing case reads as the sequence pressed
// rather than the struct's raw bytes.
void PrintTo(const KeyRow& row, std::ostream* out) {
    for (const std::string& key : row.keys) {
        *out << '[' << key << ']';
    }
}

// Matched with `starts_with`, so only a leading prefix counts; "paste:" followed by nothing hands
// an empty text to `PasteText`.
const std::string PastePrefix = "paste:";
const std::string AppendPrefix = "append:";

// Exchanges "," and "." everywhere: the same sequence in a locale that groups with "."
// and writes decimals with ",".
std::string SwapSeparators(std::string text) {
    for (char& c : text) {
        c = c == ',' ? '.' : c == '.' ? ',' : c;
    }
    return text;
}

// Every text field of a row is swapped, keys included: the "." decimal key becomes ",", and the
// "," grouping label that the first locale ignores becomes ".", the grouping mark of the second,
// so it stays an ignored label. Clicks and memory carry no separators and are kept.
KeyRow SwapSeparators(KeyRow row) {
    for (std::string& key : row.keys) {
        key = SwapSeparators(key);
    }
    row.display = SwapSeparators(row.display);
    if (row.equation) {
        row.equation = SwapSeparators(*row.equation);
    }
    if (row.logs) {
        for (auto& [expression, result] : *row.logs) {
            expression = SwapSeparators(expression);
            result = SwapSeparators(result);
        }
    }
    return row;
}

// Drives a calculator as the screen does: after every key it reads the display, the
// equation line, the clear key's title and the memory indicator.
class Screen {
public:
    // The callbacks capture `this`, so a `Screen` must stay at its address while its calculator
    // can still call them; every test here builds it in place and never moves it.
    Screen(const std::string& grouping, const std::string& decimal)
        : calculator(true, grouping, decimal) {
        calculator.SetClickCallback([this] { ++clicks; });
        // Records each expression and result pair in the order the engine reports them, so rows
        // can check both the content and the count of evaluations.
        calculator.SetLogCallback([this](const std::string& expression, const std::string& result) {
            logs.emplace_back(expression, result);
        });
    }

    // Dispatches by prefix, then snapshots four readings, so after any action the fields describe
    // exactly the state that action left; `PendingExpression` is not snapshotted and tests call it
    // directly.
    void Act(const std::string& action) {
        if (action.starts_with(PastePrefix)) {
            calculator.PasteText(action.substr(PastePrefix.size()));
        } else if (action.starts_with(AppendPrefix)) {
            calculator.AppendExpression(action.substr(AppendPrefix.size()));
        } else {
            calculator.Press(action);
        }
        display = calculator.DisplayString();
        equation = calculator.EquationString();
        entering = calculator.IsEnteringNumber();
        hasMemory = calculator.HasMemory();
    }

    // Snapshots after every key, so the fields end up holding the state after the last key; an
    // empty list leaves the defaults untouched.
    void Act(const Keys& actions) {
        for (const std::string& action : actions) {
            Act(action);
        }
    }

    Calculator calculator;
    std::string display;
    std::string equation;
    // Stays false until the first `Act`, which is why the clear-key test asks the calculator
    // itself for the state before any key.
    bool entering = false;
    bool hasMemory = false;
    std::vector<LogCall> logs;
    int clicks = 0;
};

class CalculatorTest : public ::testing::Test {};

// Builds a fresh `Screen` per call so rows never share memory, clicks or logs; `display` is always
// compared, every optional field only if the row sets it.
void ExpectRow(const KeyRow& row, const std::string& grouping, const std::string& decimal) {
    Screen screen(grouping, decimal);
    screen.Act(row.keys);
    EXPECT_EQ(screen.display, row.display);
    if (row.equation) {
        EXPECT_EQ(screen.equation, *row.equation);
    }
    if (row.logs) {
        EXPECT_EQ(screen.logs, *row.logs);
    }
    if (row.clicks) {
        EXPECT_EQ(screen.clicks, *row.clicks);
    }
    if (row.hasMemory) {
        EXPECT_EQ(screen.hasMemory, *row.hasMemory);
    }
}

// Mixes the shared fixture with the row parameter so both tests below instantiate over the same
// row suites.
class CalculatorKeys : public CalculatorTest, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(CalculatorKeys, ShowsDisplayEquationLogAndClicks) {
    ExpectRow(GetParam(), ",", ".");
}

// The same rows in the mirrored locale: a row expecting "1,234,567" now expects "1.234.567" with
// "." as grouping.
TEST_P(CalculatorKeys, SameWithDecimalCommaAndGroupingDot) {
    ExpectRow(SwapSeparators(GetParam()), ".", ",");
}

// An empty but engaged log expectation, used by rows whose point is that no evaluation was
// reported.
const std::vector<LogCall> NoLog;

// Entry editing, backspace, clear, memory recall and how decorated titles map to keys. Worked
// example: "1 + 2" then five "<-" removes "2", then the operator, then "1" and leaves "0" with an
// empty equation after 8 clicks, one per key.
INSTANTIATE_TEST_SUITE_P(
    KeyMachine, CalculatorKeys,
    ::testing::Values(
        KeyRow{.keys = {"2", "+", "3", "="},
               .display = "5",
               .equation = "2 + 3 =",
               .logs = std::vector<LogCall>{{"2 + 3", "5"}},
               .clicks = 4},
        KeyRow{.keys = {"0", "0", "5", ".", ".", "2", "e", "e", "3"},
               .display = "5.2e3",
               .equation = "",
               .clicks = 9},
        KeyRow{.keys = {"1", "2", "3", "4", "5", "6", "7"}, .display = "1,234,567", .equation = ""},
        KeyRow{.keys = {"1", "2", "3", "4", "5", "6", "7", "+"},
               .display = "1,234,567",
               .equation = "1,234,567 +"},
        KeyRow{.keys = {"1", "2", "3", "<-"}, .display = "12", .equation = ""},
        KeyRow{.keys = {"1", "2", "3", "<-", "<-"}, .display = "1", .equation = ""},
        KeyRow{.keys = {"1", "2", "3", "<-", "<-", "<-"}, .display = "0", .equation = ""},
        KeyRow{.keys = {"1", "+", "2", "<-", "<-", "<-", "<-", "<-"},
               .display = "0",
               .equation = "",
               .clicks = 8},
        KeyRow{.keys = {"2", "+", "<-"}, .display = "2", .equation = ""},
        KeyRow{.keys = {"2", "+", "<-", "5"}, .display = "25", .equation = ""},
        KeyRow{.keys = {"5", "sqrt", "sin", "<-"}, .display = "0", .equation = "sqrt(5)"},
        KeyRow{.keys = {"5", "sqrt", "sin", "<-", "<-"}, .display = "5", .equation = ""},
        KeyRow{.keys = {"(", "2", "+", "3", ")", "<-"}, .display = "3", .equation = "(2 +"},
        KeyRow{.keys = {"(", "2", "+", "3", ")", "4"}, .display = "4", .equation = ""},
        KeyRow{.keys = {"2", "+", "9", "sqrt", "5"}, .display = "5", .equation = ""},
        KeyRow{.keys = {"(", ")"}, .display = "0", .equation = ""},
        KeyRow{.keys = {"(", ")", "5"}, .display = "5", .equation = ""},
        KeyRow{.keys = {"2", "+", "3", "=", ")"}, .display = "5", .equation = "", .clicks = 4},
        KeyRow{.keys = {"2", "+", "3", "=", ")", "="},
               .display = "8",
               .equation = "5 + 3 =",
               .logs = std::vector<LogCall>{{"2 + 3", "5"}, {"5 + 3", "8"}}},
        KeyRow{.keys = {"3", "+", "C"}, .display = "0", .equation = "3 +"},
        KeyRow{.keys = {"3", "+", "C", "C"}, .display = "0", .equation = ""},
        // Nothing to evaluate: the display stays, and nothing is logged.
        KeyRow{.keys = {"="}, .display = "0", .equation = "", .logs = NoLog, .clicks = 1},
        KeyRow{.keys = {"AC", "="},
               .display = "0.0",
               .equation = "0.0 =",
               .logs = std::vector<LogCall>{{"0", "0.0"}}},
        KeyRow{.keys = {"5", "+/-", "3"}, .display = "-53", .equation = ""},
        KeyRow{.keys = {"MR"}, .display = "0", .equation = "", .hasMemory = false},
        KeyRow{.keys = {"MR", "MR"}, .display = "0.0", .hasMemory = false},
        // Ignored labels, decorated titles and the first-word rule.
        KeyRow{.keys = {" ", "\t\n", ","}, .display = "0", .equation = "", .clicks = 0},
        KeyRow{.keys = {"2", "x^y", "3", "="}, .display = "8", .equation = "2 ^ 3 ="},
        KeyRow{.keys = {"2", "xʸ", "3", "="}, .display = "8", .equation = "2 ^ 3 ="},
        KeyRow{.keys = {"5", "±", "3"}, .display = "-53", .equation = ""},
        KeyRow{.keys = {"0", " sin "}, .display = "0.0", .equation = "sin(0.0)"},
        KeyRow{.keys = {"4", "¹⁄ₓ"}, .display = "0.25", .equation = "1/(4)"},
        KeyRow{.keys = {"8", "log₂"}, .display = "3", .equation = "log₂(8)"},
        KeyRow{.keys = {"3", "x²", "="}, .display = "9", .equation = "sqr(3) ="},
        KeyRow{.keys = {"1", "2", "3", "4", "5"}, .display = "12,345", .equation = ""},
        // A "D" takes a whole character off the entry.
        KeyRow{.keys = {"π", "D"}, .display = "0", .equation = ""}));

// Precedence, repeated "=", groups, percent, memory and pasted or appended text. Worked example:
// "2 + 3 × 4 =" multiplies first and gives 14, and another "=" repeats the last "× 4" on 14 to
// give 56; "200 + 10 %" shows 20, which is 10 % of 200, so "=" logs "200 + 20" and shows 220.
INSTANTIATE_TEST_SUITE_P(
    Operations, CalculatorKeys,
    ::testing::Values(
        KeyRow{.keys = {"2", "+", "3", "×"}, .display = "5", .equation = "2 + 3 ×"},
        KeyRow{.keys = {"2", "+", "3", "×", "4", "="},
               .display = "14",
               .equation = "2 + 3 × 4 =",
               .logs = std::vector<LogCall>{{"2 + 3 × 4", "14"}}},
        KeyRow{.keys = {"2", "+", "3", "×", "4", "=", "="},
               .display = "56",
               .equation = "14 × 4 =",
               .logs = std::vector<LogCall>{{"2 + 3 × 4", "14"}, {"14 × 4", "56"}}},
        KeyRow{.keys = {"2", "+", "3", "=", "+"}, .display = "5", .equation = "5 +"},
        KeyRow{.keys = {"2", "+", "3", "=", "4"}, .display = "4", .equation = ""},
        KeyRow{.keys = {"2", "+", "×", "3", "="}, .display = "6", .equation = "2 × 3 ="},
        KeyRow{.keys = {"9", "+", "1", "6", "sqrt"}, .display = "4", .equation = "9 + sqrt(16)"},
        KeyRow{.keys = {"9", "+", "1", "6", "sqrt", "="},
               .display = "13",
               .equation = "9 + sqrt(16) ="},
        KeyRow{.keys = {"9", "+", "1", "6", "sqrt", "=", "="},
               .display = "3.6055512754639892931",
               .equation = "sqrt(13) ="},
        KeyRow{.keys = {"5", "sqrt", "="},
               .display = "2.2360679774997896964",
               .equation = "sqrt(5) ="},
        KeyRow{.keys = {"5", "sqrt", "=", "="},
               .display = "1.4953487812212205419",
               .equation = "sqrt(2.2360679774997896964) ="},
        KeyRow{.keys = {"2", "×", "(", "3", "+"}, .display = "6", .equation = "2 × (3 +"},
        KeyRow{
            .keys = {"2", "×", "(", "3", "+", "4", ")"}, .display = "7", .equation = "2 × (3 + 4)"},
        KeyRow{.keys = {"2", "×", "(", "3", "+", "4", ")", "+"},
               .display = "14",
               .equation = "2 × (3 + 4) +"},
        KeyRow{.keys = {"2", "×", "(", "3", "+", "4", ")", "+", "1", "="},
               .display = "15",
               .equation = "2 × (3 + 4) + 1 ="},
        KeyRow{.keys = {"5", "(", "+", "3", ")", "="}, .display = "8", .equation = "(5 + 3) ="},
        KeyRow{.keys = {"2", "(", "3", ")"}, .display = "3", .equation = "(3)"},
        KeyRow{
            .keys = {"(", "3", "+", "6", ")", "sqrt"}, .display = "3", .equation = "sqrt(3 + 6)"},
        KeyRow{.keys = {"(", "3", "+", "6", ")", "+/-"}, .display = "-9", .equation = "-(3 + 6)"},
        KeyRow{
            .keys = {"(", "3", "+", "6", ")", "+/-", "+/-"}, .display = "9", .equation = "(3 + 6)"},
        KeyRow{.keys = {"2", ".", "5", "0", "+", "3", "="},
               .display = "5.5",
               .equation = "2.5 + 3 =",
               .logs = std::vector<LogCall>{{"2.50 + 3", "5.5"}}},
        KeyRow{.keys = {"1", "÷", "0", "="}, .display = "Undefined"},
        KeyRow{.keys = {"4", "+/-", "sqrt"}, .display = "Not A Number", .equation = "sqrt(-4)"},
        KeyRow{.keys = {"2", "0", "0", "+", "1", "0", "%"}, .display = "20", .equation = "200 +"},
        KeyRow{.keys = {"2", "0", "0", "+", "1", "0", "%", "="},
               .display = "220",
               .logs = std::vector<LogCall>{{"200 + 20", "220"}}},
        KeyRow{.keys = {"2", "0", "0", "×", "1", "0", "%"}, .display = "0.1"},
        KeyRow{.keys = {"2", "0", "0", "×", "1", "0", "%", "="}, .display = "20"},
        KeyRow{.keys = {"5", "0", "%"}, .display = "0.5"},
        KeyRow{.keys = {"2", "+", "3", "=", "+/-"}, .display = "-5", .equation = ""},
        KeyRow{.keys = {"2", "+", "3", "=", "+/-", "="}, .display = "-8", .equation = "-5 + -3 ="},
        KeyRow{.keys = {"5", "M+", "C", "MR", "+/-", "+", "1", "="}, .display = "-4"},
        KeyRow{.keys = {"5", "M+", "C", "MR", "+/-", "+", "1", "=", "MR"}, .display = "5"},
        KeyRow{.keys = {"2", "+", "3", "M+"},
               .display = "5",
               .equation = "2 + 3 =",
               .logs = std::vector<LogCall>{{"2 + 3", "5"}},
               .clicks = 5,
               .hasMemory = true},
        KeyRow{.keys = {"2", "+", "3", "M+", "MR"}, .display = "5"},
        KeyRow{.keys = {"2", "×", "(", "3", "+", "4", "M+"},
               .display = "14",
               .equation = "2 × (3 + 4) =",
               .clicks = 9,
               .hasMemory = true},
        KeyRow{.keys = {"2", "×", "(", "3", "+", "4", "M+", "MR"}, .display = "14"},
        KeyRow{.keys = {"7", "MS"}, .display = "7", .hasMemory = true},
        KeyRow{.keys = {"7", "MS", "MR"}, .display = "7"},
        KeyRow{.keys = {"7", "MS", "MC"}, .display = "7", .hasMemory = false},
        KeyRow{.keys = {"9", "M-", "4"}, .display = "4"},
        KeyRow{.keys = {"9", "M-", "MR"}, .display = "-9"},
        KeyRow{.keys = {"paste:2+3="},
               .display = "0",
               .equation = "2 + 3",
               .logs = NoLog,
               .clicks = 0},
        KeyRow{.keys = {"paste:2+3=", "="}, .display = "5", .equation = "2 + 3 ="},
        KeyRow{.keys = {"paste:2+3=", "4", "="}, .display = "36", .equation = "2 + 34 ="},
        KeyRow{.keys = {"AC", "paste:-1,234.5"}, .display = "-1,234.5", .clicks = 7},
        KeyRow{.keys = {"2", "+", "3", "=", "paste:1.5e-7"}, .display = "1.5e-7"},
        KeyRow{.keys = {"paste:2×3"}, .display = "23"},
        KeyRow{.keys = {"paste:-π"}, .display = "-π"},
        KeyRow{.keys = {"2", "+", "append:3×4"},
               .display = "4",
               .equation = "2 + 3 ×",
               .logs = NoLog,
               .clicks = 2},
        KeyRow{.keys = {"2", "+", "append:3×4", "="}, .display = "14"},
        KeyRow{.keys = {"2", "×", "append:(1+2)"}, .display = "0", .equation = "2 × (1 + 2)"},
        KeyRow{.keys = {"2", "×", "append:(1+2)", "="}, .display = "6"},
        // A second M+ after MR adds to the stored value, not to the text shown before.
        KeyRow{.keys = {"5", "M+", "MR", "M+", "MR"}, .display = "10"},
        // A repeated "=" after a calculation taken whole has nothing to repeat: the result
        // stays. A text that is "=" alone (the editor's Return on "=") adds nothing.
        KeyRow{.keys = {"paste:2+3=", "=", "="},
               .display = "5",
               .equation = "2 + 3 =",
               .logs = std::vector<LogCall>{{"2 + 3", "5"}}},
        KeyRow{.keys = {"paste:2+3=", "=", "paste:=", "="},
               .display = "5",
               .equation = "2 + 3 =",
               .logs = std::vector<LogCall>{{"2 + 3", "5"}}},
        KeyRow{.keys = {"paste:=", "="}, .display = "0", .equation = "", .logs = NoLog},
        KeyRow{.keys = {"2", "+", "3", "=", "paste:=", "="},
               .display = "8",
               .equation = "5 + 3 =",
               .logs = std::vector<LogCall>{{"2 + 3", "5"}, {"5 + 3", "8"}}},
        KeyRow{.keys = {"1", "÷", "0", "=", "="}, .display = "Undefined"},
        KeyRow{.keys = {"=", "=", "5", "+", "1", "="},
               .display = "6",
               .logs = std::vector<LogCall>{{"5 + 1", "6"}}},
        // A pasted number keeps its sign and its exponent's wherever it lands, and
        // replaces a number being typed.
        KeyRow{.keys = {"7", "×", "paste:-5", "="}, .display = "-35", .equation = "7 × -5 ="},
        KeyRow{.keys = {"2", "+", "3", "=", "paste:-5"}, .display = "-5", .equation = ""},
        KeyRow{.keys = {"2", "+", "3", "=", "paste:-5", "="}, .display = "-5"},
        KeyRow{.keys = {"7", "paste:-5"}, .display = "-5", .equation = ""},
        KeyRow{.keys = {"7", "paste:-5", "="}, .display = "-5", .equation = "-5 ="},
        KeyRow{.keys = {"7", "paste:12"}, .display = "12"},
        KeyRow{.keys = {"7", "×", "paste:−1,234.5", "="}, .display = "-8,641.5"},
        KeyRow{.keys = {"7", "×", "paste:1.5e-7", "="}, .display = "0.00000105"},
        KeyRow{.keys = {"7", "e", "3", "paste:1.5e-7"}, .display = "1.5e-7"},
        KeyRow{.keys = {"7", "e", "3", "paste:1e5e-3"}, .display = "1e53"},
        KeyRow{.keys = {"7", "×", "paste:-π"}, .display = "-π", .equation = "7 ×"},
        KeyRow{.keys = {"paste:2+3=", "paste:-5", "="}, .display = "-3", .equation = "2 + -5 ="},
        KeyRow{.keys = {"7", "paste:-"}, .display = "7"},
        // "(" right after a pasted expression adds nothing; ")" then closes the open group
        // instead of dropping its last number.
        KeyRow{.keys = {"paste:(2+3=", "(", ")"}, .display = "5", .equation = "(2 + 3)"}));

// The MPFR default precision is a process-wide setting that stays changed for later tests in the
// same process. 53 bits hold only about 16 significant decimal digits, so twenty correct threes in
// 1/3 show that the engine does not compute at this default.
TEST_F(CalculatorTest, WorksAt256BitsWhateverThePrecisionBefore) {
    mpfr_set_default_prec(53);
    Screen screen(",", ".");
    screen.Act(Keys{"1", "÷", "3", "M+", "MR"});
    EXPECT_EQ(screen.display, "0.33333333333333333333");
}

// The equation line and the entry are joined without a space: "2 +" plus entry "3" gives "2 +3",
// and after "=" the line "2 + 3 =" plus the result "5" gives "2 + 3 =5".
TEST_F(CalculatorTest, PendingExpressionAppendsTheEntryBeingTyped) {
    Screen screen(",", ".");
    screen.Act(Keys{"2", "+", "3"});
    EXPECT_EQ(screen.calculator.PendingExpression(), "2 +3");
    screen.Act("=");
    EXPECT_EQ(screen.calculator.PendingExpression(), "2 + 3 =5");
}

// Called on a const calculator, so the check reads state only; both the ASCII signs and their
// typographic forms must count.
TEST_F(CalculatorTest, IsOperatorTextKnowsTheTypedOperatorSigns) {
    const Calculator calculator(true, ",", ".");
    for (const char* text : {"×", "÷", "−", "%", "^", "+", "-", "/", "*"}) {
        // Streaming the text names the sign that failed inside the loop.
        EXPECT_TRUE(calculator.IsOperatorText(text)) << text;
    }
    // Only a whole sign: not several signs, nor a piece of a multi-byte one.
    for (const char* text : {"x", "e", "5", ".", "", "=", "sin", "+-", "-/", "×÷", "\xC3", "\x97",
                             "\xE2\x88", "+/-", "^ "}) {
        // The rejected inputs include the empty text, "=", words, pairs of signs and a sign
        // followed by a space, so only an exact single sign passes.
        EXPECT_FALSE(calculator.IsOperatorText(text)) << text;
    }
}

// Keys are whole labels: several digits in one label are no key (and no operator),
// and a label that merely contains a key is not that key.
struct LabelRow {
    // Sent as one action after "2", "+", "3", with the expected display, equation and clicks after
    // it.
    std::string label;
    std::string display;
    std::string equation;
    int clicks;
};

// Cut to 12 characters so the 10000-digit label does not flood the failure output.
void PrintTo(const LabelRow& row, std::ostream* out) {
    *out << '[' << row.label.substr(0, 12) << ']';
}

class CalculatorLabelTest : public ::testing::TestWithParam<LabelRow> {};

// Starting from "2 +" with "3" entered, an ignored label leaves display "3", equation "2 +" and 3
// clicks; "7" extends the entry to "37" with a 4th click; an unknown name settles the pending sum,
// so "9x" shows 5 and waits as "2 + 3 9x".
TEST_P(CalculatorLabelTest, MultiCharacterLabelsAreMatchedWhole) {
    Screen screen(",", ".");
    screen.Act(Keys{"2", "+", "3"});
    screen.Act(GetParam().label);
    EXPECT_EQ(screen.display, GetParam().display);
    EXPECT_EQ(screen.equation, GetParam().equation);
    EXPECT_EQ(screen.clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, CalculatorLabelTest,
    ::testing::Values(LabelRow{"90", "3", "2 +", 3}, LabelRow{"89", "3", "2 +", 3},
                      LabelRow{std::string(10000, '9'), "3", "2 +", 3},
                      LabelRow{"7", "37", "2 +", 4},
                      // Not digits: unknown names wait as the pending operator.
                      LabelRow{"9x", "5", "2 + 3 9x", 4}, LabelRow{"+-", "5", "2 + 3 +-", 4},
                      LabelRow{"\xC3", "5", "2 + 3 \xC3", 4}, LabelRow{"×", "5", "2 + 3 ×", 4}));

// Entering stays true after an operator and turns false after a function key or "=".
TEST_F(CalculatorTest, ClearKeyReadsCOnlyWhileANumberIsEntered) {
    Screen screen(",", ".");
    EXPECT_FALSE(screen.calculator.IsEnteringNumber());
    screen.Act("5");
    EXPECT_TRUE(screen.entering);
    screen.Act("+");
    EXPECT_TRUE(screen.entering);
    screen.Act("sqrt");
    EXPECT_FALSE(screen.entering);
    screen.Act(Keys{"AC", "7", "="});
    EXPECT_FALSE(screen.entering);
}

// The snapshot in `screen.display` is from before the switch, so the test reads `DisplayString`
// directly to see the grouping applied to the same entry without another key.
TEST_F(CalculatorTest, AddSeparatorSwitchesGroupingOfTheEntry) {
    Screen screen(",", ".");
    screen.calculator.SetAddSeparator(false);
    screen.Act(Keys{"1", "2", "3", "4", "5", "6", "7"});
    EXPECT_EQ(screen.display, "1234567");
    screen.calculator.SetAddSeparator(true);
    EXPECT_EQ(screen.calculator.DisplayString(), "1,234,567");
}

// Memory set from outside counts at once for `HasMemory`, before any key, and "MR" shows the
// stored 5.
TEST_F(CalculatorTest, SetMemoryRestoresAStoredValue) {
    Screen screen(",", ".");
    screen.calculator.SetMemory(EqDigit("5"));
    EXPECT_TRUE(screen.calculator.HasMemory());
    screen.Act("MR");
    EXPECT_EQ(screen.display, "5");
}

// Labels the key machine ignores: no click, nothing changes.
TEST_F(CalculatorTest, IgnoresEmptyAndWhiteSpaceLabels) {
    // Each label gets a fresh `Screen`; "," is the grouping mark in this locale and is ignored
    // like white space, so the state stays "3", "2 +" and 3 clicks.
    for (const std::string& label : {std::string(), std::string(" "), std::string("\t\r\n\v\f"),
                                     std::string(10000, ' '), std::string(",")}) {
        Screen screen(",", ".");
        screen.Act(Keys{"2", "+", "3"});
        screen.Act(label);
        EXPECT_EQ(screen.display, "3");
        EXPECT_EQ(screen.equation, "2 +");
        EXPECT_EQ(screen.clicks, 3);
    }
}

// A name the operator table does not know waits as the pending operator and makes the
// final "=" report an invalid equation.
TEST_F(CalculatorTest, KeepsUnknownOperatorNamesPendingUntilEquals) {
    // The label appears verbatim after "2 " in the equation even when it is not valid UTF-8; 4
    // clicks means "2", the label, "3" and "=" each clicked once.
    for (const std::string& label : {std::string("foo"), std::string("\xff\xfe"),
                                     std::string("\xc3"), std::string(10000, '#')}) {
        Screen screen(",", ".");
        screen.Act(Keys{"2", label});
        EXPECT_EQ(screen.equation, "2 " + label);
        screen.Act(Keys{"3", "="});
        EXPECT_EQ(screen.display, "Invalid Equation");
        EXPECT_EQ(screen.clicks, 4);
    }
}

// 10000 sevens cost one click per character, and grouping by three adds (10000 − 1) / 3 = 3333
// separators. Adding 1 to a 10000-digit number leaves its first twenty significant digits
// unchanged, hence 7.77…78e9999.
TEST_F(CalculatorTest, TakesLongEntriesWhole) {
    Screen screen(",", ".");
    screen.Act("paste:" + std::string(10000, '7'));
    EXPECT_EQ(screen.clicks, 10000);
    EXPECT_EQ(screen.display.size(), 10000 + 3333);
    screen.Act(Keys{"+", "1", "="});
    EXPECT_EQ(screen.display, "7.7777777777777777778e9999");
}

// Each text runs through both paste and append, followed by the same keys touching equals,
// backspace, memory and sign; the only expectation is that the display is never left empty.
TEST_F(CalculatorTest, SurvivesBadPastedAndAppendedText) {
    const std::vector<std::string> texts = {
        "",
        " ",
        "=",
        "==",
        "\xff\xfe",
        "\xc3",
        "1\xe2\x88",
        std::string(10000, '('),
        std::string(10000, '(') + "=",
        "5" + std::string(2000, '!') + "=",
        std::string(10000, '-'),
        std::string(10000, 'e'),
        "sin(" + std::string(5000, '9') + "=",
        "3+",
        "1/0=",
    };
    for (const std::string& text : texts) {
        for (const char* action : {"paste:", "append:"}) {
            Screen screen(",", ".");
            screen.Act(Keys{"2", "+", action + text, "=", "<-", "5", "M+", "+/-", "="});
            EXPECT_FALSE(screen.display.empty());
        }
    }
}

// An expression pasted whole and then evaluated shows and logs what the same keys typed
// one by one show and log.
TEST_F(CalculatorTest, PastedExpressionsEqualTheSameKeysTyped) {
    // Each list is typed key by key and then "=", and also pasted as one text ending in "="
    // followed by a real "=", since a pasted "=" alone does not evaluate; display, equation and
    // log must match.
    const std::vector<Keys> expressions = {
        {"1", "2", "3", "4", "5", "6", "7", "+", "8", "9", "×", "2"},
        {"0", "0", "7", "−", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9",
         "9", "9", "9", "9", "9"},
        {"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
         "0", "0", "÷", "3"},
        {"1", "2", ".", "5", "×", "4", "+", "0", ".", "2", "5"},
        {"(", "2", "+", "3", ")", "×", "4", "5", "6", "7"},
    };
    for (const Keys& keys : expressions) {
        Screen typed(",", ".");
        typed.Act(keys);
        typed.Act("=");
        std::string text;
        // The keys are joined with no spaces, e.g. "(2+3)×4567", which the paste parser must split
        // back into the same keys.
        for (const std::string& key : keys) {
            text += key;
        }
        Screen pasted(",", ".");
        pasted.Act(Keys{"paste:" + text + "=", "="});
        EXPECT_EQ(pasted.display, typed.display) << text;
        EXPECT_EQ(pasted.equation, typed.equation) << text;
        EXPECT_EQ(pasted.logs, typed.logs) << text;
    }
}

// "paste:" with nothing after it: no click and no change, so the state stays "3", "2 +" and 3
// clicks.
TEST_F(CalculatorTest, PasteIgnoresEmptyText) {
    Screen screen(",", ".");
    screen.Act(Keys{"2", "+", "3", "paste:"});
    EXPECT_EQ(screen.display, "3");
    EXPECT_EQ(screen.equation, "2 +");
    EXPECT_EQ(screen.clicks, 3);
}

// Every title the screens can send, the decorated ones and the plain operator names.
std::vector<std::string> KeyVocabulary() {
    // Besides digits and key titles the list holds labels that must be ignored ("", " ", ","), an
    // unknown name and a lone byte, so the random walk also hits those paths.
    std::vector<std::string> keys = {
        "0",   "1",   "2",  "3",    "4",   "5",   "6",  "7",     "8",    "9",    ".",
        "e",   "=",   "C",  "AC",   "<-",  "D",   "M+", "M-",    "MR",   "MC",   "MS",
        "+/-", "%",   "(",  ")",    "π",   "pi",  "-π", "-pi",   "Rand", "xʸ",   "x^y",
        "x²",  "x^2", "x³", "x^3",  "¹⁄ₓ", "1/x", "eˣ", "e^x",   "10ˣ",  "10^x", "2ˣ",
        "2^x", "ˣ√y", "±",  "log₂", ",",   "",    " ",  " sin ", "foo",  "\xff"};
    // Adds every name in the operator table, so new operators join the random walk with no edit
    // here.
    for (const EqOperator& row : EqOperatorTable) {
        keys.emplace_back(row.name);
    }
    return keys;
}

TEST_F(CalculatorTest, RandomKeysNeverLeaveTheDisplayEmpty) {
    const std::vector<std::string> keys = KeyVocabulary();
    // A fixed seed makes the 100000 presses the same on every run, so a failing press index can be
    // reproduced.
    std::mt19937 random(20261214);
    // Uses the inclusive range 0 to size − 1, which relies on the vocabulary never being empty.
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    Screen screen(",", ".");
    for (int press = 0; press < 100000; ++press) {
        // A key is drawn on every press even when the text branch replaces it, so the order of
        // draws from the generator stays fixed.
        const std::string& key = keys[pick(random)];
        // About one press in a hundred sends three concatenated vocabulary entries instead, split
        // evenly between paste and append by a second draw.
        if (percent(random) == 0) {
            // Now and then a whole text, as pasted or taken from the log.
            const std::string text = keys[pick(random)] + keys[pick(random)] + keys[pick(random)];
            screen.Act((percent(random) < 50 ? "paste:" : "append:") + text);
        } else {
            screen.Act(key);
        }
        // ASSERT ends the walk at the first empty display and reports how many presses came before
        // it.
        ASSERT_FALSE(screen.display.empty()) << "after " << press << " keys";
        // Every 97th press, starting with press 0, builds the pending expression and discards it,
        // so that call is exercised mid-sequence in every state the walk reaches.
        if (press % 97 == 0) {
            screen.calculator.PendingExpression();
        }
    }
}

} // namespace
