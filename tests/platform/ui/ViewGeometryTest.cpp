/*
 * Tests the geometry and tree behaviour of ui::View. A table of layer states sets bounds, anchor
 * point, center and transform on a child of a 1000 x 1000 parent. For each state it checks the
 * frame and converts a point both ways. Other tests cover moving the anchor point, setting a frame
 * under rotation, converting across branches, rejected non-finite values, subview order and
 * ownership, autoresizing masks, and a layout request that leads the window to request a display.
 * Rects and points are compared one component at a time within a small tolerance.
 */
#include "View.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using ui::View;

// Absolute slack for every coordinate comparison, because products such as 0.8 * 115 in the scaled
// table row are not exact in binary floating point.
constexpr double tolerance = 1e-9;

void expectRect(const QRectF& actual, const QRectF& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

void expectPoint(const QPointF& actual, const QPointF& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

// One row of the layer table. Bounds, center, anchor and transform go in and the frame is expected
// out; boundsPoint and superviewPoint must map onto each other in both directions.
struct GeometryCase {
    const char* name;
    QRectF bounds;
    QPointF center;
    QPointF anchor;
    QTransform transform;
    QRectF frame;
    QPointF boundsPoint;    // a point in the view's own coordinates ...
    QPointF superviewPoint; // ... and where it lies in the superview
};

class GeometryTable : public ::testing::TestWithParam<GeometryCase> {};

// The frame is the bounds box turned by the transform about the anchor point, with that anchor
// placed at center. In the plain row the anchor (0.5, 0.5) of a 100 x 50 box lies at (50, 25), so
// center (60, 45) puts the frame origin at (10, 20).
TEST_P(GeometryTable, FrameAndConvertedPointFollowTheLayerState) {
    const GeometryCase& c = GetParam();
    // The parent is untransformed and sits at the origin, so its coordinates are the superview
    // coordinates the table lists.
    View parent(QRectF(0, 0, 1000, 1000));
    View* view = parent.addSubview(std::make_unique<View>());
    view->setBounds(c.bounds);
    view->setAnchorPoint(c.anchor);
    view->setCenter(c.center);
    view->setTransform(c.transform);

    expectRect(view->frame(), c.frame);
    expectPoint(view->convertPointToView(c.boundsPoint, &parent), c.superviewPoint);
    expectPoint(view->convertPointFromView(c.superviewPoint, &parent), c.boundsPoint);
}

// Used by the scaleWithTranslation row, a 0.8 scale with ty = -0.5 * 0.2 * 480 = -48. Measured
// from the anchor, the box spans -240..240 down; scaled it spans -192..192, and shifted it spans
// -240..144. With center y 300 the frame starts at y 60 with height 384, and bounds point (115, 0)
// lands on (138, 60).
const double h = 480.0; // panel height for the side-tab scale
const double sy = 0.8;

// In the quarterTurn row, QTransform(0, 1, -1, 0, 0, 0) maps (x, y) to (-y, x). Bounds point (0,
// 0) is (-50, -25) from the anchor; it turns to (25, -50), and with center (100, 100) it lands on
// (125, 50). The boundsOrigin row shows that the bounds origin, not (0, 0), is the frame's
// top-left point.
INSTANTIATE_TEST_SUITE_P(Views, GeometryTable,
                         ::testing::Values(GeometryCase{"plain",
                                                        {0, 0, 100, 50},
                                                        {60, 45},
                                                        {0.5, 0.5},
                                                        {},
                                                        {10, 20, 100, 50},
                                                        {0, 0},
                                                        {10, 20}},
                                           GeometryCase{"boundsOrigin",
                                                        {30, 40, 100, 50},
                                                        {60, 45},
                                                        {0.5, 0.5},
                                                        {},
                                                        {10, 20, 100, 50},
                                                        {30, 40},
                                                        {10, 20}},
                                           GeometryCase{"topLeftAnchor",
                                                        {0, 0, 100, 50},
                                                        {10, 20},
                                                        {0, 0},
                                                        {},
                                                        {10, 20, 100, 50},
                                                        {100, 50},
                                                        {110, 70}},
                                           GeometryCase{"topCentreAnchorSqueezed",
                                                        {0, 0, 320, 568},
                                                        {160, 0},
                                                        {0.5, 0},
                                                        QTransform::fromScale(1, 0.75),
                                                        {0, 0, 320, 426},
                                                        {0, 568},
                                                        {0, 426}},
                                           GeometryCase{"quarterTurn",
                                                        {0, 0, 100, 50},
                                                        {100, 100},
                                                        {0.5, 0.5},
                                                        QTransform(0, 1, -1, 0, 0, 0),
                                                        {75, 50, 50, 100},
                                                        {0, 0},
                                                        {125, 50}},
                                           GeometryCase{
                                               "scaleWithTranslation",
                                               {0, 0, 230, h},
                                               {138, 300},
                                               {0.5, 0.5},
                                               QTransform(sy, 0, 0, sy, 0, -0.5 * (1 - sy) * h),
                                               {138 - 0.8 * 115, 60, 0.8 * 230, 0.8 * h},
                                               {115, 0},
                                               {138, 60}}),
                         [](const auto& info) { return std::string(info.param.name); });

// moveAnchorPoint shifts center by as much as the anchor moves, so the frame stays put. Going from
// anchor (0.5, 0.5) to (0, 0) on a 100 x 50 box, center (70, 55) becomes (20, 30). A second call
// with the same anchor changes nothing.
TEST(ViewGeometry, MovingTheAnchorPointLeavesTheViewInPlace) {
    View view(QRectF(20, 30, 100, 50));
    const QRectF before = view.frame();
    view.moveAnchorPoint({0, 0});
    expectPoint(view.center(), {20, 30}); // moved by (-50, -25)
    expectPoint(view.anchorPoint(), {0, 0});
    expectRect(view.frame(), before);

    view.moveAnchorPoint({0, 0});
    expectPoint(view.center(), {20, 30});

    // Under a transform the view stays in place too (and so keeps turning about the
    // new point afterwards).
    view.setTransform(QTransform::fromScale(1, 0.5));
    const QRectF squeezed = view.frame();
    view.moveAnchorPoint({0.5, 0});
    expectRect(view.frame(), squeezed);
    view.setTransform(QTransform(0, 1, -1, 0, 0, 0));
    const QRectF turned = view.frame();
    view.moveAnchorPoint({1, 1});
    expectRect(view.frame(), turned);
}

// Under a quarter turn the frame is the turned box, so a 768 x 1024 frame needs bounds of 1024 x
// 768. setFrame must therefore size the bounds through the transform.
TEST(ViewGeometry, SettingTheFrameUnderARotationKeepsTheRotatedBoxOnTheFrame) {
    View view(QRectF(0, 0, 100, 50));
    view.setTransform(QTransform(0, 1, -1, 0, 0, 0));
    view.setFrame(QRectF(0, 0, 768, 1024));
    expectRect(view.bounds(), {0, 0, 1024, 768});
    expectRect(view.frame(), {0, 0, 768, 1024});
}

// left sits at (10, 10) and inner at (5, 5) inside it, so inner's origin is (15, 15) in root.
// right is centred on (250, 50) and scaled by 2, giving frame (150, -50, 200, 200), so that point
// is ((15 - 150) / 2, (15 + 50) / 2) in right's bounds. A nullptr target gives root coordinates
// here.
TEST(ViewGeometry, ConvertsBetweenBranchesOfOneTree) {
    View root(QRectF(0, 0, 500, 500));
    View* left = root.addSubview(std::make_unique<View>(QRectF(10, 10, 100, 100)));
    View* right = root.addSubview(std::make_unique<View>(QRectF(200, 0, 100, 100)));
    right->setTransform(QTransform::fromScale(2, 2)); // frame (150, -50, 200, 200)
    View* inner = left->addSubview(std::make_unique<View>(QRectF(5, 5, 10, 10)));

    expectPoint(inner->convertPointToView({0, 0}, right), {(15 - 150) / 2.0, (15 + 50) / 2.0});
    expectPoint(inner->convertPointToView({0, 0}, nullptr), {15, 15});
    // right's (0, 0, 10, 10) becomes (150, -50, 20, 20) in root; subtracting left's origin (10,
    // 10) gives the expected rect.
    expectRect(right->convertRectToView({0, 0, 10, 10}, left), {140, -60, 20, 20});
}

// A NaN or infinite component, or a negative size, makes each of these setters ignore the call, so
// frame, transform and alpha keep their earlier values.
TEST(ViewGeometry, BadValuesLeaveTheViewAsItWas) {
    View view(QRectF(10, 10, 100, 100));
    view.setTransform(QTransform(NAN, 0, 0, 1, 0, 0));
    view.setCenter({NAN, 5});
    view.setFrame(QRectF(0, 0, -5, INFINITY));
    view.setAlpha(NAN);
    expectRect(view.frame(), {10, 10, 100, 100});
    EXPECT_TRUE(view.transform().isIdentity());
    EXPECT_EQ(view.alpha(), 1.0);

    // A singular transform: nothing can be converted into the view, and nothing hits it.
    View parent(QRectF(0, 0, 200, 200));
    View* flat = parent.addSubview(std::make_unique<View>(QRectF(10, 10, 100, 100)));
    flat->setTransform(QTransform::fromScale(0, 1));
    // fromScale(0, 1) has no inverse, so converting into flat gives NaN, and hit testing passes
    // over flat and returns parent itself.
    EXPECT_TRUE(std::isnan(flat->convertPointFromView({50, 50}, nullptr).x()));
    EXPECT_EQ(parent.hitTestWithEvent({60, 60}, nullptr), &parent);

    // A zero-size view keeps its position in the frame, but a point at its origin does not hit it,
    // so hitTestWithEvent returns nullptr.
    View empty(QRectF(5, 5, 0, 0));
    expectRect(empty.frame(), {5, 5, 0, 0});
    EXPECT_EQ(empty.hitTestWithEvent({0, 0}, nullptr), nullptr);
}

// Inserting at index 0 puts c first. bringSubviewToFront moves a view to the end of subviews() and
// sendSubviewToBack moves it to the start.
TEST(ViewTree, KeepsOrderAndOwnership) {
    View root;
    View* a = root.addSubview(std::make_unique<View>());
    View* b = root.addSubview(std::make_unique<View>());
    View* c = root.insertSubviewAtIndex(std::make_unique<View>(), 0);
    EXPECT_EQ(root.subviews(), (std::vector<View*>{c, a, b}));
    root.bringSubviewToFront(c);
    root.sendSubviewToBack(b);
    EXPECT_EQ(root.subviews(), (std::vector<View*>{b, a, c}));

    // A view added as a unique_ptr is owned by its superview, and removing it hands that ownership
    // back to the caller.
    std::unique_ptr<View> removed = a->removeFromSuperview();
    EXPECT_EQ(removed.get(), a);
    EXPECT_EQ(a->superview(), nullptr);

    // A view added by raw pointer is not owned by the superview, so removeFromSuperview returns
    // nullptr. Adding it to another view takes it out of root first.
    View hosted; // owned here, shown inside root
    root.addSubview(&hosted);
    EXPECT_EQ(hosted.removeFromSuperview(), nullptr);
    root.addSubview(&hosted);
    b->addSubview(&hosted); // moves
    EXPECT_EQ(root.subviews(), (std::vector<View*>{b, c}));
    EXPECT_EQ(hosted.superview(), b);
    EXPECT_TRUE(hosted.isDescendantOfView(&root));
}

// Adding root under its own child is refused, and root is left without a superview.
TEST(ViewTree, AViewCannotBecomeItsOwnAncestor) {
    View root;
    View* child = root.addSubview(std::make_unique<View>());
    child->addSubview(&root);
    EXPECT_EQ(root.superview(), nullptr);
}

// A superview of 200 x 100 holds a child at (20, 10, 100, 50): margins 20 | 100 | 80
// across and 10 | 50 | 40 down. It grows to 300 x 200 and shrinks to 100 x 50.
struct AutoresizingCase {
    const char* name;
    ui::AutoresizingMask mask;
    QRectF grown;
    QRectF shrunk;
};

class AutoresizingTable : public ::testing::TestWithParam<AutoresizingCase> {};

// Each row runs twice on a fresh parent, once growing and once shrinking. The size change is split
// among the flexible parts in proportion to their lengths. With every part flexible across, 20 |
// 100 | 80 take +100 as +10, +50 and +40, giving x 30 and width 150.
TEST_P(AutoresizingTable, ChildrenFollowTheirSuperviewBySizeByTheirMasks) {
    const AutoresizingCase& c = GetParam();
    for (const auto& [size, expected] :
         {std::pair{QSizeF(300, 200), c.grown}, std::pair{QSizeF(100, 50), c.shrunk}}) {
        View parent(QRectF(0, 0, 200, 100));
        auto* child = parent.addSubview(std::make_unique<View>(QRectF(20, 10, 100, 50)));
        child->setAutoresizingMask(c.mask);
        parent.setFrame(QRectF(QPointF(0, 0), size));
        expectRect(child->frame(), expected);
    }
}

using namespace ui;
// In SideMarginsShareByLength the margins 20 and 80 share +100 as +20 and +80, so x becomes 40;
// shrinking by 100 takes 20 off, giving 0. In PinnedBottomRight the left and top margins absorb
// the whole change, even when they go negative.
INSTANTIATE_TEST_SUITE_P(
    Masks, AutoresizingTable,
    ::testing::Values(
        AutoresizingCase{"None", AutoresizingNone, {20, 10, 100, 50}, {20, 10, 100, 50}},
        AutoresizingCase{"Size",
                         AutoresizingFlexibleWidth | AutoresizingFlexibleHeight,
                         {20, 10, 200, 150},
                         {20, 10, 0, 0}},
        AutoresizingCase{"PinnedBottomRight",
                         AutoresizingFlexibleLeftMargin | AutoresizingFlexibleTopMargin,
                         {120, 110, 100, 50},
                         {-80, -40, 100, 50}},
        AutoresizingCase{"PinnedTopLeft",
                         AutoresizingFlexibleRightMargin | AutoresizingFlexibleBottomMargin,
                         {20, 10, 100, 50},
                         {20, 10, 100, 50}},
        AutoresizingCase{"SideMarginsShareByLength",
                         AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin,
                         {40, 10, 100, 50},
                         {0, 10, 100, 50}},
        AutoresizingCase{"Everything",
                         AutoresizingFlexibleLeftMargin | AutoresizingFlexibleWidth |
                             AutoresizingFlexibleRightMargin | AutoresizingFlexibleTopMargin |
                             AutoresizingFlexibleHeight | AutoresizingFlexibleBottomMargin,
                         {30, 20, 150, 100},
                         {10, 5, 50, 25}},
        AutoresizingCase{"WidthOnlyNeverNegative",
                         AutoresizingFlexibleWidth,
                         {20, 10, 200, 50},
                         {20, 10, 0, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// The child has zero height above a bottom margin of 100. Shrinking the parent by 100 goes
// entirely to the bottom margin, the only part with any length. After that every flexible part is
// zero long, so the +30 is split equally, 10 each, giving y 10 and height 10.
TEST(ViewGeometry, ZeroLengthFlexiblePartsShareAChangeEqually) {
    View parent(QRectF(0, 0, 100, 100));
    auto* child = parent.addSubview(std::make_unique<View>(QRectF(0, 0, 100, 0)));
    child->setAutoresizingMask(AutoresizingFlexibleTopMargin | AutoresizingFlexibleHeight |
                               AutoresizingFlexibleBottomMargin);
    parent.setBounds(QRectF(0, 0, 100, 0)); // bottom margin 100 takes all of -100
    expectRect(child->frame(), QRectF(0, 0, 100, 0));
    parent.setBounds(QRectF(0, 0, 100, 30)); // all three parts are zero now
    expectRect(child->frame(), QRectF(0, 10, 100, 10));
}

} // namespace

namespace {

// The host lays out only in frames, and paints a frame only when asked: a layout request
// that asks for none is never carried out while nothing else changes.
TEST(ViewTree, ALayoutRequestAsksTheWindowForAFrame) {
    // layoutIfNeeded and takeDisplayRequest clear whatever the setup left pending, so the request
    // seen afterwards comes only from the grandchild's setNeedsLayout.
    ui::Window window(QRectF(0, 0, 100, 100));
    View* parent = window.addSubview(std::make_unique<View>(QRectF(0, 0, 50, 50)));
    View* child = parent->addSubview(std::make_unique<View>(QRectF(0, 0, 10, 10)));
    window.layoutIfNeeded();
    (void)window.takeDisplayRequest();
    child->setNeedsLayout();
    EXPECT_TRUE(window.isDisplayRequested());
}

} // namespace
