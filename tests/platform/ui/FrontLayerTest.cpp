// Which layer takes the keys: the frontmost overlay that is shown and not closing, at the
// window's top level or laid over the frontmost screen's own view.
#include "ScreenFixture.h"

#include "OverlayView.h"

#include <memory>
#include <ostream>
#include <string>

namespace {

using namespace ui;

enum class Scene {
    OverlayOnTheScreen,          // an overlay a screen lays over its own view
    OverlayInAHiddenView,        // the same inside a hidden view
    ClosingOverlay,              // the same while it fades away
    ScreenPresentedOverIt,       // a full-screen controller presented over that screen
    SheetOverAWindowOverlay,     // a form sheet presented over a popover's overlay
    ControllerViewOverAnOverlay, // a controller's view laid on the window over an overlay
};

enum class Front { None, ScreenOverlay, WindowOverlay, FormSheet };

struct FrontCase {
    const char* name;
    Scene scene;
    Front front;
};

void PrintTo(const FrontCase& c, std::ostream* out) {
    *out << c.name;
}

class FrontLayerTest : public ScreenFixture, public ::testing::WithParamInterface<FrontCase> {
protected:
    void TearDown() override {
        if (m_root->presentedViewController())
            m_root->dismissViewControllerAnimated(false);
        m_clock.advance(1.0);
    }

    OverlayView* overlayIn(View& parent) {
        return parent.addSubview(
            std::make_unique<OverlayView>(m_window.bounds(), Dimming::Clear, nullptr));
    }

    ViewController m_presented;
    ViewController m_sideController;
};

TEST_P(FrontLayerTest, TheFrontmostOpenOverlayTakesTheKeys) {
    const FrontCase& c = GetParam();
    View* screenOverlay = nullptr;
    View* windowOverlay = nullptr;
    switch (c.scene) {
    case Scene::OverlayOnTheScreen:
        screenOverlay = overlayIn(*m_root->view());
        break;
    case Scene::OverlayInAHiddenView: {
        View* hidden = m_root->view()->addSubview(std::make_unique<View>(m_window.bounds()));
        hidden->setHidden(true);
        screenOverlay = overlayIn(*hidden);
        break;
    }
    case Scene::ClosingOverlay:
        overlayIn(*m_root->view())->setClosing();
        break;
    case Scene::ScreenPresentedOverIt:
        screenOverlay = overlayIn(*m_root->view());
        m_root->presentViewController(&m_presented, false);
        break;
    case Scene::SheetOverAWindowOverlay:
        windowOverlay = overlayIn(m_window);
        m_presented.setModalPresentationStyle(ModalPresentationStyle::FormSheet);
        m_root->presentViewController(&m_presented, false);
        break;
    case Scene::ControllerViewOverAnOverlay:
        windowOverlay = overlayIn(m_window);
        m_window.addSubview(m_sideController.view());
        break;
    }
    m_clock.advance(1.0);

    View* expected = nullptr;
    switch (c.front) {
    case Front::None:
        break;
    case Front::ScreenOverlay:
        expected = screenOverlay;
        break;
    case Front::WindowOverlay:
        expected = windowOverlay;
        break;
    case Front::FormSheet:
        expected = m_presented.view()->superview();
        break;
    }
    EXPECT_EQ(m_window.frontLayer(), expected);
    if (c.scene == Scene::ControllerViewOverAnOverlay)
        (void)m_sideController.view()->removeFromSuperview();
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, FrontLayerTest,
    ::testing::Values(
        FrontCase{"OverlayOnTheScreen", Scene::OverlayOnTheScreen, Front::ScreenOverlay},
        FrontCase{"OverlayInAHiddenView", Scene::OverlayInAHiddenView, Front::None},
        FrontCase{"ClosingOverlay", Scene::ClosingOverlay, Front::None},
        FrontCase{"ScreenPresentedOverIt", Scene::ScreenPresentedOverIt, Front::None},
        FrontCase{"SheetOverAWindowOverlay", Scene::SheetOverAWindowOverlay, Front::FormSheet},
        FrontCase{"ControllerViewOverAnOverlay", Scene::ControllerViewOverAnOverlay,
                  Front::WindowOverlay}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
