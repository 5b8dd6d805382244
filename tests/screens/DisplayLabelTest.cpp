// Copy and paste on the four display labels, through their routes to the screen, the
// edit menu and the keyboard; and display texts that stay honest when too wide.
#include "ScreenFixture.h"

#include <AlertView.h>

#include <DisplayNumberFit.h>
#include <EditAction.h>
#include <MenuController.h>
#include <Pasteboard.h>

#include <QFontMetricsF>

namespace {

using ui::EditAction;
using ui::KeyModifiers;

// Tablet screen's four labels: the two entry labels and the two expression labels, each with a Std
// variant.
enum class Which { Entry, EntryStd, Expression, ExpressionStd };

class DisplayLabelFixture : public ScreenFixture {
protected:
    [[nodiscard]] CalcDisplayLabel& label(Which which) const {
        switch (which) {
        case Which::Entry:
            return *outlets().displayLabel;
        case Which::EntryStd:
            return *outlets().displayLabelStd;
        case Which::Expression:
            return *outlets().equationLabel;
        case Which::ExpressionStd:
            return *outlets().equationLabelStd;
        }
        // Reached only for a value outside the four cases; it returns the entry label.
        return *outlets().displayLabel;
    }
    static void setClipboard(const QString& text) { ui::Pasteboard::general().setString(text); }
    [[nodiscard]] static QString clipboard() {
        // An absent clipboard string reads as empty.
        return ui::Pasteboard::general().string().value_or(QString());
    }
    // Sends Ctrl plus the letter through the application and returns the send call's result, which
    // the tests treat as "handled".
    static bool ctrl(const char* letter) {
        return ui::Application::shared().sendKeyPress(letter, KeyModifiers::Control, "");
    }
};

struct CopyRow {
    Which label;
    std::vector<QString> keys;
    bool offered;
    // The clipboard is set to "-" before acting, so "-" afterwards means no copy was written.
    QString copied; // "-" when nothing is copied
};

class CopyTest : public DisplayLabelFixture, public ::testing::WithParamInterface<CopyRow> {};

TEST_P(CopyTest, CopiesWhatTheLabelMeans) {
    launch();
    pressKeys(GetParam().keys);
    setClipboard(QStringLiteral("-"));
    CalcDisplayLabel& shown = label(GetParam().label);
    // Whether copy is offered must match the row. Copy is performed only when offered, so a
    // refused label never touches the clipboard.
    EXPECT_EQ(shown.canPerformActionWithSender(EditAction::copy, nullptr), GetParam().offered);
    if (GetParam().offered) {
        EXPECT_TRUE(shown.performActionWithSender(EditAction::copy, nullptr));
    }
    EXPECT_EQ(clipboard(), GetParam().copied);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CopyTest,
    ::testing::Values(
        // Entry labels copy the text as shown, separators and error texts included.
        CopyRow{Which::Entry, {"1", "2", "3", "4", "5"}, true, "12,345"},
        CopyRow{Which::EntryStd, {"1", "÷", "0", "="}, true, "Undefined"},
        // Expression labels copy the expression with its result.
        CopyRow{Which::Expression, {"2", "+", "3", "="}, true, "2 + 3 = 5"},
        CopyRow{Which::ExpressionStd,
                {"2", "×", "(", "3", "+", "4", ")", "="},
                true,
                "2 × (3 + 4) = 14"},
        CopyRow{Which::Expression, {}, false, "-"},
        CopyRow{Which::ExpressionStd, {"2", "+"}, false, "-"}));

struct PasteRow {
    Which label;
    const char* clipboard;
    bool offered;
    QString display; // after the paste
};

class PasteTest : public DisplayLabelFixture, public ::testing::WithParamInterface<PasteRow> {};

TEST_P(PasteTest, PastesIntoTheEngineOnlyWhatTheLabelAccepts) {
    launch();
    setClipboard(QString::fromUtf8(GetParam().clipboard));
    CalcDisplayLabel& shown = label(GetParam().label);
    // Paste is performed only when offered. Both entry labels are then checked to show the same
    // display text.
    EXPECT_EQ(shown.canPerformActionWithSender(EditAction::paste, nullptr), GetParam().offered);
    if (GetParam().offered) {
        EXPECT_TRUE(shown.performActionWithSender(EditAction::paste, nullptr));
    }
    EXPECT_EQ(display(), GetParam().display);
    EXPECT_EQ(outlets().displayLabelStd->text(), GetParam().display);
}

// Entry labels accept any non-empty text: "2+3" keeps its digits as 23, and "abc" leaves 0.
// Expression labels paste numbers into the display, but refuse "abc". No label offers paste for an
// empty clipboard.
INSTANTIATE_TEST_SUITE_P(Rows, PasteTest,
                         ::testing::Values(PasteRow{Which::Entry, "42", true, "42"},
                                           PasteRow{Which::EntryStd, "-1,234.5", true, "-1,234.5"},
                                           PasteRow{Which::Entry, "2+3", true, "23"},
                                           PasteRow{Which::EntryStd, "abc", true, "0"},
                                           PasteRow{Which::Entry, "", false, "0"},
                                           PasteRow{Which::Expression, "42", true, "42"},
                                           PasteRow{Which::ExpressionStd, "2+3", true, "23"},
                                           PasteRow{Which::Expression, "abc", false, "0"},
                                           PasteRow{Which::ExpressionStd, "", false, "0"}));

TEST_F(DisplayLabelFixture, ATapShowsTheMenuAndHighlightsOnlyWhenSomethingIsOffered) {
    launch();
    // With an empty clipboard, the empty expression label has nothing to offer, so the tap shows
    // no menu and no highlight.
    setClipboard(QString());
    CalcDisplayLabel& expression = label(Which::Expression);
    tap(expression); // nothing to copy, nothing to paste
    // The menu appears only after the label's delay, so the clock is moved past it before
    // checking.
    m_clock.advance(CalcDisplayLabel::menuDelay);
    EXPECT_FALSE(ui::MenuController::shared().isMenuVisible());
    EXPECT_FALSE(expression.isFirstResponder());
    EXPECT_FALSE(expression.isHighlighted());

    pressKeys({"6", "×", "7", "="});
    tap(expression);
    m_clock.advance(CalcDisplayLabel::menuDelay);
    ASSERT_TRUE(ui::MenuController::shared().isMenuVisible());
    // Only Copy is offered, because the clipboard is still empty.
    ASSERT_EQ(ui::MenuController::shared().offeredItems().size(), 1u);
    EXPECT_EQ(ui::MenuController::shared().offeredItems()[0].title, QStringLiteral("Copy"));
    EXPECT_TRUE(expression.isHighlighted());
    // Ctrl+C acts as the menu's Copy, and the menu goes.
    EXPECT_TRUE(ctrl("c"));
    EXPECT_EQ(clipboard(), QStringLiteral("6 × 7 = 42"));
    EXPECT_FALSE(ui::MenuController::shared().isMenuVisible());
    EXPECT_FALSE(expression.isHighlighted());
}

TEST_F(DisplayLabelFixture, CtrlCAndCtrlVWorkTheDisplayWhileTheKeyboardListens) {
    launch();
    pressKeys({"9", "8", "7", "6"});
    // Without any label tapped, Ctrl+C copies the entry text as displayed, separator included.
    ASSERT_TRUE(ctrl("c"));
    EXPECT_EQ(clipboard(), QStringLiteral("9,876"));
    pressKeys({"C"});
    setClipboard(QStringLiteral("3.25"));
    ASSERT_TRUE(ctrl("v"));
    EXPECT_EQ(display(), QStringLiteral("3.25"));
}

// Pasted text comes from outside: whatever it holds, the screen shows a result or an
// error text and goes on working.
class PastedInputTest : public DisplayLabelFixture,
                        public ::testing::WithParamInterface<std::pair<QByteArray, QString>> {};

// Each row pairs raw clipboard bytes with the display expected after "=". The final sum checks the
// screen still calculates.
TEST_P(PastedInputTest, AnyPastedTextLeavesAWorkingCalculator) {
    launch();
    setClipboard(QString::fromUtf8(GetParam().first));
    ASSERT_TRUE(ctrl("v"));
    // A refused text is told of; the alert goes with its button.
    if (const ui::AlertView* alert = screen().expressionLimit().alert())
        const_cast<ui::AlertView*>(alert)->dismissWithClickedButtonIndexAnimated(0, false);
    pressKeys({"="});
    EXPECT_EQ(display(), GetParam().second);
    // Whatever the result, the entry label shows some text.
    EXPECT_FALSE(label(Which::Entry).shownText().isEmpty());
    pressKeys({"AC", "1", "+", "1", "="});
    EXPECT_EQ(display(), QStringLiteral("2"));
}

// 2000 sevens are a 2000-digit number, shown as 7.77…e1999. A thousand unclosed "(" still yield 1.
// A string of 1,048,576 sevens and one with 100,000 parentheses exceed the limit and leave 0.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PastedInputTest,
    ::testing::Values(
        std::pair{QByteArray("\x01\x02\xff\xfe\x00\x7f", 6), QStringLiteral("0")},
        std::pair{QByteArray("\xc3\x28\xa0\xa1 12\xe2\x82", 10), QStringLiteral("12")},
        std::pair{QByteArray(2000, '7'), QStringLiteral("7.7777777777777777778e1999")},
        std::pair{QByteArray("1e999999999"), QStringLiteral("Infinity")},
        std::pair{QByteArray(1000, '(') + "1=", QStringLiteral("1")},
        // Longer than a calculation may be: refused whole, so "=" finds nothing to evaluate
        // and 0 stays.
        std::pair{QByteArray(1 << 20, '7'), QStringLiteral("0")},
        std::pair{QByteArray(100000, '(') + "1=", QStringLiteral("0")}));

