#pragma once

#include <QRectF>
#include <QSizeF>

namespace ui {

enum class WritingDirection { Natural, LeftToRight, RightToLeft };
enum class TrackWidth { Off, On };

// The area text is laid out in. The layout asks it, for every line, which part of
// the proposed line rectangle the line may use; a kind of container that keeps
// areas free answers with a smaller rectangle.
class TextContainer {
public:
    explicit TextContainer(const QSizeF& size);
    virtual ~TextContainer() = default;
    TextContainer(const TextContainer&) = delete;
    TextContainer& operator=(const TextContainer&) = delete;

    [[nodiscard]] QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size);
    // Blank space at each end of every line.
    [[nodiscard]] double lineFragmentPadding() const { return m_padding; }
    void setLineFragmentPadding(double padding);
    // Whether a text view keeps the width equal to its own.
    [[nodiscard]] TrackWidth widthTracksTextView() const { return m_tracksWidth; }
    void setWidthTracksTextView(TrackWidth track) { m_tracksWidth = track; }

    // The part of `proposed` (container coordinates) a line starting at character
    // `index` may use; here the proposal cut to the container's width. `remaining`,
    // when given, receives what is left of the proposal to the right (here nothing).
    [[nodiscard]] virtual QRectF lineFragmentRectForProposedRectAtIndex(const QRectF& proposed,
                                                                        int index,
                                                                        WritingDirection direction,
                                                                        QRectF* remaining) const;

private:
    QSizeF m_size;
    double m_padding = 5.0;
    TrackWidth m_tracksWidth = TrackWidth::Off;
};

} // namespace ui
