#include "TabFixture.h"

#include <cmath>

namespace {

// One drag: the touch goes down at the tab's centre with the panel closed or open,
// moves to each x after the given seconds, and lifts (or is cancelled) after `hold`.
struct Drag {
    const char* name;
    bool startOpen;
    std::vector<std::pair<double, double>> moves; // (x in the window, seconds since last)
    double hold;
    bool cancelled;
    const char* end; // "min" or "max"
    double duration; // of the finishing move, seconds
};

void PrintTo(const Drag& drag, std::ostream* out) {
    *out << drag.name;
}

// The closed tab's centre is at x 60 and the open one's at 290; the panel's centre x
// is the touch's x - 152 while it follows.
const Drag drags[] = {
    {"tap_on_closed_opens", false, {}, 0.05, false, "max", 1.0},
    {"tap_on_open_closes", true, {}, 0.05, false, "min", 1.0},
    // 40 points in 0.1 s is slow (0.0025 s/pt): it goes on to the right at that pace.
    {"slow_drag_right", false, {{100, 0.1}, {140, 0.1}}, 0, false, "max", 150 * 0.0025},
    {"slow_drag_right_cancelled", false, {{100, 0.1}, {140, 0.1}}, 0, true, "max", 150 * 0.0025},
    // A quick flick of 30 points returns to the nearer (left) end.
    {"quick_flick_returns", false, {{90, 0.01}}, 0, false, "min", 30 * (0.01 / 30)},
    // Within 25 points of the end it left, a slow drag goes back to that end.
    {"slow_drag_near_left_end", false, {{80, 0.1}}, 0, false, "min", 20 * 0.005},
    // Dragged most of the way, then slowly back: the last movement decides.
    {"fling_against_drag", false, {{252, 0.1}, {232, 0.1}}, 0, false, "min", 172 * 0.005},
    // A fast last movement finishes at the nearer end, whatever its direction.
    {"fast_back_to_nearer_end",
     false,
     {{252, 0.1}, {242, 0.001}},
     0,
     false,
     "max",
     48 * (0.001 / 10)},
    // Beyond either end the panel holds there; the finishing move has no length.
    {"beyond_right_end", false, {{400, 0.1}}, 0, false, "max", 0},
    {"beyond_left_end", true, {{-100, 0.1}}, 0, false, "min", 0},
    // Holding still makes the drag slow; the long move is cut to one second.
    {"hold_before_release", false, {{100, 0.01}, {100, 0.5}}, 0, false, "max", 1.0},
};

class ViewTabDragTest : public TabFixture, public ::testing::WithParamInterface<Drag> {};

} // namespace

TEST_P(ViewTabDragTest, FinishesAtTheEndTheLastMovementChoosesAndReportsOnce) {
    const Drag& drag = GetParam();
    if (drag.startOpen) {
        m_tab->animateToRightAndNotifyObservers(0, false);
        settle();
    }
    const double start = m_tab->center().x();
    touch(ui::TouchPhase::Began, start);
    for (const auto& [x, seconds] : drag.moves) {
        m_clock.advance(seconds);
        touch(ui::TouchPhase::Moved, x);
    }
    m_clock.advance(drag.hold);
    touch(drag.cancelled ? ui::TouchPhase::Cancelled : ui::TouchPhase::Ended,
          drag.moves.empty() ? start : drag.moves.back().first);

    const bool toMax = std::string(drag.end) == "max";
    const double endX = toMax ? 138 : -92;
    EXPECT_DOUBLE_EQ(m_panel->center().x(), endX);
    EXPECT_FALSE(m_tab->isUserInteractionEnabled());
    EXPECT_FALSE(m_panel->isUserInteractionEnabled());
    if (drag.duration > 0.002) {
        m_clock.advance(drag.duration * 0.999 - 1e-4);
        EXPECT_TRUE(m_observer.m_reports.empty()) << "reported before the move ended";
        EXPECT_NE(m_panel->presentationState().position.x(), endX);
    }
    settle();
    ASSERT_EQ(m_observer.m_reports.size(), 1U);
    EXPECT_EQ(m_observer.m_reports[0].end, drag.end);
    EXPECT_EQ(m_observer.m_reports[0].view, m_panel);
    EXPECT_DOUBLE_EQ(m_panel->presentationState().position.x(), endX);
    EXPECT_EQ(m_tab->center(), m_panel->center() + QPointF(152, -100));
    EXPECT_TRUE(m_tab->isUserInteractionEnabled());
    EXPECT_TRUE(m_panel->isUserInteractionEnabled());
}

