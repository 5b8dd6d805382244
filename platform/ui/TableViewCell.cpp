/*
 * A table row view that lays out a text label, an optional detail label and an accessory, and
 * draws the selection fill, the accessory glyph and the bottom separator. Setters mark layout or
 * display as needed, so layoutSubviews and draw always work from the current fields. Selection,
 * highlight and selection style all pass through updateLabelHighlight, which keeps the labels'
 * highlight in step with showsSelection. An accessory view replaces the drawn glyph and decides
 * how much room is kept on the right.
 */
#include "TableViewCell.h"

#include "Font.h"
#include "Label.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ui {
namespace {

const QColor selectionColor(217, 217, 217);
const QColor separatorColor(200, 199, 204);
const QColor chevronColor(199, 199, 204);
const QColor checkmarkColor(0, 122, 255);
constexpr double accessoryGap = 15.0;
constexpr double chevronWidth = 8.0;
constexpr double checkmarkWidth = 14.0;

} // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, QString reuseIdentifier)
    : m_style(style), m_reuseIdentifier(std::move(reuseIdentifier)) {
    setBackgroundColor(Qt::white);
    m_textLabel = addSubview(std::make_unique<Label>());
    m_textLabel->setFont(Font::systemFontOfSize(17));
    // The default style has no detail label, and layoutSubviews only reads it for Value1 and
    // Subtitle.
    if (style != TableViewCellStyle::Default) {
        m_detailTextLabel = addSubview(std::make_unique<Label>());
        const bool subtitle = style == TableViewCellStyle::Subtitle;
        // Subtitle gives a small black left-aligned line under the text; Value1 gives full-size
        // grey text aligned right.
        m_detailTextLabel->setFont(Font::systemFontOfSize(subtitle ? 12 : 17));
        m_detailTextLabel->setTextColor(subtitle ? Qt::black : QColor(142, 142, 147));
        m_detailTextLabel->setTextAlignment(subtitle ? TextAlignment::Left : TextAlignment::Right);
    }
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    m_accessoryType = type;
    setNeedsLayout();
    setNeedsDisplay();
}

void TableViewCell::setAccessoryView(std::unique_ptr<View> view) {
    // The returned ownership is discarded, so the old view is destroyed; passing null goes back to
    // the drawn accessory type.
    if (m_accessoryView)
        (void)m_accessoryView->removeFromSuperview();
    m_accessoryView = view ? addSubview(std::move(view)) : nullptr;
    setNeedsLayout();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
    m_selectionStyle = style;
    updateLabelHighlight();
}

void TableViewCell::setSelectedAnimated(bool selected, bool animated) {
    // A repeated state is ignored, so the fade does not restart.
    if (selected == m_selected)
        return;
    m_selected = selected;
    // Only deselection animates: alpha drops to 0.6 and animates back to 1.
    if (animated && !selected) {
        // The selection colour fades out rather than vanishing.
        setAlpha(0.6);
        View::animateWithDuration(0.25, [this] { setAlpha(1.0); });
    }
    updateLabelHighlight();
}

void TableViewCell::setHighlightedAnimated(bool highlighted, bool /*animated*/) {
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    updateLabelHighlight();
}

void TableViewCell::prepareForReuse() {
    // Both states are cleared so a queued cell does not carry one row's selection into another;
    // the table then sets selection in placeCell.
    setSelectedAnimated(false, false);
    setHighlightedAnimated(false, false);
}

bool TableViewCell::showsSelection() const {
    // Selection style None hides both selection and highlight.
    return (m_selected || m_highlighted) && m_selectionStyle != TableViewCellSelectionStyle::None;
}

void TableViewCell::updateLabelHighlight() {
    m_textLabel->setHighlighted(showsSelection());
    if (m_detailTextLabel)
        m_detailTextLabel->setHighlighted(showsSelection());
    setNeedsDisplay();
}

