/*
 * Checks LogEntry: making one from an expression and a result, trimming the result and judging
 * whether it is a valid equation, and measuring both texts in a given font and width. The
 * expression box is checked against the result box, and line stacking, wrapping and a height limit
 * are covered. Measurements are cached: the first one stands until its text is set again, unless
 * the text measured zero wide.
 */
#include <Font.h>
#include <LogEntry.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LogEntry, MadeWithBothTexts) {
    const auto entry =
        LogEntry::initWithExpressionAndResult(QStringLiteral("1+2"), QStringLiteral("= 3.0"));
    EXPECT_EQ(entry->expression(), QStringLiteral("1+2"));
    EXPECT_EQ(entry->result(), QStringLiteral("= 3.0"));
    // The description joins the expression and the result with one space.
    EXPECT_EQ(entry->description(), QStringLiteral("1+2 = 3.0"));
    // The class chain lists the class itself, then NSObject.
    EXPECT_EQ(entry->classChain(), QStringList({"LogEntry", "NSObject"}));
}

struct TrimCase {
    // std::nullopt stands for no text at all, both as the result given and as the trimmed result
    // expected.
    std::optional<QString> result;
    std::optional<QString> trimmed;
    bool valid;
};

class TrimmedResultTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimmedResultTest, DropsEqualsAndSpacesAtBothEnds) {
    const auto entry =
        LogEntry::initWithExpressionAndResult(QStringLiteral("x"), GetParam().result);
    EXPECT_EQ(entry->getTrimmedResult(), GetParam().trimmed);
    EXPECT_EQ(entry->isValidEquation(), GetParam().valid);
}

// An empty result trims to no text, while "= " trims to an empty string. Equal signs inside are
// kept, as in "2=3". Of these results, only the four error texts are invalid; "Infinity" counts as
// valid.
INSTANTIATE_TEST_SUITE_P(
    Results, TrimmedResultTest,
    ::testing::Values(
        TrimCase{QStringLiteral("= 3.0"), QStringLiteral("3.0"), true},
        TrimCase{QStringLiteral(" == 1 234,5 = "), QStringLiteral("1 234,5"), true},
        TrimCase{QStringLiteral("= 2=3"), QStringLiteral("2=3"), true},
        TrimCase{QStringLiteral(""), std::nullopt, true},
        TrimCase{std::nullopt, std::nullopt, true},
        TrimCase{QStringLiteral("= "), QStringLiteral(""), true},
        TrimCase{QStringLiteral("= Undefined"), QStringLiteral("Undefined"), false},
        TrimCase{QStringLiteral("Invalid Equation"), QStringLiteral("Invalid Equation"), false},
        TrimCase{QStringLiteral("= Mismatched Parenthesis"),
                 QStringLiteral("Mismatched Parenthesis"), false},
        TrimCase{QStringLiteral("= Not A Number"), QStringLiteral("Not A Number"), false},
        TrimCase{QStringLiteral("= Infinity"), QStringLiteral("Infinity"), true}));

const QFont& arial14() {
    // A function-local static makes the font once, on first use, and every test shares it.
    static const QFont font = ui::Font::fontWithName(QStringLiteral("ArialMT"), 14);
    return font;
}

class MeasureTest : public ::testing::TestWithParam<const char*> {};

// Measured with the same font, the expression's box is the result's, rounded up to whole
// points, with four points more height.
TEST_P(MeasureTest, TheExpressionBoxIsTheResultBoxRoundedUpWithFourPointsMore) {
    LogEntry entry;
    entry.setExpression(QString::fromUtf8(GetParam()));
    entry.setResult(QString::fromUtf8(GetParam()));
    // For example, a result box of 57.3 by 16.2 gives an expression box of 58 by 21: the width
    // rounded up to 58, and 16.2 plus 4 rounded up to 21.
    const QSizeF result = entry.getActualResultFontSizeForWidthAndFont(120, arial14());
    const QSizeF expression = entry.getActualExpressionFontSizeForWidthAndFont(120, arial14());
    EXPECT_EQ(expression.width(), std::round(expression.width()));
    EXPECT_EQ(expression.height(), std::round(expression.height()));
    EXPECT_GE(expression.width(), result.width());
    EXPECT_LT(expression.width(), result.width() + 1);
    EXPECT_GE(expression.height(), result.height() + 4);
    EXPECT_LT(expression.height(), result.height() + 5);
    // The result box stays within the 120-point width it was measured for.
    EXPECT_LE(result.width(), 120);
}

INSTANTIATE_TEST_SUITE_P(Texts, MeasureTest,
                         ::testing::Values("1+2", "12×3−4÷2",
                                           "√(2)+π − log₂(8) × 1 234 567 890 ÷ 3",
                                           "= 4.5558062125418601234"));

