/*
 * Tests three view utilities. Moving a view's anchor point must leave its frame and the window
 * position of a point inside it unchanged, under several transforms. The screen size helper must
 * report the portrait size whatever the status bar orientation. The throbber overlay stays alive
 * while it is on screen even after the caller drops its pointer, and goes away once hidden.
 * ThrobberTest hosts a root controller in a 1024×768 window on a manual clock and checks the
 * overlay among the window's subviews.
 */
#include <ActivityIndicator.h>
#include <Application.h>
#include <Device.h>
#include <ManualClock.h>
#include <Screen.h>
#include <ScreenSize.h>
#include <ThrobberViewController.h>
#include <ViewController.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// An anchor point in unit coordinates of the view, paired with the transform in force when it is
// moved.
struct AnchorMove {
    const char* name;
    QTransform transform;
    QPointF anchorPoint;
};

void PrintTo(const AnchorMove& move, std::ostream* out) {
    *out << move.name;
}

// (0, 0) is the top-left and (1, 1) the bottom-right corner of the bounds; the transforms cover
// identity, scale, rotation and a scale with translation.
const AnchorMove anchorMoves[] = {
    {"plain_to_top_left", QTransform(), {0, 0}},
    {"plain_to_bottom_right", QTransform(), {1, 1}},
    {"plain_to_same_point", QTransform(), {0.5, 0.5}},
    {"scaled", QTransform::fromScale(2, 0.5), {0.25, 0.8}},
    {"rotated", QTransform().rotate(30), {0, 1}},
    {"scaled_and_moved", QTransform(0.5, 0, 0, 0.5, 10, -150), {0.2, 0}},
};

class AnchorPointTest : public ::testing::TestWithParam<AnchorMove> {};

} // namespace

