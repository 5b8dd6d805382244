#include "TutorialInterface.h"

#include "Autoresizing.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "OverlayView.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr double kHintHeight = 70.0;
// The hints keep this far from the window's edges.
constexpr double kHintMargin = 40.0;
constexpr double kSettingsHintWidth = 430.0;
// Where the swipe and rotate hints are centred, as parts of the arrangement's height.
constexpr double kSwipeHintPlace = 0.45;
constexpr double kRotateHintPlace = 0.85;
// The overlay grows to a square as large as the screen's longer side.
constexpr double kSide = 1024.0;

// The exit control covers the whole arrangement, so a tap anywhere on the overlay leaves
// it; a light frame marks the rectangle the overlay grows from and shrinks back into.
// The marked rectangle keeps its distance from the right edge, as the ribbon does.
class ExitControl : public ui::Button {
public:
    ExitControl(const QRectF& frame, const QRectF& marked)
        : ui::Button(frame), m_marked(marked), m_rightInset(frame.width() - marked.left()) {}
    void draw(QPainter& painter) const override {
        painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
        painter.setBrush(QColor(255, 255, 255, isHighlighted() ? 90 : 40));
        const QRectF marked(bounds().width() - m_rightInset, m_marked.top(), m_marked.width(),
                            m_marked.height());
        painter.drawRoundedRect(marked.adjusted(1, 1, -1, -1), 8, 8);
    }

private:
    QRectF m_marked;
    double m_rightInset;
};

} // namespace

std::unique_ptr<ui::Label> TutorialInterface::makeHint(const QRectF& frame) {
    auto hint = std::make_unique<ui::Label>(frame);
    hint->setFont(ui::Font::boldSystemFontOfSize(24));
    hint->setTextColor(Qt::white);
    hint->setTextAlignment(ui::TextAlignment::Center);
    hint->setNumberOfLines(0);
    hint->setLineBreakMode(ui::LineBreakMode::WordWrap);
    return hint;
}

std::unique_ptr<ui::View>
TutorialInterface::makeArrangement(double width, double height, const QRectF& exitFrame,
                                   const ExitAction& exit, ui::Label*& settings, ui::Label*& swipe,
                                   ui::Label*& rotate) {
    // Laid out for the design size; the overlay gives each arrangement the window's size,
    // and the hints follow it: the settings hint keeps to the ribbon at the right, the
    // others keep their margins and grow or narrow with the window.
    auto view = std::make_unique<ui::View>(QRectF(0, 0, width, height));
    const double hintWidth = width - 2 * kHintMargin;
    // The settings hint sits to the left of the ribbon it points at.
    const double settingsWidth = std::min(kSettingsHintWidth, exitFrame.left() - 20 - kHintMargin);
    settings = view->addSubview(
        makeHint(QRectF(exitFrame.left() - 20 - settingsWidth,
                        exitFrame.center().y() - kHintHeight / 2, settingsWidth, kHintHeight)));
    settings->setTextAlignment(ui::TextAlignment::Right);
    settings->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    swipe = view->addSubview(makeHint(
        QRectF(kHintMargin, height * kSwipeHintPlace - kHintHeight / 2, hintWidth, kHintHeight)));
    rotate = view->addSubview(makeHint(
        QRectF(kHintMargin, height * kRotateHintPlace - kHintHeight / 2, hintWidth, kHintHeight)));
    for (ui::Label* hint : {swipe, rotate})
        hint->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    auto control = std::make_unique<ExitControl>(view->bounds(), exitFrame);
    control->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    control->addTarget(view.get(), exit, ui::ControlEvent::TouchUpInside);
    view->addSubview(std::move(control));
    return view;
}

void TutorialInterface::placeRotateHint(ui::Label& hint, double arrangementHeight, double bottom) {
    const QRectF frame = hint.frame();
    // The label draws its lines centred in it; it is made tall enough for all of them.
    const double lines = hint.sizeThatFits(QSizeF(frame.width(), 1e6)).height();
    const double height = std::max(kHintHeight, lines);
    const double centre = std::min(arrangementHeight * kRotateHintPlace, bottom - lines / 2);
    hint.setFrame(QRectF(frame.left(), centre - height / 2, frame.width(), height));
}

std::unique_ptr<ui::OverlayView> TutorialInterface::load(Outlets& outlets, const ExitAction& exit,
                                                         const QRectF& portraitExit,
                                                         const QRectF& landscapeExit) {
    auto root =
        std::make_unique<ui::OverlayView>(QRectF(0, 0, kSide, kSide), ui::Dimming::Clear, nullptr);
    root->setBackgroundColor(QColor(0, 0, 0, 170));
    root->setOpaque(false);
    root->setClipsToBounds(true);
    outlets.portraitView = root->addSubview(
        makeArrangement(768, 1024, portraitExit, exit, outlets.settingsTextPortrait,
                        outlets.swipeTextPortrait, outlets.rotateTextPortrait));
    outlets.landscapeView = root->addSubview(
        makeArrangement(1024, 768, landscapeExit, exit, outlets.settingsTextLandscape,
                        outlets.swipeTextLandscape, outlets.rotateTextLandscape));
    return root;
}
