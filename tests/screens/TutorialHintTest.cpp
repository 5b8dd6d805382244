// The tutorial's hints over the tablet screen with its banner: whatever the window's
// width, no line of a hint lies over the banner or over the buttons above it.
#include "DeviceFixture.h"

#include <Button.h>
#include <Label.h>
#include <OffscreenRenderer.h>
#include <OstrellAdManager.h>
#include <TutorialViewController.h>

namespace {

// One case: the orientation and the window width to shrink to.
struct HintCase {
    bool landscape;
    double width;
};

// Gives readable parameter names in test failure output.
void PrintTo(const HintCase& c, std::ostream* out) {
    *out << (c.landscape ? "landscape " : "portrait ") << c.width;
}

class TutorialHintTest : public DeviceFixture, public ::testing::WithParamInterface<HintCase> {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        useDevice(false);
        // Keeps the banner's hide and remove buttons present, so there is something to check
        // against.
        showAdButtonsAlways();
    }

    void TearDown() override {
        DeviceFixture::TearDown();
        // Runs after the base teardown and clears the tutorial's state kept across cases.
        TutorialViewController::forgetAll();
    }

    // The text's lines as drawn: centred in the label, in window coordinates.
    static QRectF drawnText(const ui::Label& hint) {
        // The text is measured at the label's width with an almost unbounded height, clamped to
        // the label's width and centred both ways: a 300×100 label holding 200×40 of text gives
        // (50, 30, 200, 40) in label coordinates.
        const QRectF bounds = hint.bounds();
        const QSizeF text = hint.sizeThatFits(QSizeF(bounds.width(), 1e6));
        const double width = std::min(text.width(), bounds.width());
        return hint.convertRectToView(QRectF((bounds.width() - width) / 2,
                                             (bounds.height() - text.height()) / 2, width,
                                             text.height()),
                                      nullptr);
    }

    static QRectF inWindow(const ui::View& view) {
        return view.convertRectToView(view.bounds(), nullptr);
    }
};

TEST_P(TutorialHintTest, NoHintLiesOverTheBannerOrItsButtons) {
    const HintCase& c = GetParam();
    launch(controller());
    // The second launch meets the launch count the banner needs.
    launch(controller()); // launched often enough for the banner
    if (c.landscape) {
        ui::Device::current().setOrientation(ui::DeviceOrientation::LandscapeLeft);
        m_delegate->window().attemptRotationToDeviceOrientation();
        m_clock.advance(1.5);
    }
    // The window is only ever shrunk; a case as wide as the window, such as landscape 1024, keeps
    // its size.
    if (c.width < m_delegate->window().bounds().width())
        resizeTo(c.width);
    m_clock.advance(1.5);
    TutorialViewController::showTutorialCompletionHandlerAnimated(&screen(), {}, true);
    m_clock.advance(2.0);
    OstrellAdManager& ads = *screen().adManager();
    ads.bannerView()->finishLoading(true);
    m_clock.advance(2.0);
    m_delegate->window().layoutIfNeeded();

    // A picture to look at when CALC_SNAPSHOT_DIR names a folder.
    if (const QString dir = qEnvironmentVariable("CALC_SNAPSHOT_DIR"); !dir.isEmpty())
        ui::OffscreenRenderer::render(m_delegate->window())
            .save(QStringLiteral("%1/tutorial_hints_%2_%3.png")
                      .arg(dir,
                           c.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"))
                      .arg(c.width));
    // The banner and both buttons are collected with names, so a failure message says which one
    // was covered.
    std::vector<std::pair<const char*, QRectF>> taken{{"the banner", inWindow(*ads.getAdView())}};
    for (const ui::Button* button : {ads.hideAdButton(), ads.removeAdButton()}) {
        ASSERT_NE(button, nullptr);
        taken.emplace_back(button == ads.hideAdButton() ? "the hide button" : "the remove button",
                           inWindow(*button));
    }
    const auto* tutorial =
        dynamic_cast<TutorialViewController*>(screen().view()->subviews().back()->viewController());
    ASSERT_NE(tutorial, nullptr);
    const ui::View* shown = c.landscape ? tutorial->landscapeView() : tutorial->portraitView();
    ASSERT_FALSE(shown->isHidden());
    const QRectF window = m_delegate->window().bounds();
    for (const ui::Label* hint : tutorial->hintViews()) {
        // Hints belonging to the other orientation's view are skipped.
        if (!hint->isDescendantOfView(shown))
            continue;
        const QRectF text = drawnText(*hint);
        // Besides missing the banner and buttons, each hint's text must lie wholly inside the
        // window.
        EXPECT_TRUE(window.contains(text)) << hint->text().toStdString();
        for (const auto& [name, area] : taken)
            EXPECT_FALSE(text.intersects(area))
                << hint->text().toStdString() << " lies over " << name << ": text " << text.top()
                << ".." << text.bottom() << ", " << name << " " << area.top() << ".."
                << area.bottom();
    }
}

// The landscape widths are closely spaced around 690 to 760; the name reads as, for example,
// Landscape700.
INSTANTIATE_TEST_SUITE_P(Widths, TutorialHintTest,
                         ::testing::Values(HintCase{true, 690}, HintCase{true, 700},
                                           HintCase{true, 710}, HintCase{true, 720},
                                           HintCase{true, 760}, HintCase{true, 1024},
                                           HintCase{false, 768}),
                         [](const auto& info) {
                             return std::string(info.param.landscape ? "Landscape" : "Portrait") +
                                    std::to_string(static_cast<int>(info.param.width));
                         });

} // namespace
