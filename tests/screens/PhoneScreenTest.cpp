/*
 * Drives the phone screen through its keys and checks what reaches the engine and the labels. Rows
 * of taps on either orientation's layer must produce the given display and equation texts. Further
 * tests check the trig toggle, which swaps two key groups in shared frames, the degree suffix
 * chosen per key, how each orientation picks and fades a calculator layer, and how Escape and
 * other keys act over the upgrade prompt. Keys are found by title on the layer of the current
 * orientation, so each row must first reach the orientation it names.
 */
#include "PhoneFixture.h"

#include <Application.h>
#include <KeyCommand.h>
#include <PresentationController.h>
#include <UpgradePopup.h>

namespace {

using ui::InterfaceOrientation;

// A tap sequence, the orientation it runs in, and the expected display and equation texts.
struct PhoneKeyRow {
    bool landscape;
    std::vector<QString> keys;
    QString display;
    QString equation;
};

class PhoneKeyRowTest : public PhoneFixture, public ::testing::WithParamInterface<PhoneKeyRow> {};

TEST_P(PhoneKeyRowTest, TappedKeysReachTheEngineWithTheirFunctionNames) {
    launchPhone();
    if (GetParam().landscape)
        toLandscape();
    // phoneKey picks its layer from this orientation, so a mismatch would tap keys on the wrong
    // layer.
    ASSERT_EQ(ui::isLandscape(screen().interfaceOrientation()), GetParam().landscape);
    tapKeys(GetParam().keys);
    EXPECT_EQ(outlets().displayLabel->text(), GetParam().display);
    EXPECT_EQ(outlets().equationLabel->text(), GetParam().equation);
    // The portrait layer's display label must mirror the shared display text.
    EXPECT_EQ(outlets().displayLabelStd->text(), GetParam().display);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PhoneKeyRowTest,
    ::testing::Values(PhoneKeyRow{false, {"2", "+", "3", "×", "4", "="}, "14", "2 + 3 × 4 ="},
                      PhoneKeyRow{false, {"1", "2", "<-", "5", "M+", "MR"}, "15", ""},
                      PhoneKeyRow{false, {"9", "±", "%"}, "-0.09", ""},
                      // Degree mode: the trigonometric keys send their degree forms.
                      PhoneKeyRow{true, {"trig", "3", "0", "sin"}, "0.5", "sind(30)"},
                      PhoneKeyRow{true, {"trig", "2nd", "1", "asin"}, "90", "asind(1)"},
                      PhoneKeyRow{
                          true, {"trig", "Rad", "1", "sin"}, "0.84147098480789650665", "sin(1)"},
                      PhoneKeyRow{true, {"trig", "Rad", "Deg", "9", "0", "cos"}, "0.0", "cosd(90)"},
                      PhoneKeyRow{true, {"trig", "1", "sinh"}, "1.1752011936438014569", "sinh(1)"},
                      // The power and logarithm group, plain and inverted.
                      PhoneKeyRow{true, {"3", "x²"}, "9", "sqr(3)"},
                      PhoneKeyRow{true, {"2", "xʸ", "1", "0", "="}, "1,024", "2 ^ 10 ="},
                      PhoneKeyRow{true, {"5", "x!"}, "120", "(5)!"},
                      PhoneKeyRow{true, {"2nd", "3", "10ˣ"}, "1,000", "10^(3)"},
                      PhoneKeyRow{true, {"2nd", "8", "2ˣ", "+", "1", "="}, "257", "2^(8) + 1 ="},
                      PhoneKeyRow{true, {"7", "<-", "4", "x³"}, "64", "cube(4)"}));

class PhoneScreenTest : public PhoneFixture {};

// The six trigonometric keys and six power keys share frames in pairs, and the toggle shows
// exactly one key of each pair.
TEST_F(PhoneScreenTest, TrigKeyShowsOneOfTwoGroupsInTheSamePlaces) {
    launchPhone();
    toLandscape();
    const CalculatorOutlets& o = outlets();
    const PhoneOutlets& p = phoneOutlets();
    const std::vector<std::pair<ui::View*, ui::View*>> places = {
        {o.bSin, o.bLn},      {o.bCos, o.bLog},  {o.bTan, o.bLog2},
        {o.bSinh, p.bSquare}, {o.bCosh, p.bPow}, {o.bTanh, p.bFactorial}};
    const auto expectShown = [&](bool trig) {
        for (const auto& [trigKey, powerKey] : places) {
            EXPECT_EQ(trigKey->isHidden(), !trig);
            EXPECT_EQ(powerKey->isHidden(), trig);
            EXPECT_EQ(trigKey->frame(), powerKey->frame());
        }
    };
    expectShown(false);
    EXPECT_TRUE(showsImage(p.bToggleTrig, "bToggleTrig-iphone.png"));

    tap(*p.bToggleTrig);
    EXPECT_TRUE(phone().isTrigMode());
    expectShown(true);
    EXPECT_TRUE(showsImage(p.bToggleTrig, "bUnToggleTrig-iphone.png"));
    // The lit toggle uses the glowing blue background in its normal state.
    const std::optional<ui::Image> lit =
        p.bToggleTrig->backgroundImageForState(ui::ControlState::Normal);
    ASSERT_TRUE(lit.has_value());
    EXPECT_EQ(lit->qimage(), ui::Image::imageNamed("bLEmptyBlueGlowing-iphone.png")->qimage());

    // The invert mode changes titles only; the angle mode changes none of them.
    tap(*o.bShift);
    // Invert mode changes both groups' titles, for example ln to eˣ. Radian mode flips the mode
    // label to Rad and titles its own button Deg.
    tap(*o.bToggleRadMode);
    EXPECT_EQ(o.bSin->currentTitle(), QStringLiteral("asin"));
    EXPECT_EQ(o.bTanh->currentTitle(), QStringLiteral("atanh"));
    EXPECT_EQ(o.bLog2->currentTitle(), QStringLiteral("2ˣ"));
    EXPECT_EQ(o.bLn->currentTitle(), QStringLiteral("eˣ"));
    EXPECT_EQ(o.lDegRadMode->text(), QStringLiteral("Rad"));
    EXPECT_EQ(o.bToggleRadMode->currentTitle(), QStringLiteral("Deg"));
    EXPECT_TRUE(showsImage(o.bShift, "bUnShift-iphone.png"));
    // Toggling back shows the power group, and the status bar is still hidden.
    tap(*p.bToggleTrig);
    expectShown(false);
    EXPECT_TRUE(phone().prefersStatusBarHidden());
}

// Only sin, cos and tan forms take the "d" suffix in degree mode. Hyperbolic keys and 10ˣ send the
// same input in both modes.
TEST_F(PhoneScreenTest, OnlyTheThreeTrigonometricKeysGetTheDegreeSuffix) {
    launchPhone();
    const CalculatorOutlets& o = outlets();
    struct Case {
        ui::Button* key;
        bool invert;
        const char* degrees;
        const char* radians;
    };
    const Case cases[] = {{o.bSin, false, "sind", "sin"},    {o.bSin, true, "asind", "asin"},
                          {o.bTan, true, "atand", "atan"},   {o.bSinh, false, "sinh", "sinh"},
                          {o.bCosh, true, "acosh", "acosh"}, {o.bLog, true, "10ˣ", "10ˣ"}};
    // Each pass first sets invert mode to the case's value and forces degree mode, because the
    // previous pass left radian mode on.
    for (const Case& c : cases) {
        if (phone().isInvertMode() != c.invert)
            phone().toggleInvertMode(*o.bShift);
        if (phone().isRadianMode())
            phone().toggleRadianMode(*o.bToggleRadMode);
        EXPECT_EQ(phone().getInputForButton(*c.key), QString::fromUtf8(c.degrees));
        phone().toggleRadianMode(*o.bToggleRadMode);
        EXPECT_EQ(phone().getInputForButton(*c.key), QString::fromUtf8(c.radians));
    }
}

struct SyncCase {
    InterfaceOrientation orientation;
    double stdAlpha;
    double sciAlpha;
    bool sciCurrent;
};

// Each orientation gives the layer alphas after the fade and says which layer becomes current.
class PhoneSyncTest : public PhoneFixture, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(PhoneSyncTest, EachOrientationShowsItsLayer) {
    launchPhone();
    // The landscape layer starts hidden, so the test shows that syncing unhides it.
    outlets().vSciCalculator->setHidden(true);
    phone().syncCalculatorsWithOrientationWithAnimationDuration(GetParam().orientation, 0.3);
    // Both layers show at once; the current one is chosen before the fade ends.
    EXPECT_FALSE(outlets().vSciCalculator->isHidden());
    EXPECT_FALSE(outlets().vStdCalculator->isHidden());
    // The current layer is already chosen while both layers are still visible, before the
    // 0.3-second fade ends.
    EXPECT_EQ(phone().currentCalculator(),
              GetParam().sciCurrent ? outlets().vSciCalculator : outlets().vStdCalculator);
    // Advancing 0.5 seconds runs past the 0.3-second fade. Unknown leaves both layers fully opaque
    // with the landscape one current.
    m_clock.advance(0.5);
    EXPECT_EQ(outlets().vStdCalculator->alpha(), GetParam().stdAlpha);
    EXPECT_EQ(outlets().vSciCalculator->alpha(), GetParam().sciAlpha);
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, PhoneSyncTest,
    ::testing::Values(SyncCase{InterfaceOrientation::Portrait, 1, 0, false},
                      SyncCase{InterfaceOrientation::PortraitUpsideDown, 1, 0, false},
                      SyncCase{InterfaceOrientation::LandscapeLeft, 0, 1, true},
                      SyncCase{InterfaceOrientation::LandscapeRight, 0, 1, true},
                      SyncCase{InterfaceOrientation::Unknown, 1, 1, true}));

// The phone shows a form sheet over the whole screen, in no overlay of its own: Escape
// still leaves it with nothing chosen, and a key typed over it reaches nothing beneath.
TEST_F(PhoneFixture, EscapeLeavesTheUpgradePromptAndOtherKeysStayWithIt) {
    launchPhone();
    phone().showUpgradePopup();
    // Advancing past the presentation duration lets the prompt finish appearing before keys are
    // sent.
    m_clock.advance(ui::PresentationController::duration + 0.2);
    ASSERT_NE(UpgradePopup::current(), nullptr);
    ASSERT_EQ(screen().presentedViewController(), UpgradePopup::current());
    ui::Application& app = ui::Application::shared();
    // A digit typed over the prompt neither dismisses it nor reaches the calculator; the display
    // still reads 0 at the end.
    app.sendKeyPress("7", ui::KeyModifiers::None, "7");
    m_clock.advance(1.0);
    EXPECT_EQ(screen().presentedViewController(), UpgradePopup::current());
    app.sendKeyPress(ui::KeyCommand::inputEscape, ui::KeyModifiers::None, "\x1b");
    m_clock.advance(ui::PresentationController::duration + 0.2);
    EXPECT_EQ(screen().presentedViewController(), nullptr);
    EXPECT_EQ(outlets().displayLabel->text(), QStringLiteral("0"));
    // Escape leaves NeverShowUpgradeKey at 0, so it records no choice.
    EXPECT_EQ(SettingsManager::getIntForSetting(NeverShowUpgradeKey), 0);
}

} // namespace