TEST_P(AnchorPointTest, FrameStaysWhereItWas) {
    ui::View view(QRectF(0, 0, 100, 50));
    view.setCenter(QPointF(200, 100));
    view.setTransform(GetParam().transform);
    const QRectF frame = view.frame();
    // Point (30, 10) of the view is converted to window coordinates; it must land on the same spot
    // after the move, which checks that the transform now turns about the new anchor.
    const QPointF probe = view.convertPointToView(QPointF(30, 10), nullptr);

    view.moveAnchorPoint(GetParam().anchorPoint);

    EXPECT_EQ(view.anchorPoint(), GetParam().anchorPoint);
    EXPECT_NEAR(view.frame().left(), frame.left(), 1e-9);
    EXPECT_NEAR(view.frame().top(), frame.top(), 1e-9);
    EXPECT_NEAR(view.frame().width(), frame.width(), 1e-9);
    EXPECT_NEAR(view.frame().height(), frame.height(), 1e-9);
    const QPointF moved = view.convertPointToView(QPointF(30, 10), nullptr);
    EXPECT_NEAR(moved.x(), probe.x(), 1e-9);
    EXPECT_NEAR(moved.y(), probe.y(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Moves, AnchorPointTest, ::testing::ValuesIn(anchorMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// A view 100×50 centred at (200, 100) with its anchor moved to (0, 0) reports (200 − 50, 100 − 25)
// = (150, 75): center() here gives the anchor's position, which is now the frame's top-left.
TEST(AnchorPoint, TopLeftOfAPlainViewMovesItsPositionByHalfItsSize) {
    ui::View view(QRectF(0, 0, 100, 50));
    view.setCenter(QPointF(200, 100));
    view.moveAnchorPoint(QPointF(0, 0));
    EXPECT_EQ(view.center(), QPointF(150, 75));
}

TEST(ScreenSize, IsThePortraitSizeWhateverTheInterfaceOrientation) {
    ui::Device::current().setProfile(ui::DeviceProfile::tablet());
    ui::Application& app = ui::Application::shared();
    const ui::InterfaceOrientation before = app.statusBarOrientation();
    // In LandscapeLeft the screen bounds are 1024×768, but getScreenSize gives the portrait
    // 768×1024.
    app.setStatusBarOrientation(ui::InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(ui::Screen::main().bounds().size(), QSizeF(1024, 768));
    EXPECT_EQ(getScreenSize(ui::Screen::main()), QSizeF(768, 1024));
    // The Application is reached through shared(), so the orientation is put back for later tests.
    app.setStatusBarOrientation(before);
}

namespace {

// A window on the manual clock whose root controller is the overlay's parent.
class ThrobberTest : public ::testing::Test {
protected:
    // The window takes ownership of the root controller; m_parent keeps a raw pointer to it for
    // showing overlays over it.
    ThrobberTest() {
        auto root = std::make_unique<ui::ViewController>();
        m_parent = root.get();
        m_window.setRootViewController(std::move(root));
        m_window.makeKeyAndVisible();
    }

    [[nodiscard]] bool inWindow(const ThrobberViewController& overlay) const {
        const auto& views = m_window.subviews();
        // viewIfLoaded is compared, so this check does not load the overlay's view.
        return std::find(views.begin(), views.end(), overlay.viewIfLoaded()) != views.end();
    }

    ManualClock m_clock;
    ui::Window m_window{QRectF(0, 0, 1024, 768)};
    // Owned by m_window and valid as long as the fixture exists.
    ui::ViewController* m_parent = nullptr;
};

} // namespace

TEST_F(ThrobberTest, ShownAtOnceOverTheParentAndRemovedAtOnce) {
    std::weak_ptr<ThrobberViewController> alive;
    {
        const auto overlay = ThrobberViewController::showThrobberAnimated(*m_parent, false);
        alive = overlay;
        ui::View* sheet = overlay->view();
        EXPECT_EQ(m_window.subviews().back(), sheet);
        EXPECT_EQ(sheet->frame(), m_parent->view()->frame());
        EXPECT_DOUBLE_EQ(sheet->presentationState().alpha, 0.5);
        EXPECT_FALSE(sheet->isOpaque());
        EXPECT_TRUE(overlay->throbber()->isAnimating());
        EXPECT_EQ(overlay->throbber()->center(), sheet->bounds().center());
    }
    // Nobody holds it now, yet it stays up until hidden.
    ASSERT_FALSE(alive.expired());
    EXPECT_TRUE(inWindow(*alive.lock()));
    alive.lock()->hide(false);
    EXPECT_TRUE(alive.expired());
    // Only the root view is left in the window.
    EXPECT_EQ(m_window.subviews().size(), 1U);
}

TEST_F(ThrobberTest, FadesInAndOutAndIsRemovedWhenTheFadeEnds) {
    auto overlay = ThrobberViewController::showThrobberAnimated(*m_parent, true);
    ui::View* sheet = overlay->view();
    // After 0.25 s the fade-in is under way but not finished; after a further 0.3 s it has reached
    // the overlay's 0.5 alpha.
    m_clock.advance(0.25);
    const double halfway = sheet->presentationState().alpha;
    EXPECT_GT(halfway, 0.0);
    EXPECT_LT(halfway, 0.5);
    m_clock.advance(0.3);
    EXPECT_DOUBLE_EQ(sheet->presentationState().alpha, 0.5);

    std::weak_ptr<ThrobberViewController> alive = overlay;
    overlay->hide(true);
    // Dropping the last caller pointer during the fade-out does not end the overlay early.
    overlay.reset();
    m_clock.advance(0.4);
    ASSERT_FALSE(alive.expired());
    EXPECT_TRUE(inWindow(*alive.lock()));
    // The overlay is still present 0.4 s after hide and gone by 0.6 s, when its fade ends.
    m_clock.advance(0.2);
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(m_window.subviews().size(), 1U);
}

TEST_F(ThrobberTest, ASecondOverlayLiesOverTheFirstAndEachHidesAlone) {
    const auto first = ThrobberViewController::showThrobberAnimated(*m_parent, false);
    const auto second = ThrobberViewController::showThrobberAnimated(*m_parent, false);
    EXPECT_EQ(m_window.subviews().back(), second->view());
    EXPECT_TRUE(inWindow(*first));

    // Hiding the lower overlay leaves the one above it in place.
    first->hide(false);
    EXPECT_FALSE(inWindow(*first));
    EXPECT_TRUE(inWindow(*second));
    second->hide(false);
    EXPECT_EQ(m_window.subviews().size(), 1U);
}
