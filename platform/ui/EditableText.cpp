/*
 * Keeps an editing view's text with an anchor and a caret; selectedRange derives the ordered
 * selection that every edit and move starts from. Every change goes through replace, which asks
 * the ShouldChange callback when one is given and then collapses the selection to a caret after
 * the new text. Character moves and deletes step by grapheme clusters found with
 * QTextBoundaryFinder, so a surrogate pair or a letter with combining marks moves as one. Word
 * moves and selectWordAt use the static word scanners, which first step over whitespace.
 */
#include "EditableText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace ui {
namespace {

int graphemeBoundary(const QString& text, int index, int direction) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(index);
    const qsizetype next = direction < 0 ? finder.toPreviousBoundary() : finder.toNextBoundary();
    // QTextBoundaryFinder gives -1 when there is no boundary in that direction, and the index is
    // then returned unchanged.
    return next < 0 ? index : static_cast<int>(next);
}

// Letters and digits make words; a decimal mark between two digits stays inside
// the number, so 3.14 is one word.
bool isWordCharacter(const QString& text, int index) {
    const QChar c = text.at(index);
    if (c.isLetterOrNumber() || c == QLatin1Char('_'))
        return true;
    const bool mark = c == QLatin1Char('.') || c == QLatin1Char(',');
    // Underscores also count as word characters. A mark at either end of the text never does.
    return mark && index > 0 && index + 1 < text.size() && text.at(index - 1).isDigit() &&
           text.at(index + 1).isDigit();
}

} // namespace

void EditableText::setText(const QString& text) {
    m_text = text;
    m_anchor = m_caret = static_cast<int>(m_text.size());
}

TextRange EditableText::selectedRange() const {
    // After a leftward extended move the anchor lies after the caret, hence the min and the
    // distance.
    return {std::min(m_anchor, m_caret), std::abs(m_caret - m_anchor)};
}

QString EditableText::selectedText() const {
    const TextRange range = selectedRange();
    return m_text.mid(range.location, range.length);
}

int EditableText::clamped(int index) const {
    return std::clamp(index, 0, static_cast<int>(m_text.size()));
}

void EditableText::setSelectedRange(const TextRange& range) {
    m_anchor = clamped(range.location);
    // A negative length counts as zero. The caret becomes the range's end, so a later extended
    // move grows from there.
    m_caret = clamped(m_anchor + std::max(range.length, 0));
}

void EditableText::moveTo(int index, Extend extend) {
    m_caret = clamped(index);
    if (extend == Extend::No)
        m_anchor = m_caret;
}

void EditableText::selectAll() {
    m_anchor = 0;
    m_caret = static_cast<int>(m_text.size());
}

bool EditableText::replace(const TextRange& range, const QString& text,
                           const ShouldChange& shouldChange) {
    // An empty callback means no question is asked and every change is allowed.
    if (shouldChange && !shouldChange(range, text))
        return false;
    m_text.replace(range.location, range.length, text);
    // For example, replacing {2, 3} with "xy" leaves the caret at 4.
    m_anchor = m_caret = range.location + static_cast<int>(text.size());
    return true;
}

bool EditableText::insert(const QString& text, const ShouldChange& shouldChange) {
    return replace(selectedRange(), text, shouldChange);
}

bool EditableText::deleteBackward(const ShouldChange& shouldChange) {
    const TextRange range = selectedRange();
    if (range.length > 0)
        return replace(range, QString(), shouldChange);
    // At the start, with nothing selected, nothing is removed and the callback is not asked.
    if (range.location == 0)
        return false;
    // Going back to the previous cluster boundary removes a two-unit emoji at once.
    const int start = graphemeBoundary(m_text, range.location, -1);
    return replace({start, range.location - start}, QString(), shouldChange);
}

bool EditableText::deleteForward(const ShouldChange& shouldChange) {
    const TextRange range = selectedRange();
    if (range.length > 0)
        return replace(range, QString(), shouldChange);
    if (range.location >= m_text.size())
        return false;
    const int end = graphemeBoundary(m_text, range.location, 1);
    return replace({range.location, end - range.location}, QString(), shouldChange);
}

void EditableText::moveLeft(Extend extend) {
    const TextRange range = selectedRange();
    // With a selection and no Extend, the caret lands on the selection's start, whichever end it
    // was on.
    if (extend == Extend::No && range.length > 0)
        moveTo(range.location);
    else if (m_caret > 0)
        moveTo(graphemeBoundary(m_text, m_caret, -1), extend);
}

void EditableText::moveRight(Extend extend) {
    const TextRange range = selectedRange();
    if (extend == Extend::No && range.length > 0)
        moveTo(range.location + range.length);
    else if (m_caret < m_text.size())
        moveTo(graphemeBoundary(m_text, m_caret, 1), extend);
}

void EditableText::moveWordLeft(Extend extend) {
    moveTo(previousWordStart(m_text, m_caret), extend);
}

void EditableText::moveWordRight(Extend extend) {
    moveTo(nextWordEnd(m_text, m_caret), extend);
}

int EditableText::previousWordStart(const QString& text, int index) {
    int i = std::clamp(index, 0, static_cast<int>(text.size()));
    // For example, in "3.14 x" from index 4 no spaces are skipped, and the scan runs back over 4,
    // 1, the mark and 3 to 0.
    while (i > 0 && text.at(i - 1).isSpace())
        --i;
    if (i == 0)
        return 0;
    // Punctuation before the index is a word of its own, one grapheme long.
    if (!isWordCharacter(text, i - 1))
        return graphemeBoundary(text, i, -1);
    while (i > 0 && isWordCharacter(text, i - 1))
        --i;
    return i;
}

int EditableText::nextWordEnd(const QString& text, int index) {
    const int size = static_cast<int>(text.size());
    int i = std::clamp(index, 0, size);
    while (i < size && text.at(i).isSpace())
        ++i;
    if (i == size)
        return size;
    if (!isWordCharacter(text, i))
        return graphemeBoundary(text, i, 1);
    while (i < size && isWordCharacter(text, i))
        ++i;
    return i;
}

void EditableText::selectWordAt(int index) {
    const int size = static_cast<int>(m_text.size());
    const int at = clamped(index);
    // Between two words the one after is meant, at the very end the one before.
    const int probe = at < size && !m_text.at(at).isSpace() ? at : std::max(at - 1, 0);
    if (size == 0 || m_text.at(probe).isSpace()) {
        moveTo(at);
        return;
    }
    const int end = nextWordEnd(m_text, probe);
    m_anchor = previousWordStart(m_text, end);
    m_caret = end;
}

} // namespace ui
