// Whole numbers read from text are held without an EqDigit until one is needed; whatever
// the parser does with them must be what it does with the same number read as an EqDigit.
#include "EqDigit.h"
#include "EqEngine.h"
#include "EqParser.h"
#include "EqSpareDigits.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <string>

namespace {

struct WholeNumberRow {
    const char* text;
    int digits;
};

class EqWholeNumbers : public ::testing::TestWithParam<WholeNumberRow> {
protected:
    void SetUp() override { SetSeparators(true, ",", "."); }
};

TEST_P(EqWholeNumbers, ReadLikeTheNumberAsAnEqDigit) {
    const auto [text, digits] = GetParam();
    EqParser read;
    read.SetDigits(digits);
    read.Parse(std::string(text) + "×1");
    EqParser reference;
    reference.SetDigits(digits);
    reference.PushDigit(EqSpareDigits::Read(text, nullptr));
    reference.PushOperator("×");
    reference.PushDigit(EqSpareDigits::Read("1", nullptr));

    EXPECT_EQ(read.Text(), reference.Text());
    EXPECT_EQ(read.Save(), reference.Save());
    ASSERT_TRUE(read.Evaluate());
    ASSERT_TRUE(reference.Evaluate());
    EXPECT_EQ(mpfr_cmp(read.Result()->Value(), reference.Result()->Value()), 0);
    EXPECT_EQ(read.Result()->ToString(digits), reference.Result()->ToString(digits));
    read.RemoveLastToken();
    read.RemoveLastToken();
    reference.RemoveLastToken();
    reference.RemoveLastToken();
    EXPECT_EQ(read.LastTokenText(), reference.LastTokenText());
    EXPECT_EQ(read.Text(), reference.Text());
}

// Around the 18 digits held as an integer, leading zeros, grouping from four digits on,
// numbers with at least as many digits as written (scientific form), and digits that go on
// as a decimal or an exponent.
INSTANTIATE_TEST_SUITE_P(Texts, EqWholeNumbers,
                         ::testing::Values(WholeNumberRow{"7", 20}, WholeNumberRow{"007", 20},
                                           WholeNumberRow{"1234", 20},
                                           WholeNumberRow{"1234567", 20},
                                           WholeNumberRow{"999999999999999999", 20},
                                           WholeNumberRow{"1000000000000000000", 20},
                                           WholeNumberRow{"0000000000000000000012", 20},
                                           WholeNumberRow{"12345678901234567890123", 20},
                                           WholeNumberRow{"99999", 5}, WholeNumberRow{"123456", 5},
                                           WholeNumberRow{"1234", 5}, WholeNumberRow{"12.5", 20},
                                           WholeNumberRow{"12.", 20}, WholeNumberRow{"3e4", 20}));

} // namespace
