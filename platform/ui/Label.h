#pragma once

#include "View.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <functional>
#include <memory>

namespace ui {

class WrappedText;

enum class TextAlignment { Left, Center, Right };
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

// Read-only text, centred vertically in the bounds.
class Label : public View {
public:
    Label();
    explicit Label(const QRectF& frame);
    ~Label() override;

    [[nodiscard]] const QString& text() const { return m_text; }
    void setText(const QString& text);
    [[nodiscard]] const QFont& font() const { return m_font; }
    void setFont(const QFont& font);
    [[nodiscard]] QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    [[nodiscard]] TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    // 0 = as many lines as fit.
    [[nodiscard]] int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    [[nodiscard]] LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode);
    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    [[nodiscard]] QColor highlightedTextColor() const { return m_highlightedTextColor; }
    void setHighlightedTextColor(const QColor& color);
    // Shrink to fit: a single line too wide for the bounds is drawn smaller, down to
    // the minimum scale factor of the font size.
    [[nodiscard]] bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    [[nodiscard]] double minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(double factor);

    // The font the text is drawn with at the current width.
    [[nodiscard]] QFont fittedFont() const;
    [[nodiscard]] QSizeF sizeThatFits(const QSizeF& size) const override;
    // As sizeThatFits, but a wrapped text is measured only down to the height of `size`: a
    // taller one answers at least that height.
    [[nodiscard]] QSizeF sizeThatFitsWithin(const QSizeF& size) const;
    void draw(QPainter& painter) const override;

protected:
    // The single line drawn for the text at this width: by default the text elided as
    // the line break mode says. Subclasses that know what their text means shorten it
    // their own way.
    [[nodiscard]] virtual QString fitLine(const QString& text, const QFontMetricsF& metrics,
                                          double width) const;

private:
    // The text, or for a long single line the slice of its kept end that is just wider than
    // `width` by `measure`.
    [[nodiscard]] QString keptPart(const QString& text, double width,
                                   const std::function<double(const QString&)>& measure) const;
    // Whether the whole text, as measured in `font`, fits `width` on `device`: such a line is
    // drawn as it is, as any shortening would leave it.
    [[nodiscard]] bool fitsAsMeasured(const QFont& font, const QPaintDevice& device,
                                      double width) const;
    // The wrapped text as drawn in a box of `width` and `height` (lines below it are not laid
    // out), kept until the text, the font or the box changes.
    [[nodiscard]] const WrappedText& wrappedText(const QFont& font, double width, double height,
                                                 Qt::Alignment alignment) const;
    void dropWrappedText();
    [[nodiscard]] bool wraps() const {
        return m_numberOfLines != 1 && (m_lineBreakMode == LineBreakMode::WordWrap ||
                                        m_lineBreakMode == LineBreakMode::CharWrap);
    }

    QString m_text;
    QFont m_font;
    QColor m_textColor = Qt::black;
    QColor m_highlightedTextColor;
    TextAlignment m_alignment = TextAlignment::Left;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncateTail;
    int m_numberOfLines = 1;
    bool m_highlighted = false;
    bool m_adjustsFontSize = false;
    double m_minimumScaleFactor = 0.0;
    struct WrappedFor {
        QFont font;
        double width = 0;
        double height = 0;
        Qt::Alignment alignment;
        bool operator==(const WrappedFor&) const = default;
    };
    mutable std::unique_ptr<WrappedText> m_wrapped;
    mutable WrappedFor m_wrappedFor;
};

} // namespace ui