TEST_F(DisplayLabelFixture, ATooWideResultKeepsItsExponent) {
    launch();
    // 9 × 10^999 squared 12 times raises the exponent about 4096-fold, to seven digits. That is
    // far too wide for the label.
    pressKeys({"9", "EE", "9", "9", "9", "="});
    for (int i = 0; i < 12; ++i)
        pressKeys({"x²"});
    const QString text = display();
    const QString exponent = text.mid(text.indexOf(QLatin1Char('e')));
    // Longer than 4 characters means at least "e" plus four digits, so the test truly exercises a
    // long exponent.
    ASSERT_GT(exponent.size(), 4);
    const QString shown = label(Which::Entry).shownText();
    EXPECT_TRUE(shown.endsWith(exponent)) << shown.toStdString() << " for " << text.toStdString();
    // The leading digit and point survive; only middle digits give way to the ellipsis.
    EXPECT_EQ(shown.left(3), text.left(3));
}

struct FitRow {
    const char* text;
    double widthInDigits;
    const char* shown;
};

class NumberFitTest : public ::testing::TestWithParam<FitRow> {};

TEST_P(NumberFitTest, DigitsGiveWayNeverTheSignOrTheExponent) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    const QFontMetricsF metrics(font);
    // The width is measured in widths of "0" in this font. The extra 0.01 absorbs float rounding
    // at the boundary.
    const double width = GetParam().widthInDigits * metrics.horizontalAdvance(QLatin1Char('0'));
    const QString shown = DisplayNumberFit::fit(QString::fromUtf8(GetParam().text), metrics,
                                                width + 0.01, QStringLiteral("."));
    EXPECT_EQ(shown, QString::fromUtf8(GetParam().shown));
    // A one-character result is not held to the width.
    if (shown.size() > 1) {
        EXPECT_LE(metrics.horizontalAdvance(shown), width + 0.01);
    }
}

// "-3.25" fits in 10 digits unchanged. Pi in 8 digit widths keeps "3.1415" plus an ellipsis.
// 123,456,789,012,345 is 1.23456…×10^14, so it becomes "1.234…e14". Error text is cut with an
// ellipsis too.
INSTANTIATE_TEST_SUITE_P(
    Rows, NumberFitTest,
    ::testing::Values(FitRow{"-3.25", 10, "-3.25"},
                      // "…" is wider than a digit in this font.
                      FitRow{"3.7784933609751067409e4095904", 16, "3.7784…e4095904"},
                      FitRow{"-3.7784933609751067409e-4095", 12, "-3.77…e-4095"},
                      FitRow{"3.14159265358979323846", 8, "3.1415…"},
                      // A whole part too long is written with its exponent.
                      FitRow{"123,456,789,012,345", 10, "1.234…e14"},
                      FitRow{"Mismatched Parenthesis", 10, "Mismatch…"}));

} // namespace
