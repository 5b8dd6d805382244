/*
 * Stores the body and asks for a repaint; each draw builds a fresh QTextDocument, lays it out at
 * the view's width and paints it within the bounds.
 */
#include "MailBodyView.h"

#include "Font.h"

#include <QPainter>
#include <QTextDocument>

void MailBodyView::setBody(const QString& body, bool isHtml) {
    m_body = body;
    m_isHtml = isHtml;
    setNeedsDisplay();
}

void MailBodyView::draw(QPainter& painter) const {
    QTextDocument document;
    document.setDefaultFont(ui::Font::forDevice(ui::Font::systemFontOfSize(15), painter.device()));
    if (m_isHtml)
        document.setHtml(m_body);
    else
        document.setPlainText(m_body);
    document.setTextWidth(bounds().width());
    painter.save();
    // After the translation the document draws from its own origin, so the clip rectangle is in
    // local coordinates.
    painter.translate(bounds().topLeft());
    document.drawContents(&painter, QRectF(QPointF(0, 0), bounds().size()));
    painter.restore();
}
