/*
 * Checks that a calculator's saved bytes load back into another calculator with the same screen,
 * the same bytes when saved again, and the same response to later keys. It also checks that cut,
 * random or bit-flipped bytes either load or reset the calculator to a blank screen. States come
 * from pressing keys on a new calculator and calling Save, or are written field by field with
 * EqStateWriter. Load reports a failure through its return value, a line printed to stdout and an
 * optional failure callback; the helpers capture stdout so each test can compare all three. A
 * stored fixture file pins the byte layout.
 */
#include "Calculator.h"

#include "EqDigit.h"
#include "EqParser.h"
#include "EqStateWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;
using Keys = std::vector<std::string>;

// Mid-expression: memory set, a group open, a function applied, an operator pending.
const Keys FixtureKeys = {"5", "M+", "2", "+", "(", "3", "0", "sind", "×", "4"};
// Built from CALC_SOURCE_DIR so the test reads and writes the fixture in the source tree, whatever
// directory the tests run from.
const std::string FixturePath =
    std::string(CALC_SOURCE_DIR) + "/tests/fixtures/calculator_state.bin";

// What the screen reads from the calculator after a key.
struct Shown {
    std::string display;
    std::string equation;
    bool enteringNumber = false;
    bool hasMemory = false;
    // The defaulted equality compares all four fields, so one EXPECT_EQ checks the whole screen at
    // once.
    bool operator==(const Shown&) const = default;
};

// Lets gtest print a Shown on failure: both strings quoted, then the two flags as digits with no
// space, e.g. "4" "2 + (sind(30) ×" 11.
void PrintTo(const Shown& shown, std::ostream* out) {
    *out << '"' << shown.display << "\" \"" << shown.equation << "\" " << shown.enteringNumber
         << shown.hasMemory;
}

Shown Show(Calculator& calculator) {
    // The braced values follow the field order of Shown: display, equation, entering flag, memory
    // flag.
    return {calculator.DisplayString(), calculator.EquationString(), calculator.IsEnteringNumber(),
            calculator.HasMemory()};
}

class SavedStateTest : public ::testing::Test {
protected:
    static void Press(Calculator& calculator, const Keys& keys) {
        for (const std::string& key : keys) {
            calculator.Press(key);
        }
    }

    // The bytes of a new calculator after the keys.
    static std::vector<char> SavedAfter(const Keys& keys) {
        Calculator calculator(true, ",", ".");
        Press(calculator, keys);
        return calculator.Save();
    }

    // Loads the bytes and returns what the load printed; a load reports failure
    // exactly when it prints one.
    static std::string LoadPrinting(Calculator& calculator, const std::vector<char>& bytes) {
        CaptureStdout();
        // Stdout is captured only around Load, so a line printed by a key press is not counted as
        // a load message.
        const bool loaded = calculator.Load(bytes);
        std::string printed = GetCapturedStdout();
        // A load that succeeds while printing, or fails silently, is reported here, and the test
        // still gets the text to compare.
        EXPECT_EQ(loaded, printed.empty()) << printed;
        return printed;
    }

    static std::vector<char> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A path that cannot be opened yields an empty vector, which the fixture test's
        // ASSERT_FALSE catches.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A calculator state written field by field, with the number blobs given (and the
    // parser's saved form, else that of "2+3").
    static std::vector<char> StateWith(const std::vector<char>& operand,
                                       const std::vector<char>& memory,
                                       std::optional<std::vector<char>> parserBlob = {}) {
        EqParser parser("2+3");
        // Fields are written in the order the loader reads them: display text, three flags,
        // operand blob, an empty blob, memory blob, parser blob, then three strings.
        EqStateWriter writer;
        // "12" is the display text that a successful load puts on screen, as the expected Shown
        // values of the tests using StateWith show.
        writer.WriteString("12");
        writer.WriteBool(false);
        writer.WriteBool(false);
        writer.WriteBool(false);
        writer.WriteBytes(operand);
        writer.WriteBytes({});
        writer.WriteBytes(memory);
        writer.WriteBytes(parserBlob ? *parserBlob : parser.Save());
        writer.WriteString("");
        writer.WriteString("");
        writer.WriteString("");
        return writer.Bytes();
    }

