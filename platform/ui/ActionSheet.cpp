/*
 * Presents a ChoiceListView's buttons as a sheet whose layout depends on the device idiom. On a
 * tablet it sits inside a PopoverFrameView bubble with the cancel button hidden; on a phone it is
 * a rounded panel plus a separate cancel panel that slides up from the bottom. restyleButtons
 * keeps each button's scheme, role and visibility in step with the style and with the cancel and
 * destructive indices, and it reruns whenever one of these or the button list changes.
 * showFromRectInView sizes the sheet with contentHeight before placing it, then hands it to the
 * shared presentation overlay. dismissWithClickedButtonIndexAnimated goes back through that
 * presentation, reporting will-dismiss first and did-dismiss last.
 */
#include "ActionSheet.h"

#include "ActionSheetDelegate.h"
#include "ChoiceButton.h"
#include "Device.h"
#include "Font.h"
#include "Label.h"
#include "PopoverFrameView.h"
#include "Window.h"

#include <QDebug>
#include <QPainter>

namespace ui {
namespace {

// Gap kept between a phone sheet and the window's side and bottom edges, and the extra distance
// added when the sheet slides in and out.
constexpr double phoneMargin = 8.0;
constexpr double cancelGap = 8.0;
constexpr double panelRadius = 8.0;

// Fill of both the phone panels and the tablet bubble, so both follow the sheet's style.
QColor panelColor(ActionSheetStyle style) {
    return style == ActionSheetStyle::BlackOpaque ? QColor(34, 34, 36) : QColor(250, 250, 250);
}

} // namespace

// The title label is added before any button, so it stays the first subview. The
// setActionSheetStyle call sets the label colour for the default style; no buttons exist yet to
// restyle.
ActionSheet::ActionSheet(QString title, ActionSheetDelegate* delegate)
    : m_title(std::move(title)), m_delegate(delegate),
      m_titleLabel(addSubview(std::make_unique<Label>())) {
    setOpaque(false);
    m_titleLabel->setText(m_title);
    m_titleLabel->setFont(Font::systemFontOfSize(13));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setLineBreakMode(LineBreakMode::WordWrap);
    setActionSheetStyle(ActionSheetStyle::Default);
}

ActionSheet::~ActionSheet() = default;

// Every button starts with the light scheme and the default role; restyleButtons later replaces
// both with the sheet's own.
std::unique_ptr<ChoiceButton> ActionSheet::makeButton(const QString& title) const {
    return std::make_unique<ChoiceButton>(title, ChoiceRole::Default, ChoiceScheme::Light);
}

// An index outside the current buttons becomes −1, meaning no cancel button: with three buttons,
// both 3 and −5 give −1. The check uses the count at call time, so the index must be set after its
// button is added.
void ActionSheet::setCancelButtonIndex(int index) {
    setCancelIndex(index >= 0 && index < numberOfButtons() ? index : -1);
    restyleButtons();
}

// Same range rule as the cancel index; restyling then gives the chosen button its destructive
// role.
void ActionSheet::setDestructiveButtonIndex(int index) {
    m_destructiveIndex = index >= 0 && index < numberOfButtons() ? index : -1;
    restyleButtons();
}

void ActionSheet::setActionSheetStyle(ActionSheetStyle style) {
    m_style = style;
    m_titleLabel->setTextColor(style == ActionSheetStyle::BlackOpaque ? QColor(160, 160, 165)
                                                                      : QColor(143, 142, 148));
    restyleButtons();
}

// When one index is both destructive and cancel, the destructive role wins. Hiding follows
// showsButton, so on a tablet the cancel button disappears while staying in the list. Layout and
// drawing are both redone because the hidden set and the panel colours may have changed.
void ActionSheet::restyleButtons() {
    const ChoiceScheme scheme =
        m_style == ActionSheetStyle::BlackOpaque ? ChoiceScheme::Dark : ChoiceScheme::Light;
    for (int i = 0; i < numberOfButtons(); ++i) {
        ChoiceButton* button = buttons()[static_cast<std::size_t>(i)];
        button->setScheme(scheme);
        button->setRole(i == m_destructiveIndex    ? ChoiceRole::Destructive
                        : i == cancelButtonIndex() ? ChoiceRole::Cancel
                                                   : ChoiceRole::Default);
        button->setHidden(!showsButton(i));
    }
    setNeedsLayout();
    setNeedsDisplay();
}

bool ActionSheet::isTablet() const {
    return Device::current().userInterfaceIdiom() == UserInterfaceIdiom::Pad;
}

// Only a tablet hides anything, and only the cancel index; with no cancel index (−1), no real
// button matches.
bool ActionSheet::showsButton(int index) const {
    return !(isTablet() && index == cancelButtonIndex());
}

// On a tablet the fixed width is used because the height is needed before the sheet has a frame.
// On a phone the bounds width is used, which showFromRectInView sets first. The 32 matches the
// label's 16-point insets and 28 is padding, so text 16 high gives 16 + 28 = 44. An empty title
// takes no space.
double ActionSheet::titleHeight() const {
    if (m_title.isEmpty())
        return 0.0;
    const double textWidth = (isTablet() ? width : bounds().width()) - 32;
    return std::ceil(Font::textSize(m_title, m_titleLabel->font(), textWidth, true).height()) + 28;
}

// Adds one buttonHeight per visible button to the title height, plus the gap for a phone cancel
// button. A phone sheet with a 44-point title and three buttons, one of them cancel, is 44 + 3 ×
// 44 + 8 = 184. A tablet sheet is never shorter than one button.
double ActionSheet::contentHeight() const {
    double height = titleHeight();
    for (int i = 0; i < numberOfButtons(); ++i)
        if (showsButton(i))
            height += buttonHeight + (!isTablet() && i == cancelButtonIndex() ? cancelGap : 0.0);
    return std::max(height, isTablet() ? buttonHeight : 0.0);
}

// Non-cancel buttons stack under the title in index order; the cancel button is placed last, below
// the gap, whatever its index.
void ActionSheet::layoutSubviews() {
    const double w = bounds().width();
    const double title = titleHeight();
    m_titleLabel->setFrame(QRectF(16, 0, std::max(0.0, w - 32), title));
    double y = title;
    for (int i = 0; i < numberOfButtons(); ++i)
        if (showsButton(i) && i != cancelButtonIndex()) {
            buttons()[static_cast<std::size_t>(i)]->setFrame(QRectF(0, y, w, buttonHeight));
            y += buttonHeight;
        }
    if (ChoiceButton* cancel = buttonAtIndex(cancelButtonIndex());
        cancel && showsButton(cancelButtonIndex()))
        cancel->setFrame(QRectF(0, y + cancelGap, w, buttonHeight));
}

// The cancel panel's height and gap are taken off the bottom, so the main panel ends where the gap
// above the cancel panel starts.
void ActionSheet::draw(QPainter& painter) const {
    const double w = bounds().width();
    const ChoiceButton* cancel =
        showsButton(cancelButtonIndex()) ? buttonAtIndex(cancelButtonIndex()) : nullptr;
    const double groupHeight = bounds().height() - (cancel ? buttonHeight + cancelGap : 0.0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!isTablet()) {
        // On a phone the sheet draws its own panels; on a tablet the bubble is the panel.
        painter.setPen(Qt::NoPen);
        painter.setBrush(panelColor(m_style));
        painter.drawRoundedRect(QRectF(0, 0, w, groupHeight), panelRadius, panelRadius);
        if (cancel)
            painter.drawRoundedRect(cancel->frame(), panelRadius, panelRadius);
    }
    painter.setPen(
        QPen(m_style == ActionSheetStyle::BlackOpaque ? QColor(70, 70, 74) : QColor(205, 205, 210),
             0.5));
    // Hairlines go on the top edge of each visible non-cancel button. A button whose top is at 0,
    // such as the first button of an untitled sheet, gets none.
    for (const ChoiceButton* button : buttons())
        if (!button->isHidden() && button != cancel && button->frame().top() > 0.5)
            painter.drawLine(QPointF(0, button->frame().top()), QPointF(w, button->frame().top()));
}

// Refuses unless the view is in a window and the sheet is not already shown. The tablet overlay is
// not dimmed, and its outside-touch handler closes the sheet with the cancel index.
void ActionSheet::showFromRectInView(const QRectF& rect, View* view, bool animated) {
    Window* window = view ? view->window() : nullptr;
    if (!window || isShown()) {
        qWarning("An action sheet can only be shown from a view in a window, once at a time.");
        return;
    }
    restyleButtons();
    const bool tablet = isTablet();
    OverlayView* overlay =
        presentation().show(*window, tablet ? Dimming::Clear : Dimming::Dimmed, [this] {
            dismissWithClickedButtonIndexAnimated(cancelButtonIndex(), true);
        });
    const QRectF area = window->bounds();
    QRectF finalFrame;
    if (tablet) {
        // The bubble is sized from the sheet's width and contentHeight and placed against the rect
        // converted to window coordinates; the sheet then fills the bubble's content area from its
        // origin.
        PopoverFrameView* frame =
            overlay->addSubview(std::make_unique<PopoverFrameView>(panelColor(m_style)));
        const auto placement = PopoverFrameView::place(view->convertRectToView(rect, nullptr),
                                                       QSizeF(width, contentHeight()),
                                                       PopoverArrowDirection::Any, area);
        frame->setPlacement(placement);
        frame->contentContainer()->addSubview(this);
        setFrame(QRectF(QPointF(0, 0), placement.contentSize));
    } else {
        // The width is set with zero height first, so that titleHeight, read inside contentHeight,
        // wraps the title at the final width. When animated, the sheet starts h + phoneMargin
        // lower, just out of view below the bottom edge.
        const double w = area.width() - 2 * phoneMargin;
        setFrame(QRectF(0, 0, w, 0));
        const double h = contentHeight();
        finalFrame = QRectF(phoneMargin, area.bottom() - phoneMargin - h, w, h);
        overlay->addSubview(this);
        setFrame(animated ? finalFrame.translated(0, h + phoneMargin) : finalFrame);
    }
    // Keyboard focus is taken only after the overlay is shown, since canBecomeFirstResponder
    // answers isShown.
    layoutIfNeeded();
    (void)becomeFirstResponder();
    // Alpha is set to 0 outside any animation so the fade has a starting point. Without animation,
    // both steps apply at once with duration 0.
    View::performWithoutAnimation([&] { overlay->setAlpha(animated ? 0.0 : 1.0); });
    View::animateWithDuration(animated ? duration : 0.0, [&] {
        overlay->setAlpha(1.0);
        if (!tablet)
            setFrame(finalFrame);
    });
}

// The const_cast is needed because the handler dismisses the sheet from a const method. Escape
// passes the cancel index, −1 when there is none, just as a touch outside does.
std::vector<KeyCommand> ActionSheet::keyCommands() const {
    auto* self = const_cast<ActionSheet*>(this);
    return {KeyCommand{KeyCommand::inputEscape, KeyModifiers::None, [self] {
                           self->dismissWithClickedButtonIndexAnimated(self->cancelButtonIndex(),
                                                                       true);
                       }}};
}

void ActionSheet::reportClickedButtonAtIndex(int index) {
    if (m_delegate)
        m_delegate->actionSheetClickedButtonAtIndex(*this, index);
}

void ActionSheet::dismissWithClickedButtonIndexAnimated(int index, bool animated) {
    // Measured before the animation starts: a phone sheet moves down by its own height plus the
    // margin, which carries it past the bottom edge it sat above.
    const double drop = bounds().height() + phoneMargin;
    presentation().dismiss(
        animated, duration,
        [this, index] {
            // Focus is given up in the will-dismiss step, before the delegate hears of it.
            if (isFirstResponder())
                (void)resignFirstResponder();
            if (m_delegate)
                m_delegate->actionSheetWillDismissWithButtonIndex(*this, index);
        },
        [this, drop] {
            if (!isTablet())
                setCenter(center() + QPointF(0, drop));
        },
        [this, index] {
            // Nothing touches the sheet after this call, because the delegate may delete it here.
            if (m_delegate)
                m_delegate->actionSheetDidDismissWithButtonIndex(*this,
                                                                 index); // may destroy this sheet
        });
}

} // namespace ui
