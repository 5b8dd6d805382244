#include "EditableText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace ui {
namespace {

int graphemeBoundary(const QString& text, int index, int direction) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(index);
    const qsizetype next = direction < 0 ? finder.toPreviousBoundary() : finder.toNextBoundary();
    return next < 0 ? index : static_cast<int>(next);
}

} // namespace

void EditableText::setText(const QString& text) {
    m_text = text;
    m_selection = {static_cast<int>(m_text.size()), 0};
}

void EditableText::setSelectedRange(const TextRange& range) {
    const int size = static_cast<int>(m_text.size());
    const int location = std::clamp(range.location, 0, size);
    m_selection = {location, std::clamp(range.length, 0, size - location)};
}

void EditableText::setCaret(int index) {
    setSelectedRange({index, 0});
}

bool EditableText::replace(const TextRange& range, const QString& text,
                           const ShouldChange& shouldChange) {
    if (shouldChange && !shouldChange(range, text))
        return false;
    m_text.replace(range.location, range.length, text);
    m_selection = {range.location + static_cast<int>(text.size()), 0};
    return true;
}

bool EditableText::insert(const QString& text, const ShouldChange& shouldChange) {
    return replace(m_selection, text, shouldChange);
}

bool EditableText::deleteBackward(const ShouldChange& shouldChange) {
    if (m_selection.length > 0)
        return replace(m_selection, QString(), shouldChange);
    if (m_selection.location == 0)
        return false;
    const int start = graphemeBoundary(m_text, m_selection.location, -1);
    return replace({start, m_selection.location - start}, QString(), shouldChange);
}

void EditableText::moveLeft() {
    if (m_selection.length > 0)
        setCaret(m_selection.location);
    else if (m_selection.location > 0)
        setCaret(graphemeBoundary(m_text, m_selection.location, -1));
}

void EditableText::moveRight() {
    if (m_selection.length > 0)
        setCaret(m_selection.location + m_selection.length);
    else if (m_selection.location < m_text.size())
        setCaret(graphemeBoundary(m_text, m_selection.location, 1));
}

} // namespace ui