    // Every calculator in the file is made with the same arguments, so saved bytes from different
    // calculators can be compared byte for byte.
    Calculator calculator{true, ",", "."};
};

TEST_F(SavedStateTest, NewCalculatorSavesAs172BytesAndLoadsBackTheSame) {
    const std::vector<char> saved = calculator.Save();
    EXPECT_EQ(saved.size(), 172u);
    Calculator restored(true, ",", ".");
    // Keys are pressed on the target first, so a load that kept any of the old state would show up
    // in Show or Save.
    Press(restored, {"7", "M+", "("});
    EXPECT_EQ(LoadPrinting(restored, saved), "");
    EXPECT_EQ(restored.Save(), saved);
    EXPECT_EQ(Show(restored), Show(calculator));
}

// The fixture is the state after FixtureKeys; it guards the stored form against change.
// CALC_WRITE_FIXTURES=1 writes it anew.
TEST_F(SavedStateTest, FixtureReadsBackAndIsWrittenAgainByteForByte) {
    const std::vector<char> written = SavedAfter(FixtureKeys);
    if (std::getenv("CALC_WRITE_FIXTURES") != nullptr) {
        // Writing before reading makes the comparison below pass on the run that refreshes the
        // fixture.
        std::ofstream(FixturePath, std::ios::binary).write(written.data(), written.size());
    }
    const std::vector<char> fixture = ReadFile(FixturePath);
    ASSERT_FALSE(fixture.empty()) << FixturePath;
    EXPECT_EQ(written, fixture);

    EXPECT_EQ(LoadPrinting(calculator, fixture), "");
    // The keys give display "4" still being typed, memory set by M+, and sind shown applied to 30
    // inside the open group.
    EXPECT_EQ(Show(calculator), (Shown{"4", "2 + (sind(30) ×", true, true}));
    EXPECT_EQ(calculator.Save(), fixture);
}

struct RestartCase {
    Keys before;
    Keys after;
};

void PrintTo(const RestartCase& c, std::ostream* out) {
    for (const std::string& key : c.before) {
        *out << '[' << key << ']';
    }
    *out << " |";
    for (const std::string& key : c.after) {
        *out << '[' << key << ']';
    }
}

class SavedStateRestartTest : public SavedStateTest,
                              public ::testing::WithParamInterface<RestartCase> {};

