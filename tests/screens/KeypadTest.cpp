/*
 * Tests of the calculator screen's keypads, built on ScreenFixture: each test launches the screen,
 * presses keys given by their titles with pressKeys, then reads the display and equation texts or
 * the keys' titles, images and indicators. The parameterized rows check that a tapped sequence
 * gives the same texts on the scientific and the standard label pairs. The other tests cover how
 * the clear keys switch, how the invert and radian modes combine in titles, locale decimal keys,
 * the memory indicators, appending an expression, a controller that overrides press, and which
 * keypad is visible.
 */
#include "ScreenFixture.h"

#include <Image.h>

namespace {

// Keys are pressed in order; display and equation are what both label pairs must show afterwards.
struct KeyRow {
    std::vector<QString> keys;
    QString display;
    QString equation;
};

class KeypadRowTest : public ScreenFixture, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(KeypadRowTest, TappedKeysShowTheEngineTexts) {
    launch();
    pressKeys(GetParam().keys);
    EXPECT_EQ(display(), GetParam().display);
    EXPECT_EQ(equation(), GetParam().equation);
    // Both keypads show the same texts.
    EXPECT_EQ(outlets().displayLabelStd->text(), GetParam().display);
    EXPECT_EQ(outlets().equationLabelStd->text(), GetParam().equation);
}

// Worked rows: seven digits show with grouping as "1,234,567" and no equation; "M+" after "2 + 3"
// evaluates to "5" with "2 + 3 ="; "<-" after "(2+3)" takes back the closing parenthesis, leaving
// "3" in entry and "(2 +" pending; "5", "±", "3" gives "-53".
INSTANTIATE_TEST_SUITE_P(
    Rows, KeypadRowTest,
    ::testing::Values(
        KeyRow{{"2", "+", "3", "="}, "5", "2 + 3 ="},
        KeyRow{{"1", "2", "3", "4", "5", "6", "7"}, "1,234,567", ""},
        KeyRow{{"2", "+", "3", "×", "4", "="}, "14", "2 + 3 × 4 ="},
        KeyRow{{"2", "×", "(", "3", "+", "4", ")", "+", "1", "="}, "15", "2 × (3 + 4) + 1 ="},
        KeyRow{{"2", "+", "3", "M+"}, "5", "2 + 3 ="}, KeyRow{{"3", "+", "C"}, "0", "3 +"},
        KeyRow{{"(", "2", "+", "3", ")", "<-"}, "3", "(2 +"}, KeyRow{{"5", "±", "3"}, "-53", ""}));

class KeypadTest : public ScreenFixture {};

// Starts from "AC" on the scientific key, before any entry exists.
TEST_F(KeypadTest, ClearKeysSwitchOnlyWhenTheEntryStateChanges) {
    launch();
    ui::Button* clearStd = outlets().bClearStd;
    ui::Button* clearSci = outlets().bClearSci;
    EXPECT_EQ(clearSci->currentTitle(), QStringLiteral("AC"));

    pressKeys({"7"});
    EXPECT_EQ(clearStd->currentTitle(), QStringLiteral("C"));
    EXPECT_EQ(clearSci->currentTitle(), QStringLiteral("C"));
    // The two keypads use different images for the same "C" state.
    EXPECT_TRUE(showsImage(clearSci, "bClear.png"));
    EXPECT_TRUE(showsImage(clearStd, "bLC.png"));

    // A press that keeps a number in entry leaves both keys alone: the scientific one
    // follows the state read from the standard one and is not set again.
    clearSci->setImage(std::nullopt, ui::ControlState::Normal);
    pressKeys({"8"});
    EXPECT_FALSE(clearSci->imageForState(ui::ControlState::Normal).has_value());

    // After "C" both keys go back to the all-clear state, though only the scientific one was
    // tapped.
    tap(*clearSci); // "C" clears the entry only
    EXPECT_EQ(clearStd->currentTitle(), QStringLiteral("AC"));
    EXPECT_TRUE(showsImage(clearSci, "bAllClear.png"));
}

// Shift adds an "a" prefix, degree mode a "d" suffix: "sind" becomes "asind", then "asin" in
// radians, then "sin" after shift again. Hyperbolic keys carry no suffix ("atanh"), and shifted
// log2 reads "2^".
TEST_F(KeypadTest, InvertAndRadianModesCombineInTheKeyTitles) {
    launch();
    EXPECT_EQ(outlets().bSin->currentTitle(), QStringLiteral("sind"));
    EXPECT_EQ(outlets().lDegRadMode->text(), QStringLiteral("Deg"));
    EXPECT_EQ(outlets().bToggleRadMode->currentTitle(), QStringLiteral("Rad"));

    tap(*outlets().bShift);
    EXPECT_EQ(outlets().bSin->currentTitle(), QStringLiteral("asind"));
    EXPECT_EQ(outlets().bCos->currentTitle(), QStringLiteral("acosd"));
    EXPECT_EQ(outlets().bTanh->currentTitle(), QStringLiteral("atanh"));
    EXPECT_EQ(outlets().bLog2->currentTitle(), QStringLiteral("2^"));
    EXPECT_TRUE(showsImage(outlets().bShift, "bUnShift.png"));

    // The toggle's title names the mode it switches to, so it reads "Deg" while in radians.
    tap(*outlets().bToggleRadMode);
    EXPECT_EQ(outlets().bSin->currentTitle(), QStringLiteral("asin"));
    EXPECT_EQ(outlets().bTan->currentTitle(), QStringLiteral("atan"));
    EXPECT_EQ(outlets().lDegRadMode->text(), QStringLiteral("Rad"));
    EXPECT_EQ(outlets().bToggleRadMode->currentTitle(), QStringLiteral("Deg"));

    tap(*outlets().bShift);
    EXPECT_EQ(outlets().bSin->currentTitle(), QStringLiteral("sin"));
    EXPECT_EQ(outlets().bLn->currentTitle(), QStringLiteral("ln"));

    // The titles are what the engine computes with: sin 30° is one half.
    tap(*outlets().bToggleRadMode);
    // Back in degrees, "sind" is pressed by its title on 30 and gives 0.5.
    pressKeys({"3", "0", "sind"});
    EXPECT_EQ(display(), QStringLiteral("0.5"));
}

// In the German locale the decimal key reads ",", has no background image and shows comma images;
// "1234,5" then displays with "." grouping as "1.234,5".
TEST_F(KeypadTest, ACommaLocaleGivesCommaDecimalKeys) {
    cacheSeparatorsForLocale(QLocale(QLocale::German, QLocale::Germany));
    launch();
    for (ui::Button* decimal : {outlets().bDecimalStd, outlets().bDecimalSci}) {
        EXPECT_EQ(decimal->currentTitle(), QStringLiteral(","));
        EXPECT_FALSE(decimal->backgroundImageForState(ui::ControlState::Normal).has_value());
    }
    EXPECT_TRUE(showsImage(outlets().bDecimalSci, "bComma.png"));
    EXPECT_TRUE(showsImage(outlets().bDecimalStd, "bLComma.png"));

    pressKeys({"1", "2", "3", "4", ",", "5"});
    EXPECT_EQ(display(), QStringLiteral("1.234,5"));
}

// The separator is asserted to be neither "." nor ",", so neither image set fits: the key shows
// the separator as its title over a background image.
TEST_F(KeypadTest, AnUnusualSeparatorChangesOnlyTheTitles) {
    cacheSeparatorsForLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    ASSERT_NE(currentDecimalSeparator(), QStringLiteral("."));
    ASSERT_NE(currentDecimalSeparator(), QStringLiteral(","));
    launch();
    EXPECT_EQ(outlets().bDecimalSci->currentTitle(), currentDecimalSeparator());
    EXPECT_FALSE(outlets().bDecimalSci->imageForState(ui::ControlState::Normal).has_value());
    EXPECT_TRUE(
        outlets().bDecimalSci->backgroundImageForState(ui::ControlState::Normal).has_value());
}

// M+ shows both indicators; MC hides them again, checked here on the standard one.
TEST_F(KeypadTest, MemoryIndicatorsShowWhileTheMemoryHoldsAValue) {
    launch();
    EXPECT_TRUE(outlets().lSciMemoryIndicator->isHidden());
    pressKeys({"4", "M+"});
    EXPECT_FALSE(outlets().lSciMemoryIndicator->isHidden());
    EXPECT_FALSE(outlets().lStdMemoryIndicator->isHidden());
    pressKeys({"MC"});
    EXPECT_TRUE(outlets().lStdMemoryIndicator->isHidden());
}

// Neither a missing nor an empty text changes the entry "8" or the pending "7 +".
TEST_F(KeypadTest, AnExpressionWithoutTextLeavesTheEntryAlone) {
    launch();
    pressKeys({"7", "+", "8"});
    screen().appendExpression(std::nullopt);
    screen().appendExpression(QString());
    EXPECT_EQ(display(), QStringLiteral("8"));
    EXPECT_EQ(equation(), QStringLiteral("7 +"));

    // A text replaces the entry and continues the expression.
    screen().appendExpression(QStringLiteral("2 × 3"));
    // The last number of the text becomes the entry; the rest is appended to the pending equation.
    EXPECT_EQ(display(), QStringLiteral("3"));
    EXPECT_EQ(equation(), QStringLiteral("7 + 2 ×"));
}

// A screen that reads its keys its own way: the keys reach its override.
class RecordingKeysController : public CalculatorViewController {
public:
    // Built with a TabletInterface, as the fixture's own screen would be.
    RecordingKeysController() : CalculatorViewController(std::make_unique<TabletInterface>()) {}
    // Records the key's title, then enters "5" in its place, so pressing "7" and "8" records both
    // titles but displays "55". The cast to a reference throws std::bad_cast if the sender is not
    // a Button.
    void press(ui::Control& sender) override {
        pressed.push_back(dynamic_cast<ui::Button&>(sender).currentTitle());
        pressWithInput(QStringLiteral("5"));
    }
    std::vector<QString> pressed;
};

TEST_F(KeypadTest, AKeyTapReachesTheOverriddenPress) {
    auto controller = std::make_unique<RecordingKeysController>();
    RecordingKeysController* recording = controller.get();
    launch(std::move(controller));
    pressKeys({"7", "8"});
    EXPECT_EQ(recording->pressed, (std::vector<QString>{"7", "8"}));
    EXPECT_EQ(display(), QStringLiteral("55"));
}

// Every listed scientific title must resolve to a key; a missing one is named in the failure.
TEST_F(KeypadTest, TheScientificKeypadIsShownAndTheStandardOneHidden) {
    launch();
    EXPECT_FALSE(outlets().vSciCalculator->isHidden());
    EXPECT_TRUE(outlets().vStdCalculator->isHidden());
    for (const char* title :
         {"MS", "MR", "M-", "x²", "x³", "¹⁄ₓ", "ˣ√y", "√", "x!", "π", "Rand", "%", "÷", "×", "−"})
        EXPECT_NE(key(QString::fromUtf8(title)), nullptr) << title;
}

} // namespace
