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
    EXPECT_EQ(entry->description(), QStringLiteral("1+2 = 3.0"));
    EXPECT_EQ(entry->classChain(), QStringList({"LogEntry", "NSObject"}));
}

struct TrimCase {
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

struct MeasureCase {
    const char* text;
    int width;
};

class MeasureTest : public ::testing::TestWithParam<MeasureCase> {
protected:
    const QFont m_expressionFont = ui::Font::fontWithName(QStringLiteral("ArialMT"), 14);
    const QFont m_resultFont = ui::Font::fontWithName(QStringLiteral("Arial-BoldMT"), 14);
};

TEST_P(MeasureTest, ExpressionRoundsUpWithFourPointsResultIsWrappedAsIs) {
    const QString text = QString::fromUtf8(GetParam().text);
    const int width = GetParam().width;
    LogEntry entry;
    entry.setExpression(text);
    entry.setResult(text);

    const QSizeF wrapped = ui::Font::textSize(text, m_expressionFont, width, true);
    const double height = std::min(wrapped.height(), 9999.0);
    EXPECT_EQ(entry.getActualExpressionFontSizeForWidthAndFont(width, m_expressionFont),
              QSizeF(std::ceil(float(wrapped.width())), std::ceil(float(height + 4))));
    const QSizeF bold = ui::Font::textSize(text, m_resultFont, width, true);
    EXPECT_EQ(entry.getActualResultFontSizeForWidthAndFont(width, m_resultFont),
              QSizeF(bold.width(), std::min(bold.height(), 9999.0)));
    EXPECT_LE(entry.calculatedExpressionSize().height(), 9999 + 4);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MeasureTest,
    ::testing::Values(MeasureCase{"1+2", 254}, MeasureCase{"12×3−4÷2", 40},
                      MeasureCase{"√(2)+π − log₂(8) × 1 234 567 890 ÷ 3", 80},
                      MeasureCase{"= 4.5558062125418601234", 120},
                      MeasureCase{"1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0", 30},
                      // Taller than the 9999-point box.
                      MeasureCase{
                          "1\n2\n3\n4\n5\n6\n7\n8\n9\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n0\n1\n2\n3"
                          "\n4\n5\n6\n7\n8\n9\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n0",
                          10}));

TEST(LogEntryMeasure, WrapsAtTheWidth) {
    const QFont font = ui::Font::fontWithName(QStringLiteral("ArialMT"), 14);
    LogEntry narrow;
    narrow.setExpression(QStringLiteral("12 + 34 + 56 + 78 + 90"));
    LogEntry wide;
    wide.setExpression(*narrow.expression());
    const QSizeF tall = narrow.getActualExpressionFontSizeForWidthAndFont(40, font);
    const QSizeF flat = wide.getActualExpressionFontSizeForWidthAndFont(1000, font);
    EXPECT_LE(tall.width(), 40);
    EXPECT_GT(tall.height(), 2 * (flat.height() - 4));
}

TEST(LogEntryMeasure, FirstMeasurementStandsUntilTheTextIsSet) {
    const QFont small = ui::Font::fontWithName(QStringLiteral("ArialMT"), 14);
    const QFont large = ui::Font::fontWithName(QStringLiteral("ArialMT"), 40);
    const auto entry =
        LogEntry::initWithExpressionAndResult(QStringLiteral("12×3"), QStringLiteral("= 36.0"));
    const QSizeF expression = entry->getActualExpressionFontSizeForWidthAndFont(200, small);
    const QSizeF result = entry->getActualResultFontSizeForWidthAndFont(200, small);
    EXPECT_EQ(entry->getActualExpressionFontSizeForWidthAndFont(20, large), expression);
    EXPECT_EQ(entry->getActualResultFontSizeForWidthAndFont(20, large), result);

    entry->setExpression(QStringLiteral("12×3"));
    EXPECT_EQ(entry->calculatedExpressionSize(), QSizeF(0, 0));
    EXPECT_EQ(entry->calculatedResultSize(), result);
    EXPECT_GT(entry->getActualExpressionFontSizeForWidthAndFont(200, large).height(),
              expression.height());
    entry->setResult(QStringLiteral("= 36.0"));
    EXPECT_EQ(entry->calculatedResultSize(), QSizeF(0, 0));
}

TEST(LogEntryMeasure, ZeroWidthTextIsMeasuredAgain) {
    const QFont small = ui::Font::fontWithName(QStringLiteral("ArialMT"), 14);
    const QFont large = ui::Font::fontWithName(QStringLiteral("ArialMT"), 40);
    // Line breaks alone have no width but do have height.
    const auto entry =
        LogEntry::initWithExpressionAndResult(QStringLiteral("\n\n"), QStringLiteral("\n\n"));
    const QSizeF first = entry->getActualExpressionFontSizeForWidthAndFont(200, small);
    ASSERT_EQ(first.width(), 0);
    EXPECT_GT(entry->getActualExpressionFontSizeForWidthAndFont(200, large).height(),
              first.height());
    const QSizeF result = entry->getActualResultFontSizeForWidthAndFont(200, small);
    EXPECT_GT(entry->getActualResultFontSizeForWidthAndFont(200, large).height(), result.height());

    const auto empty = LogEntry::initWithExpressionAndResult(std::nullopt, std::nullopt);
    EXPECT_EQ(empty->getActualExpressionFontSizeForWidthAndFont(200, small), QSizeF(0, 4));
    EXPECT_EQ(empty->getActualResultFontSizeForWidthAndFont(200, small), QSizeF(0, 0));
}

} // namespace
