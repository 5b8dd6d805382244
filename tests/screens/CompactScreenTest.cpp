/*
 * Checks that narrowing the window swaps in a compact screen sharing the tablet's calculator. It
 * also checks that work typed on either screen carries over to the other. Most tests launch,
 * resize to 507 to show the compact screen, press keys through pressCompactKeys, and read the
 * compact outlets. Widening to 694 or more removes it again. Some rows compare texts as
 * std::string, and one test swaps in a screen subclass that records the engine's log callback.
 */
#include "CompactFixture.h"

#include <CalcDisplayLabel.h>
#include <Calculator.h>
#include <EditAction.h>
#include <Pasteboard.h>

namespace {

// Records what the engine's log callback hands the screen.
class RecordingScreen : public iPadViewController {
public:
    // Builds the tablet controller the same way the fixture's default does, so only the log
    // override differs.
    RecordingScreen() : iPadViewController(std::make_unique<TabletInterface>()) {}
    void logExpressionWithResult(const QString& expression, const QString& result) override {
        logged.emplace_back(expression, result);
    }
    // Each entry pairs the expression text with its result, in call order.
    std::vector<std::pair<QString, QString>> logged;
};

class CompactScreenTest : public CompactFixture {};

TEST_F(CompactScreenTest, ANarrowWindowShowsTheCompactScreenAndAWideOneTakesItAway) {
    launch();
    resizeWindow(694);
    // 694 is still wide enough that no compact screen exists.
    EXPECT_EQ(compact(), nullptr);

    resizeWindow(507);
    ASSERT_NE(compact(), nullptr);
    EXPECT_TRUE(compact()->isVisible());
    EXPECT_EQ(compact()->calculator(), screen().calculator());
    EXPECT_EQ(compact()->view()->frame(), QRectF(0, 0, 507, 1024));
    // Typed keys act on the compact screen; the focus check goes on.
    EXPECT_EQ(screen().keyboardEntry().target(), compact());
    EXPECT_FALSE(screen().ignoresKeyboardCheck());

    // Narrower still: the same compact screen, laid out again.
    CompactViewController* first = compact();
    resizeWindow(320);
    // Narrowing further reuses the controller instead of building a new one; only its view is laid
    // out again at width 320.
    EXPECT_EQ(compact(), first);
    EXPECT_EQ(compact()->view()->frame().width(), 320);

    resizeWindow(768);
    EXPECT_EQ(compact(), nullptr);
    // Removing the compact screen also clears the keyboard target, so typed keys no longer go to a
    // controller that is gone.
    EXPECT_EQ(screen().keyboardEntry().target(), nullptr);
}

TEST_F(CompactScreenTest, ACalculationCarriesOverBothWays) {
    auto owned = std::make_unique<RecordingScreen>();
    // The raw pointer is taken before ownership is handed to launch, so the log can still be read
    // afterwards.
    RecordingScreen* tablet = owned.get();
    launch(std::move(owned));
    pressKeys({"2", "+"});
    resizeWindow(507);
    // The pending "2 +" typed on the tablet shows on the compact screen at once.
    EXPECT_EQ(compactOutlets().displayLabel->text(), QStringLiteral("2"));
    EXPECT_EQ(compactOutlets().equationLabel->text(), QStringLiteral("2 +"));

    pressCompactKeys({"3", "="});
    EXPECT_EQ(compactOutlets().displayLabel->text(), QStringLiteral("5"));
    // Exactly one log entry, for the single "=". The expression is logged without the result.
    ASSERT_EQ(tablet->logged.size(), 1u);
    EXPECT_EQ(tablet->logged[0].first, QStringLiteral("2 + 3"));

    // A half-typed "5 × 4" crosses back to the tablet; "=" there gives 20.
    pressCompactKeys({"×", "4"});
    resizeWindow(768);
    EXPECT_EQ(display(), QStringLiteral("4"));
    EXPECT_EQ(equation(), QStringLiteral("5 ×"));
    pressKeys({"="});
    EXPECT_EQ(display(), QStringLiteral("20"));
}

// Keys pressed in order on the compact screen, with the texts both labels should show afterwards.
struct CompactRow {
    std::vector<QString> keys;
    QString display;
    QString equation;
};

class CompactKeyRowTest : public CompactFixture,
                          public ::testing::WithParamInterface<CompactRow> {};

TEST_P(CompactKeyRowTest, KeysOnBothPagesGiveTheEngineTexts) {
    launch();
    resizeWindow(507);
    pressCompactKeys(GetParam().keys);
    EXPECT_EQ(compactOutlets().displayLabel->text().toStdString(),
              GetParam().display.toStdString());
    EXPECT_EQ(compactOutlets().equationLabel->text().toStdString(),
              GetParam().equation.toStdString());
}

// Worked cases: "123" then "<-" leaves 12, and 12 × 3 = 36. "sind" of 30 gives 0.5 in the default
// degree mode. Squaring (2 + 3) gives 25, shown as sqr(...). 7 is stored, cleared by AC, and
// recalled, so 7 + 1 = 8. 2 EE 3 is 2000, and ÷ 4 gives 500.
INSTANTIATE_TEST_SUITE_P(
    Rows, CompactKeyRowTest,
    ::testing::Values(CompactRow{{"1", "2", "3", "<-", "×", "3", "="}, "36", "12 × 3 ="},
                      CompactRow{{"3", "0", "sind", "="}, "0.5", "sind(30) ="},
                      CompactRow{{"(", "2", "+", "3", ")", "x²", "="}, "25", "sqr(2 + 3) ="},
                      CompactRow{{"7", "MS", "AC", "MR", "+", "1", "="}, "8", "7 + 1 ="},
                      CompactRow{{"0", "cosh", "="}, "1", "cosh(0.0) ="},
                      CompactRow{{"2", "EE", "3", "÷", "4", "="}, "500", "2 EE 3 ÷ 4 ="}));

TEST_F(CompactScreenTest, ModesAreTheCompactScreensOwnAndStartAfreshEachTime) {
    launch();
    resizeWindow(507);
    // In the default degree mode the sine key carries the "d" suffix.
    EXPECT_EQ(compactOutlets().bSin->currentTitle(), QStringLiteral("sind"));
    tap(*compactOutlets().bShift);
    EXPECT_EQ(compactOutlets().bSin->currentTitle(), QStringLiteral("asind"));
    EXPECT_EQ(compactOutlets().bLn->currentTitle(), QStringLiteral("e^"));
    EXPECT_EQ(compactOutlets().bCosh->currentTitle(), QStringLiteral("acosh"));
    // Shift also changes the second page's shift key, which then shows the unshift image.
    EXPECT_TRUE(showsBackground(compactOutlets().bShift2, "bUnShift-Split.png"));
    tap(*compactOutlets().bToggleRadMode);
    // Switching to radians drops the "d" from the title. The mode label reads Rad, and the toggle
    // now offers Deg.
    EXPECT_EQ(compactOutlets().bSin->currentTitle(), QStringLiteral("asin"));
    EXPECT_EQ(compactOutlets().lDegRadMode->text(), QStringLiteral("Rad"));
    EXPECT_EQ(compactOutlets().bToggleRadMode->currentTitle(), QStringLiteral("Deg"));

    // The key sends its title: inverse sine of 1 in radians.
    pressCompactKeys({"1", "asin", "="});
    EXPECT_EQ(compactOutlets().displayLabel->text().left(6), QStringLiteral("1.5707"));

    // Shift and radian modes on the compact screen never reach the tablet screen's own modes.
    EXPECT_FALSE(screen().isRadianMode());
    EXPECT_FALSE(screen().isInvertMode());
    resizeWindow(768);
    EXPECT_EQ(outlets().bSin->currentTitle(), QStringLiteral("sind"));
    resizeWindow(507);
    // Returning to the compact screen starts again unshifted and in degrees.
    EXPECT_EQ(compactOutlets().bSin->currentTitle(), QStringLiteral("sind"));
    EXPECT_EQ(compactOutlets().lDegRadMode->text(), QStringLiteral("Deg"));
    EXPECT_TRUE(showsBackground(compactOutlets().bShift, "bShift-Split.png"));
}

TEST_F(CompactScreenTest, ClearKeyAndMemoryIndicatorFollowTheEngine) {
    launch();
    // 5 is stored in memory, then 7 is typed on the tablet before narrowing.
    pressKeys({"5", "MS", "7"});
    resizeWindow(507);
    // The memory shows at once; the clear key only from the first press on.
    EXPECT_FALSE(compactOutlets().lMemoryIndicator->isHidden());
    EXPECT_EQ(compactOutlets().bClear->currentTitle(), QStringLiteral("AC"));
    pressCompactKeys({"8"});
    EXPECT_EQ(compactOutlets().bClear->currentTitle(), QStringLiteral("C"));
    // "C" clears the entry, so the key returns to AC; "MC" empties memory and hides the indicator.
    pressCompactKeys({"C", "MC"});
    EXPECT_EQ(compactOutlets().bClear->currentTitle(), QStringLiteral("AC"));
    EXPECT_TRUE(compactOutlets().lMemoryIndicator->isHidden());
    EXPECT_EQ(compactOutlets().bDecimal->currentTitle(), QStringLiteral("."));
}

TEST_F(CompactScreenTest, TheDecimalKeyShowsTheLocalesSeparator) {
    // Separators are cached for German before launch, so the decimal key is titled "," and results
    // use a comma.
    cacheSeparatorsForLocale(QLocale(QLocale::German, QLocale::Germany));
    launch();
    resizeWindow(507);
    EXPECT_EQ(compactOutlets().bDecimal->currentTitle(), QStringLiteral(","));
    pressCompactKeys({"1", ",", "5", "+", "1", "="});
    EXPECT_EQ(compactOutlets().displayLabel->text(), QStringLiteral("2,5"));
}

TEST_F(CompactScreenTest, CopyAndPasteOfTheExpression) {
    launch();
    resizeWindow(507);
    ui::Pasteboard& pasteboard = ui::Pasteboard::general();
    pasteboard.setString(QString());
    // An empty clipboard and letters both fail the paste check; "2+3" passes.
    EXPECT_FALSE(compact()->canPasteEquation(nullptr));
    pasteboard.setString(QStringLiteral("abc"));
    EXPECT_FALSE(compact()->canPasteEquation(nullptr));
    pasteboard.setString(QStringLiteral("2+3"));
    EXPECT_TRUE(compact()->canPasteEquation(nullptr));

    EXPECT_FALSE(compact()->canCopyEquation(nullptr));
    pressCompactKeys({"2", "+", "(", "3"});
    pasteboard.setString(QStringLiteral("kept"));
    // "2 + (" does not evaluate: nothing is copied.
    compact()->copyEquation(nullptr);
    EXPECT_EQ(pasteboard.string(), QStringLiteral("kept"));

    pressCompactKeys({")", "="});
    EXPECT_TRUE(compact()->canCopyEquation(nullptr));
    compact()->copyEquation(nullptr);
    // The copy holds the expression with its result, spaced as in the equation label.
    EXPECT_EQ(pasteboard.string(), QStringLiteral("2 + (3) = 5"));

    pasteboard.setString(QStringLiteral("1234"));
    compact()->pasteDisplay(nullptr);
    // The pasted 1234 shows with a thousands separator.
    EXPECT_EQ(compactOutlets().displayLabel->text(), QStringLiteral("1,234"));
    // Per the test, appending "6 × 7" leaves "6 ×" pending and 7 as the entry.
    compact()->appendExpression(QStringLiteral("6 × 7"));
    EXPECT_EQ(compactOutlets().equationLabel->text().toStdString(), "6 ×");
    EXPECT_EQ(compactOutlets().displayLabel->text(), QStringLiteral("7"));
}

TEST_F(CompactScreenTest, TheLabelsCopyAndPasteThroughTheirRoutes) {
    launch();
    resizeWindow(507);
    ui::Pasteboard& pasteboard = ui::Pasteboard::general();
    pressCompactKeys({"2", "+", "3", "="});
    // The equation label's own copy route reaches the same expression-and-result text as
    // copyEquation.
    EXPECT_TRUE(
        compactOutlets().equationLabel->canPerformActionWithSender(ui::EditAction::copy, nullptr));
    compactOutlets().equationLabel->copy(nullptr);
    EXPECT_EQ(pasteboard.string(), QStringLiteral("2 + 3 = 5"));
    pasteboard.setString(QStringLiteral("42"));
    compactOutlets().displayLabel->paste(nullptr);
    EXPECT_EQ(compactOutlets().displayLabel->text(), QStringLiteral("42"));
}

} // namespace
