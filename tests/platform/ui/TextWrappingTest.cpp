/*
 * Checks that the ways text is wrapped at a width of 120 agree: WrappedText, Font::textSize, a
 * LayoutManager over a text container, and a Label drawn offscreen must give the same line count
 * and size. A second table edits a laid-out text inside a container with a band that narrows
 * lines, and requires the same lines, height and caret rectangles as a layout made from scratch.
 * Further tests bound the line count for a 200000-character number and check that superscript key
 * titles get a font that covers them.
 */
#include "Font.h"
#include "Label.h"
#include "LayoutManager.h"
#include "OffscreenRenderer.h"
#include "TextContainer.h"
#include "WrappedText.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace {

using namespace ui;

constexpr double lineWidth = 120;

struct WrapCase {
    const char* name;
    const char* text;
    int lines;
};

class WrapTable : public ::testing::TestWithParam<WrapCase> {
protected:
    const QFont m_font = Font::systemFontOfSize(17);
};

// The rightmost column with ink, or -1 for a blank picture.
int rightmostInk(const QImage& image) {
    // Columns are scanned from the right, so the first one with any alpha above zero is the
    // answer.
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0)
                return x;
    return -1;
}

TEST_P(WrapTable, MeasuredLaidOutAndDrawnTextWrapTheSameWay) {
    const QString text = QString::fromUtf8(GetParam().text);
    const WrappedText wrapped(text, m_font, lineWidth);
    EXPECT_EQ(wrapped.lineCount(), GetParam().lines);

    // The measured width must not exceed the wrap width; a word longer than the line must be
    // broken rather than overhang.
    const QSizeF measured = Font::textSize(text, m_font, lineWidth, true);
    EXPECT_EQ(measured, wrapped.size());
    EXPECT_LE(measured.width(), lineWidth);

    // A container a million points tall never stops the layout early, and with zero padding and
    // zero inset the laid-out height can equal the measured one exactly.
    TextContainer container(QSizeF(lineWidth, 1e6));
    container.setLineFragmentPadding(0);
    LayoutManager layout(container);
    layout.setFont(m_font);
    layout.setVerticalInset(0);
    layout.setText(text);
    EXPECT_EQ(static_cast<int>(layout.lineRects().size()), GetParam().lines);
    EXPECT_DOUBLE_EQ(layout.usedHeight(), measured.height());

    // The canvas is twice the line width, so ink drawn past 120 would show; transparent
    // backgrounds leave alpha only where glyphs are.
    View canvas(QRectF(0, 0, 2 * lineWidth, 200));
    canvas.setBackgroundColor(Qt::transparent);
    auto* label = canvas.addSubview(std::make_unique<Label>());
    label->setBackgroundColor(Qt::transparent);
    label->setFont(m_font);
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    label->setText(text);
    const QSizeF fit = label->sizeThatFits(QSizeF(lineWidth, 1e6));
    // The empty text still has to give one line and the measured height, but it has no size to fit
    // and no ink to find.
    if (text.isEmpty())
        return;
    EXPECT_EQ(fit, QSizeF(std::ceil(measured.width()), std::ceil(measured.height())));
    // Drawn in a canvas twice the line's width, no ink goes past the measured width.
    label->setFrame(QRectF(0, 0, lineWidth, fit.height()));
    const int ink = rightmostInk(OffscreenRenderer::render(canvas));
    EXPECT_GE(ink, 0);
    // One column beyond the rounded-up width is allowed.
    EXPECT_LE(ink, std::ceil(measured.width()) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTable,
    ::testing::Values(WrapCase{"Short", "7 + 8", 1},
                      WrapCase{"SeveralWords", "the quick brown fox jumps over the lazy dog", 3},
                      WrapCase{"WordLongerThanTheLine", "Supercalifragilisticexpialidocious", 3},
                      WrapCase{"LongGroupedNumber", "12,345,678,901,234,567,890,123", 3},
                      WrapCase{"Empty", "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A pasted megabyte-sized number is one "word": it fills every line and is laid out in
// linear time (looking for a word boundary on every line made this take minutes).
// Lines that meet a band across the container get half its width, as reserved areas do.
class BandContainer : public TextContainer {
public:
    using TextContainer::TextContainer;
    // Lines that reach into the strip between y 60 and y 100 lose the left half of their
    // rectangle. For example, a 0..120 line at y 60..80 starts at 60; a line ending at or above
    // 60, or starting at or below 100, is returned as it is.
    QRectF lineFragmentRectForProposedRectAtIndex(const QRectF& proposed, int index,
                                                  WritingDirection direction,
                                                  QRectF* remaining) const override {
        const QRectF rect = TextContainer::lineFragmentRectForProposedRectAtIndex(
            proposed, index, direction, remaining);
        if (rect.bottom() <= 60 || rect.top() >= 100)
            return rect;
        return rect.adjusted(rect.width() / 2, 0, 0, 0);
    }
};

// `removed` characters starting at `at` are replaced by `inserted`.
struct EditCase {
    const char* name;
    int at;
    int removed;
    const char* inserted;
};

class EditTable : public ::testing::TestWithParam<EditCase> {};

// The text is 126 characters long, so "AtTheEnd" inserts at its end and "Everything" replaces all
// of it; index 30 is the first newline, which "JoinedParagraphs" removes.
TEST_P(EditTable, AnEditLaysOutTheLinesAWholeLayoutWould) {
    const QString before = QStringLiteral("First paragraph of a few words\nsecond\n\nthird one, "
                                          "long enough to wrap twice or more\nfourth\nfifth "
                                          "and last paragraph with words");
    QString after = before;
    after.replace(GetParam().at, GetParam().removed, QString::fromUtf8(GetParam().inserted));
    BandContainer editedContainer(QSizeF(lineWidth, 1e6));
    LayoutManager edited(editedContainer);
    edited.setText(before);
    (void)edited.lineRects();
    edited.setText(after);

    BandContainer wholeContainer(QSizeF(lineWidth, 1e6));
    LayoutManager whole(wholeContainer);
    whole.setText(after);
    EXPECT_EQ(edited.lineRects(), whole.lineRects());
    EXPECT_EQ(edited.usedHeight(), whole.usedHeight());
    // Carets are compared at every index up to and including the length; ASSERT stops at the first
    // mismatch and prints its index.
    for (int index = 0; index <= after.size(); ++index)
        ASSERT_EQ(edited.caretRectForIndex(index), whole.caretRectForIndex(index)) << index;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditTable,
    ::testing::Values(EditCase{"OneCharacter", 8, 0, "x"}, EditCase{"DeletedCharacter", 3, 1, ""},
                      EditCase{"LinesMoveIntoTheBand", 5, 0, " more words to wrap onto lines"},
                      EditCase{"LinesMoveOutOfTheBand", 5, 25, ""},
                      EditCase{"NewParagraph", 34, 0, "\n"},
                      EditCase{"JoinedParagraphs", 30, 1, ""}, EditCase{"AtTheEnd", 126, 0, " end"},
                      EditCase{"Everything", 0, 126, "new"}, EditCase{"Nothing", 0, 0, ""},
                      EditCase{"ReplacedAcrossParagraphs", 20, 30, "a\nb"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every fourth character is a comma, so the number reads "777,777,..."; the "1 + " prefix adds a
// short first word before it.
TEST(WrappedTextTest, AnOverlongWordFillsEveryLine) {
    QString number;
    for (int i = 0; i < 200000; ++i)
        number += i % 4 == 3 ? QLatin1Char(',') : QLatin1Char('7');
    const QFont font = Font::systemFontOfSize(17);
    const WrappedText wrapped(QStringLiteral("1 + ") + number, font, lineWidth);
    const QSizeF size = wrapped.size();
    EXPECT_LE(size.width(), lineWidth);
    const double lineHeight = WrappedText(QStringLiteral("7"), font, lineWidth).size().height();
    // The width of one "7" measured with width 0 sets how many digits fit on a 120-wide line, and
    // the bound allows 3 fewer per line plus 2 more lines.
    const double digitsPerLine =
        std::floor(lineWidth / Font::textSize(QStringLiteral("7"), font, 0, false).width());
    // Full lines: no more lines than the characters need at a little under a full line each.
    EXPECT_LE(wrapped.lineCount(), number.size() / (digitsPerLine - 3) + 2);
    // With full lines, the height must stay within 1 point of the line count times the height of
    // one line.
    EXPECT_NEAR(size.height(), wrapped.lineCount() * lineHeight, 1.0);
}

} // namespace

namespace {

// Superscript titles of calculator keys: the system face has "2" and "x" but not the
// modifier letters, so the covering font has to come from another face.
TEST(FontCoverageTest, TitlesTheSystemFaceLacksGetAFaceThatHasEveryCharacter) {
    const QFont bold = ui::Font::boldSystemFontOfSize(18);
    // Each title must lack characters in the bold system face, and the covering font must have all
    // of them while staying bold at 18 points.
    for (const char* title : {"2ˣ", "10ˣ", "eˣ", "xʸ", "ˣ√y", "log₂"}) {
        const QString text = QString::fromUtf8(title);
        EXPECT_FALSE(ui::Font::hasCharacters(bold, text)) << title;
        const QFont covering = ui::Font::coveringText(bold, text);
        EXPECT_TRUE(ui::Font::hasCharacters(covering, text)) << title;
        EXPECT_TRUE(covering.bold());
        EXPECT_DOUBLE_EQ(covering.pointSizeF(), 18);
    }
    // A title the face can show keeps the face.
    EXPECT_EQ(ui::Font::coveringText(bold, QStringLiteral("sinh")).family(), bold.family());
}

} // namespace
