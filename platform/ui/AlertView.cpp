/*
 * Builds a centred alert panel on ChoiceListView. The constructor adds the two labels, then the
 * cancel button if one is given (so it gets index 0), then the other buttons. textHeight measures
 * the label area and preferredHeight adds the buttons; show uses that height to centre the panel,
 * and layoutSubviews and draw reuse the same numbers. show hands the alert to the shared
 * presentation overlay. Closing goes through dismissWithClickedButtonIndexAnimated, which tells
 * the delegate will-dismiss and then did-dismiss.
 */
#include "AlertView.h"

#include "AlertViewDelegate.h"
#include "Application.h"
#include "Autoresizing.h"
#include "ChoiceButton.h"
#include "Font.h"
#include "Label.h"
#include "Window.h"

#include <QDebug>
#include <QPainter>

#include <map>

#include <cmath>

namespace ui {
namespace {

constexpr double textInset = 16.0;
constexpr double panelRadius = 12.0;

std::unique_ptr<Label> makeLabel(const QString& text, const QFont& font) {
    auto label = std::make_unique<Label>();
    label->setText(text);
    label->setFont(font);
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    return label;
}

} // namespace

AlertView::AlertView(QString title, QString message, AlertViewDelegate* delegate,
                     std::optional<QString> cancelButtonTitle,
                     const std::vector<QString>& otherButtonTitles)
    : m_title(std::move(title)), m_message(std::move(message)), m_delegate(delegate),
      m_titleLabel(addSubview(makeLabel(m_title, Font::boldSystemFontOfSize(17)))),
      m_messageLabel(addSubview(makeLabel(m_message, Font::systemFontOfSize(13)))) {
    setOpaque(false);
    if (cancelButtonTitle) {
        // The cancel button is added before any other, so its index is 0; the side-by-side layout
        // relies on this to put it on the left.
        setCancelIndex(addButtonWithTitle(*cancelButtonTitle));
        buttonAtIndex(cancelButtonIndex())->setRole(ChoiceRole::Cancel);
    }
    for (const QString& other : otherButtonTitles)
        (void)addButtonWithTitle(other);
}

AlertView::~AlertView() = default;

void AlertView::showUnowned(const QString& title, const QString& message, const QString& button) {
    // Keeps each unowned alert alive, keyed by title. Assigning a new alert to an existing title
    // destroys the previous one, which removes it from the screen without reports.
    static std::map<QString, std::unique_ptr<AlertView>> shown;
    std::unique_ptr<AlertView>& alert = shown[title];
    alert = std::make_unique<AlertView>(title, message, nullptr, button);
    alert->show();
}

std::unique_ptr<ChoiceButton> AlertView::makeButton(const QString& title) const {
    return std::make_unique<ChoiceButton>(title, ChoiceRole::Default, ChoiceScheme::Light, 17);
}

double AlertView::textHeight() const {
    // Label area height: 20 above, the title plus a 4-point gap, the message, then 20 below. A
    // title 21 high and a message 32 high give 20 + 25 + 32 + 20 = 97; with neither text it is 40.
    const double textWidth = width - 2 * textInset;
    double height = 20;
    if (!m_title.isEmpty())
        height +=
            std::ceil(Font::textSize(m_title, m_titleLabel->font(), textWidth, true).height()) + 4;
    if (!m_message.isEmpty())
        height +=
            std::ceil(Font::textSize(m_message, m_messageLabel->font(), textWidth, true).height());
    return height + 20;
}

double AlertView::preferredHeight() const {
    // Two buttons share one row, while any other count stacks: three buttons add 132 and none add
    // 0.
    const double buttons =
        sideBySide() ? buttonHeight : buttonHeight * static_cast<double>(numberOfButtons());
    return textHeight() + buttons;
}

void AlertView::layoutSubviews() {
    const double textWidth = width - 2 * textInset;
    const double titleHeight =
        m_title.isEmpty()
            ? 0.0
            : std::ceil(Font::textSize(m_title, m_titleLabel->font(), textWidth, true).height());
    m_titleLabel->setFrame(QRectF(textInset, 20, textWidth, titleHeight));
    // The message fills what is left of the label area after the margins and the title; the max
    // keeps its height from going negative.
    m_messageLabel->setFrame(QRectF(textInset, 20 + titleHeight + (titleHeight > 0 ? 4 : 0),
                                    textWidth, std::max(0.0, textHeight() - 40 - titleHeight)));
    const double top = textHeight();
    if (sideBySide()) {
        // The cancel button sits on the left.
        buttons()[0]->setFrame(QRectF(0, top, width / 2, buttonHeight));
        buttons()[1]->setFrame(QRectF(width / 2, top, width / 2, buttonHeight));
        return;
    }
    // Stacked buttons take the full width, in index order, under the text.
    double y = top;
    for (ChoiceButton* button : buttons()) {
        button->setFrame(QRectF(0, y, width, buttonHeight));
        y += buttonHeight;
    }
}

// Hairlines mark the top of each button; with two buttons, a vertical line also splits the row.
void AlertView::draw(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(248, 248, 248));
    painter.drawRoundedRect(bounds(), panelRadius, panelRadius);
    painter.setPen(QPen(QColor(200, 199, 204), 0.5));
    for (const ChoiceButton* button : buttons())
        painter.drawLine(QPointF(button->frame().left(), button->frame().top()),
                         QPointF(button->frame().right(), button->frame().top()));
    if (sideBySide())
        painter.drawLine(QPointF(width / 2, textHeight()), QPointF(width / 2, bounds().height()));
}

// Needs a key window and refuses a second show while the alert is already shown.
void AlertView::show() {
    Window* window = Application::shared().keyWindow();
    if (!window || isShown()) {
        qWarning("An alert needs a key window and is shown once at a time.");
        return;
    }
    const QRectF area = window->bounds();
    const double h = preferredHeight();
    // The transform is reset before the frame is set, so the frame is computed for the unscaled
    // panel.
    setTransform(QTransform());
    setFrame(QRectF(area.center().x() - width / 2, area.center().y() - h / 2, width, h));
    // It stays centred as the window changes.
    setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                        AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
    layoutIfNeeded();
    OverlayView* overlay = presentation().show(*window, Dimming::Dimmed, nullptr);
    // Escape is the cancel button; an alert without one waits for a tap.
    overlay->setEscapeHandler([this] {
        if (cancelButtonIndex() >= 0)
            clicked(cancelButtonIndex());
    });
    overlay->addSubview(this);
    // Starts transparent and 1.2 times larger outside any animation, so the animation block fades
    // the alert in and shrinks the panel to its normal size.
    View::performWithoutAnimation([&] {
        overlay->setAlpha(0.0);
        setTransform(QTransform::fromScale(1.2, 1.2));
    });
    View::animateWithDuration(duration, [&] {
        overlay->setAlpha(1.0);
        setTransform(QTransform());
    });
}

void AlertView::reportClickedButtonAtIndex(int index) {
    if (m_delegate)
        m_delegate->alertViewClickedButtonAtIndex(*this, index);
}

// Passes no per-frame step of its own, unlike the sheet's slide. Will-dismiss is reported at once
// and did-dismiss last, after which the alert must not be touched.
void AlertView::dismissWithClickedButtonIndexAnimated(int index, bool animated) {
    presentation().dismiss(
        animated, duration,
        [this, index] {
            if (m_delegate)
                m_delegate->alertViewWillDismissWithButtonIndex(*this, index);
        },
        {},
        [this, index] {
            if (m_delegate)
                m_delegate->alertViewDidDismissWithButtonIndex(*this,
                                                               index); // may destroy this alert
        });
}

} // namespace ui