TEST_P(SavedStateRestartTest, NextKeysActAsWithoutTheRestart) {
    const RestartCase& c = GetParam();
    Press(calculator, c.before);
    Calculator restarted(true, ",", ".");
    // Each later key is compared after every press, not only at the end, so the first key that
    // diverges is named in the message.
    EXPECT_EQ(LoadPrinting(restarted, calculator.Save()), "");
    EXPECT_EQ(Show(restarted), Show(calculator));
    for (const std::string& key : c.after) {
        calculator.Press(key);
        restarted.Press(key);
        EXPECT_EQ(Show(restarted), Show(calculator)) << "after " << key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    KeySequences, SavedStateRestartTest,
    ::testing::Values(RestartCase{FixtureKeys, {")", "=", "="}},
                      RestartCase{FixtureKeys, {"<-", "5", "+", "1", "=", "MR"}},
                      RestartCase{{"2", "+", "sin", "(", "3", "0"}, {")", "=", "="}},
                      RestartCase{{"2", "+", "3", "="}, {"=", "+/-", "=", "+", "4", "="}},
                      RestartCase{{"9", "+", "1", "6", "sqrt"}, {"=", "="}},
                      RestartCase{{"5", "M+", "2", "×", "(", "3"}, {"+", "MR", ")", "=", "M-"}},
                      RestartCase{{"1", "÷", "0", "="}, {"+", "2", "="}},
                      RestartCase{{"2", "0", "0", "+", "1", "0", "%"}, {"=", "="}},
                      RestartCase{{"2", "+", "3", "4", "<-"}, {"<-", "7", "="}}));

TEST_F(SavedStateTest, EveryCutOfAStateResetsTheCalculator) {
    const std::vector<char> saved =
        SavedAfter({"5", "M+", "2", "+", "3", "=", "×", "sin", "(", "3"});
    // Every prefix shorter than the whole state, from zero bytes up, must fail with a "Failed to
    // read" line and leave a blank screen.
    for (std::size_t length = 0; length < saved.size(); ++length) {
        Calculator target(true, ",", ".");
        Press(target, {"4", "M+", "8", "+", "("});
        const std::string printed =
            LoadPrinting(target, std::vector<char>(saved.begin(), saved.begin() + length));
        EXPECT_EQ(printed.rfind("Error loading calculator state: Failed to read ", 0), 0u)
            << length << ": " << printed;
        EXPECT_EQ(Show(target), (Shown{"0", "", false, false})) << length;
    }
    // The uncut bytes load cleanly, so each failure above comes only from the cut.
    EXPECT_EQ(LoadPrinting(calculator, saved), "");
}

TEST_F(SavedStateTest, BrokenParserPartPrintsBothLinesParserFirst) {
    EqStateWriter writer;
    writer.WriteString("5");
    for (int flag = 0; flag < 3; ++flag) {
        writer.WriteBool(false);
    }
    writer.WriteBytes({});
    writer.WriteBytes({});
    writer.WriteBytes({});
    // The expected message shows the parser state starts with an 8-byte length; only 2 of those
    // bytes are present.
    writer.WriteBytes({'\0', '\0'}); // the parser's error length, cut short

    Press(calculator, {"4", "M+", "8", "+"});
    EXPECT_EQ(LoadPrinting(calculator, writer.Bytes()),
              "Error loading parser state: Failed to read 8 bytes from input stream! Read 2\n"
              "Error loading calculator state: Failed to read 8 bytes from input stream! Read 2\n");
    EXPECT_EQ(Show(calculator), (Shown{"0", "", false, false}));
}

TEST_F(SavedStateTest, NumberBlobsOfTheWrongLengthReadAsZero) {
    EqDigit five("5");
    std::vector<char> blob = five.Save();
    for (const std::size_t length : {71u, 73u}) {
        // Both rounds resize the same blob, so the second holds the first 71 bytes followed by two
        // zero bytes.
        blob.resize(length, '\0');
        Calculator restored(true, ",", ".");
        EXPECT_EQ(LoadPrinting(restored, StateWith(blob, blob)), "") << length;
        // Display and equation come from the string "12" and the parser blob of "2+3"; the memory
        // flag is false, so the wrong-length memory blob left no memory.
        EXPECT_EQ(Show(restored), (Shown{"12", "2 + 3", false, false})) << length;
    }
}

TEST_F(SavedStateTest, MissingMemoryLoadsAsZero) {
    EXPECT_EQ(LoadPrinting(calculator, StateWith({}, {})), "");
    EXPECT_FALSE(calculator.HasMemory());
    calculator.Press("MR");
    // Recalling a memory that was never set shows zero as "0.0".
    EXPECT_EQ(calculator.DisplayString(), "0.0");
}

TEST_F(SavedStateTest, LegacyMemoryBlobSetsTheMemory) {
    EqDigit stored("5");
    const std::vector<char> blob = stored.Save();
    // SetMemory takes a number loaded straight from an EqDigit blob, outside a full calculator
    // state.
    calculator.SetMemory(EqDigit::Load(blob.data(), blob.size()));
    EXPECT_TRUE(calculator.HasMemory());
    calculator.Press("MR");
    EXPECT_EQ(calculator.DisplayString(), "5");
}

// Damaged states either load or reset; the calculator stays usable either way.
class DamagedStateTest : public SavedStateTest {
protected:
    // Loads the bytes, checks that a failed load (told through the failure callback)
    // left the calculator reset, then uses it. Returns whether the load failed.
    static bool LoadAndUse(const std::vector<char>& bytes) {
        Calculator target(true, ",", ".");
        std::vector<std::string> failures;
        target.SetFailureCallback([&](const std::string& line) { failures.push_back(line); });
        CaptureStdout();
        target.Load(bytes);
        const Shown loaded = Show(target);
        (void)target.Save();
        // The keys close a group that may not be open, recall memory and store into it, so any odd
        // state the load accepted gets used.
        Press(target, {"=", "1", "+", "MR", ")", "=", "M+"});
        const Shown used = Show(target);
        const std::string printed = GetCapturedStdout();
        if (!failures.empty()) {
            EXPECT_EQ(loaded, (Shown{"0", "", false, false}));
            EXPECT_TRUE(failures.back().starts_with("Error loading calculator state: "));
            // The last failure line must also appear in stdout followed by a newline, so the
            // callback and the printed output match.
            EXPECT_NE(printed.find(failures.back() + "\n"), std::string::npos);
        }
        EXPECT_FALSE(used.display.empty());
        return !failures.empty();
    }
};

TEST_F(DamagedStateTest, AFailedLoadIsPrintedAndToldToTheOwnerAndResets) {
    Calculator target(true, ",", ".");
    Press(target, {"7", "M+", "("});
    std::vector<std::string> failures;
    target.SetFailureCallback([&](const std::string& line) { failures.push_back(line); });
    std::vector<char> parserBlob = EqParser("2+3").Save();
    // Dropping the parser blob's last byte makes only the parser part fail, which also fails the
    // calculator load.
    parserBlob.resize(parserBlob.size() - 1);
    const std::string printed = LoadPrinting(target, StateWith({}, {}, parserBlob));
    ASSERT_EQ(failures.size(), 2u); // the parser's line, then the calculator's
    EXPECT_TRUE(failures[0].starts_with("Error loading parser state: "));
    EXPECT_TRUE(failures[1].starts_with("Error loading calculator state: "));
    EXPECT_EQ(printed, failures[0] + "\n" + failures[1] + "\n");
    EXPECT_EQ(Show(target), (Shown{"0", "", false, false}));
}

TEST_F(DamagedStateTest, RandomBytesNeverBreakTheCalculator) {
    // The fixed seed keeps the 500 byte strings the same on every run, so a failing round can be
    // reproduced.
    std::mt19937 random(104);
    std::uniform_int_distribution<int> byte(0, 255);
    // Sizes run from 0 to 400 inclusive, so an empty input is also possible.
    std::uniform_int_distribution<std::size_t> size(0, 400);
    for (int round = 0; round < 500; ++round) {
        std::vector<char> bytes(size(random));
        for (char& b : bytes) {
            b = static_cast<char>(byte(random));
        }
        (void)LoadAndUse(bytes);
    }
}

TEST_F(DamagedStateTest, EveryFlippedBitOfAStateIsSurvived) {
    const std::vector<char> saved =
        SavedAfter({"5", "M+", "2", "+", "3", "=", "×", "sin", "(", "π", "+", "1", "÷", "0"});
    int failed = 0;
    for (std::size_t bit = 0; bit < saved.size() * 8; ++bit) {
        std::vector<char> flipped = saved;
        // Bit index n flips bit n % 8 of byte n / 8; for example bit 13 applies mask 0x20 to byte
        // 1.
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        failed += LoadAndUse(flipped) ? 1 : 0;
    }
    // Most flips are caught by the reader; some only change a value.
    EXPECT_GT(failed, 0);
}

} // namespace