TEST(LogEntryMeasure, LinesStackAtOneHeightEach) {
    LogEntry one;
    one.setResult(QStringLiteral("1"));
    LogEntry three;
    three.setResult(QStringLiteral("1\n2\n3"));
    const double line = one.getActualResultFontSizeForWidthAndFont(254, arial14()).height();
    // Half a point of slack allows for rounding in each line's height.
    EXPECT_NEAR(three.getActualResultFontSizeForWidthAndFont(254, arial14()).height(), 3 * line,
                0.5);
}

// Forty lines at 14 points would stand higher than the box they are measured in.
TEST(LogEntryMeasure, HeightsStopAtTheBoxOf9999Points) {
    QString tall;
    // Forty lines repeated twenty times make 800 lines in each text.
    for (int i = 0; i < 40; ++i)
        tall += QStringLiteral("123456789\n");
    LogEntry entry;
    entry.setExpression(tall.repeated(20));
    entry.setResult(tall.repeated(20));
    EXPECT_EQ(entry.getActualResultFontSizeForWidthAndFont(300, arial14()).height(), 9999);
    // The expression's limit is the result's 9999 plus its four extra points.
    EXPECT_EQ(entry.getActualExpressionFontSizeForWidthAndFont(300, arial14()).height(), 10003);
}

TEST(LogEntryMeasure, WrapsAtTheWidth) {
    const QFont font = ui::Font::fontWithName(QStringLiteral("ArialMT"), 14);
    LogEntry narrow;
    narrow.setExpression(QStringLiteral("12 + 34 + 56 + 78 + 90"));
    LogEntry wide;
    // The expression is read out of the optional that narrow returns, so both entries measure the
    // same text.
    wide.setExpression(*narrow.expression());
    const QSizeF tall = narrow.getActualExpressionFontSizeForWidthAndFont(40, font);
    const QSizeF flat = wide.getActualExpressionFontSizeForWidthAndFont(1000, font);
    EXPECT_LE(tall.width(), 40);
    // Subtracting 4 from the flat height leaves one line, so wrapping at 40 must take more than
    // two lines.
    EXPECT_GT(tall.height(), 2 * (flat.height() - 4));
}

TEST(LogEntryMeasure, FirstMeasurementStandsUntilTheTextIsSet) {
    const QFont small = ui::Font::fontWithName(QStringLiteral("ArialMT"), 14);
    const QFont large = ui::Font::fontWithName(QStringLiteral("ArialMT"), 40);
    const auto entry =
        LogEntry::initWithExpressionAndResult(QStringLiteral("12×3"), QStringLiteral("= 36.0"));
    const QSizeF expression = entry->getActualExpressionFontSizeForWidthAndFont(200, small);
    const QSizeF result = entry->getActualResultFontSizeForWidthAndFont(200, small);
    // A wider font and a narrower width do not change the answer, because the first measurement is
    // returned again.
    EXPECT_EQ(entry->getActualExpressionFontSizeForWidthAndFont(20, large), expression);
    EXPECT_EQ(entry->getActualResultFontSizeForWidthAndFont(20, large), result);

    // Setting the expression, even to the same text, clears only the expression cache; the result
    // cache is kept.
    entry->setExpression(QStringLiteral("12×3"));
    EXPECT_EQ(entry->calculatedExpressionSize(), QSizeF(0, 0));
    EXPECT_EQ(entry->calculatedResultSize(), result);
    EXPECT_GT(entry->getActualExpressionFontSizeForWidthAndFont(200, large).height(),
              expression.height());
    entry->setResult(QStringLiteral("= 36.0"));
    // Setting the result clears its cache in turn.
    EXPECT_EQ(entry->calculatedResultSize(), QSizeF(0, 0));
}

TEST(LogEntryMeasure, ZeroWidthTextIsMeasuredAgain) {
    const QFont small = ui::Font::fontWithName(QStringLiteral("ArialMT"), 14);
    const QFont large = ui::Font::fontWithName(QStringLiteral("ArialMT"), 40);
    // Line breaks alone have no width but do have height.
    const auto entry =
        LogEntry::initWithExpressionAndResult(QStringLiteral("\n\n"), QStringLiteral("\n\n"));
    const QSizeF first = entry->getActualExpressionFontSizeForWidthAndFont(200, small);
    // A zero width is not cached, so the next call with the large font measures again and comes
    // out taller.
    ASSERT_EQ(first.width(), 0);
    EXPECT_GT(entry->getActualExpressionFontSizeForWidthAndFont(200, large).height(),
              first.height());
    const QSizeF result = entry->getActualResultFontSizeForWidthAndFont(200, small);
    EXPECT_GT(entry->getActualResultFontSizeForWidthAndFont(200, large).height(), result.height());

    const auto empty = LogEntry::initWithExpressionAndResult(std::nullopt, std::nullopt);
    // An empty entry still gets the expression's four extra points of height; its result box is
    // zero in both directions.
    EXPECT_EQ(empty->getActualExpressionFontSizeForWidthAndFont(200, small), QSizeF(0, 4));
    EXPECT_EQ(empty->getActualResultFontSizeForWidthAndFont(200, small), QSizeF(0, 0));
}

} // namespace
