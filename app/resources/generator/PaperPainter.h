#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

class ResourceWriter;

// The notes paper: a cream notepad sheet with faint fibres, blue rules and a
// red margin. "paper-background.png" fills the tablet's notes panel
// (276 x 580 points), "iphone-paper.png" the phone's (238 x 320 points).
// The tablet's name carries the extension the platform assumes for a name
// without one.
class PaperPainter {
public:
    void write(ResourceWriter& writer) const;

private:
    struct Sheet {
        QString name;
        QSizeF size;
        qreal margin;
        qreal firstRule;
        qreal ruleSpacing;
    };

    [[nodiscard]] static QImage paint(const Sheet& sheet, int scale);
};