// A custom view's width comes before the type; for example a chevron needs 8 plus 15, giving 23.
double TableViewCell::accessoryWidth() const {
    if (m_accessoryView)
        return m_accessoryView->bounds().width() + accessoryGap;
    switch (m_accessoryType) {
    case TableViewCellAccessoryType::DisclosureIndicator:
        return chevronWidth + accessoryGap;
    case TableViewCellAccessoryType::Checkmark:
        return checkmarkWidth + accessoryGap;
    case TableViewCellAccessoryType::None:
        break;
    }
    return 0.0;
}

void TableViewCell::layoutSubviews() {
    const QRectF b = bounds();
    // For a width of 320 with a chevron, right is 320 - 23 - 8 = 289 and width is 274; with no
    // accessory, right is 305 and width is 290.
    const double right =
        b.width() - std::max(accessoryWidth(), separatorInset) - (accessoryWidth() > 0 ? 8.0 : 0.0);
    const double width = std::max(0.0, right - separatorInset);
    if (m_accessoryView) {
        const QSizeF size = m_accessoryView->bounds().size();
        // The view is right-aligned accessoryGap from the edge and centred vertically at its own
        // size.
        m_accessoryView->setFrame(QRectF(b.width() - accessoryGap - size.width(),
                                         (b.height() - size.height()) / 2, size.width(),
                                         size.height()));
    }
    switch (m_style) {
    case TableViewCellStyle::Default:
        m_textLabel->setFrame(QRectF(separatorInset, 0, width, b.height()));
        break;
    case TableViewCellStyle::Value1: {
        // The detail keeps its natural width, capped at the space available, and the text takes
        // what remains less a 6 gap.
        const double detail = std::min(width, m_detailTextLabel->sizeThatFits(b.size()).width());
        m_detailTextLabel->setFrame(QRectF(right - detail, 0, detail, b.height()));
        m_textLabel->setFrame(
            QRectF(separatorInset, 0, std::max(0.0, width - detail - 6), b.height()));
        break;
    }
    case TableViewCellStyle::Subtitle: {
        // Lines below the cell are not seen: they are not measured.
        const double top = m_textLabel->sizeThatFitsWithin(b.size()).height();
        const double bottom = m_detailTextLabel->sizeThatFitsWithin(b.size()).height();
        // Both lines are centred as one block; when they are taller than the cell they start at 0.
        const double y = std::max(0.0, (b.height() - top - bottom) / 2);
        m_textLabel->setFrame(QRectF(separatorInset, y, width, top));
        m_detailTextLabel->setFrame(QRectF(separatorInset, y + top, width, bottom));
        break;
    }
    }
}

void TableViewCell::draw(QPainter& painter) const {
    const QRectF b = bounds();
    if (showsSelection())
        painter.fillRect(b, selectionColor);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The glyph is drawn only when there is no accessory view.
    if (!m_accessoryView)
        drawAccessory(painter);
    painter.setPen(QPen(separatorColor, 0.5));
    // A 0.5 line drawn 0.25 above the bottom stays within the cell and starts at separatorInset.
    painter.drawLine(QPointF(b.left() + separatorInset, b.bottom() - 0.25),
                     QPointF(b.right(), b.bottom() - 0.25));
}

void TableViewCell::drawAccessory(QPainter& painter) const {
    const QRectF b = bounds();
    const double cy = b.center().y();
    // Both glyphs end accessoryGap from the right edge, matching the width set aside in
    // accessoryWidth.
    const double x = b.right() - accessoryGap;
    QPainterPath path;
    if (m_accessoryType == TableViewCellAccessoryType::DisclosureIndicator) {
        painter.setPen(QPen(chevronColor, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        path.moveTo(x - chevronWidth, cy - 6.5);
        path.lineTo(x - 1.5, cy);
        path.lineTo(x - chevronWidth, cy + 6.5);
    } else if (m_accessoryType == TableViewCellAccessoryType::Checkmark) {
        painter.setPen(QPen(checkmarkColor, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        path.moveTo(x - checkmarkWidth, cy);
        path.lineTo(x - checkmarkWidth + 5, cy + 5);
        path.lineTo(x, cy - 6);
    } else {
        return;
    }
    painter.drawPath(path);
}

} // namespace ui