INSTANTIATE_TEST_SUITE_P(Drags, ViewTabDragTest, ::testing::ValuesIn(drags),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A scale applied to the panel, closed or open, and the end it snaps to.
struct Scaling {
    const char* name;
    QPointF scale;
    bool startOpen;
    double snappedX;
};

void PrintTo(const Scaling& scaling, std::ostream* out) {
    *out << scaling.name;
}

const Scaling scalings[] = {
    {"half_closed", {0.5, 0.5}, false, -46},
    {"half_open", {0.5, 0.5}, true, 69},
    {"larger_open", {1.5, 1.5}, true, 207},
    {"squeezed_height_closed", {1.0, 0.5}, false, -92},
};

class ViewTabScaleTest : public TabFixture, public ::testing::WithParamInterface<Scaling> {};

} // namespace

TEST_P(ViewTabScaleTest, PanelKeepsItsTopEdgeAndSnapsToTheNearerScaledEnd) {
    const Scaling& scaling = GetParam();
    if (scaling.startOpen) {
        m_tab->animateToRightAndNotifyObservers(0, false);
        settle();
    }
    const double top = m_panel->frame().top();
    m_tab->setScale(scaling.scale);

    const QTransform panelTransform = m_panel->transform();
    EXPECT_DOUBLE_EQ(panelTransform.m11(), scaling.scale.x());
    EXPECT_DOUBLE_EQ(panelTransform.m22(), scaling.scale.y());
    EXPECT_NEAR(m_panel->frame().top(), top, 1e-9);
    EXPECT_EQ(m_tab->transform(), QTransform::fromScale(scaling.scale.x(), scaling.scale.y()));
    EXPECT_DOUBLE_EQ(m_panel->center().x(), scaling.snappedX);
    EXPECT_DOUBLE_EQ(m_panel->center().y(), 320);
    EXPECT_EQ(m_tab->center(), m_panel->center() + m_tab->viewTabOffset());
    EXPECT_EQ(m_tab->viewTabOffset(), panelTransform.map(QPointF(152, -100)));
    EXPECT_TRUE(m_observer.m_reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Scales, ViewTabScaleTest, ::testing::ValuesIn(scalings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabFixture, ScaleAlreadyInForceDoesNothingNotEvenASnap) {
    m_tab->setScale(QPointF(0.5, 0.5));
    m_panel->setCenter(QPointF(10, 320));
    m_tab->setScale(QPointF(0.5, 0.5));
    EXPECT_DOUBLE_EQ(m_panel->center().x(), 10);
}

TEST_F(TabFixture, ScalingOffRestoresIdentityAndOnReappliesTheScale) {
    m_tab->animateToRightAndNotifyObservers(0, false);
    settle();
    m_tab->setScale(QPointF(0.5, 0.5));
    ASSERT_DOUBLE_EQ(m_panel->center().x(), 69);

    m_tab->setIsScalingEnabled(false);
    EXPECT_TRUE(m_panel->transform().isIdentity());
    EXPECT_TRUE(m_tab->transform().isIdentity());
    EXPECT_DOUBLE_EQ(m_panel->center().x(), 138);
    EXPECT_DOUBLE_EQ(m_tab->viewMaxX(), 138);
    EXPECT_EQ(m_tab->center(), m_panel->center() + QPointF(152, -100));

    m_tab->setIsScalingEnabled(true);
    EXPECT_DOUBLE_EQ(m_panel->transform().m11(), 0.5);
    EXPECT_DOUBLE_EQ(m_panel->center().x(), 69);
}

TEST_F(TabFixture, ScreenPlacementMovesWithoutReportsButTakesTouchesAgain) {
    m_tab->animateToRightAndNotifyObservers(0.3F, false);
    EXPECT_FALSE(m_tab->isUserInteractionEnabled());
    settle();
    m_tab->animateToLeftAndNotifyObservers(5.0F, false);
    settle();
    EXPECT_TRUE(m_observer.m_reports.empty());
    EXPECT_DOUBLE_EQ(m_panel->center().x(), -92);
    EXPECT_TRUE(m_tab->isUserInteractionEnabled());
    EXPECT_TRUE(m_panel->isUserInteractionEnabled());
}

TEST_F(TabFixture, AnObserverAddedTwiceIsToldTwiceInOrder) {
    RecordingTabObserver second;
    m_tab->addViewTabObserver(&second);
    m_tab->addViewTabObserver(&m_observer);
    m_tab->animateToRight(0.2F);
    settle();
    EXPECT_EQ(m_observer.m_reports.size(), 2U);
    ASSERT_EQ(second.m_reports.size(), 1U);
    EXPECT_EQ(second.m_reports[0].end, "max");
}

TEST_F(TabFixture, RangesFollowTheScreensLongSide) {
    m_tab->adjustMinAndMaxXToPercentOfScreenWhenOpenAndContentViewPointsVisibleWhenClosed(0.5F,
                                                                                          7.5F);
    EXPECT_DOUBLE_EQ(m_tab->viewMinX(), 7.5 - 138);
    EXPECT_DOUBLE_EQ(m_tab->viewMaxX(), 0.5 * 1024 - 138);
}
