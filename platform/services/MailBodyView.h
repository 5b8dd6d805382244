#pragma once

#include "View.h"

#include <QString>

// Shows a mail body, rendered when it is HTML, wrapped to the view's width.
class MailBodyView : public ui::View {
public:
    void setBody(const QString& body, bool isHtml);
    void draw(QPainter& painter) const override;

private:
    QString m_body;
    bool m_isHtml = false;
};
