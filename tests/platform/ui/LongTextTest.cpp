// Long texts (a pasted megabyte, a notes file written elsewhere): laid out in pieces with the
// lines of a whole layout, once per change, and only as far as anyone sees.
#include "ScreenFixture.h"

#include "Font.h"
#include "Label.h"
#include "LayoutManager.h"
#include "OffscreenRenderer.h"
#include "TextContainer.h"
#include "TextPieces.h"
#include "TextView.h"
#include "WrappedText.h"

#include <QTextLayout>

#include <vector>

namespace {

using namespace ui;

// Words of one to nine letters, each followed by a space, cut to exactly `characters`: "a bb ccc
// dddd …".
QString inWords(qsizetype characters) {
    QString text;
    for (int word = 0; text.size() < characters; ++word)
        text += QString(1 + word % 9, QChar(u'a' + word % 26)) + QLatin1Char(' ');
    text.truncate(characters);
    return text;
}

// Repeats "1+2×3+4×" with no spaces, so no word boundary exists to wrap at.
QString oneWord(qsizetype characters) {
    QString text;
    while (text.size() < characters)
        text += QStringLiteral("1+2×3+4×");
    text.truncate(characters);
    return text;
}

// The first character of each line of the text laid out as one paragraph.
std::vector<int> wholeLineStarts(const QString& text, const QFont& font, double width,
                                 QTextOption::WrapMode wrap) {
    // Uses WrappedText's layout device and text option so the reference measures as the laid-out
    // text does.
    QTextLayout layout(text, Font::forDevice(font, WrappedText::layoutDevice()),
                       WrappedText::layoutDevice());
    QTextOption option = WrappedText::option();
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    std::vector<int> starts;
    layout.beginLayout();
    // Every line gets the full width; only its first character is recorded.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts.push_back(line.textStart());
    }
    layout.endLayout();
    return starts;
}

struct PieceCase {
    const char* name;
    QString (*text)(qsizetype);
    // The wrap mode the reference layout uses for this text.
    QTextOption::WrapMode wholeWrap;
};

class PieceTable : public ::testing::TestWithParam<PieceCase> {};

TEST_P(PieceTable, ALongParagraphLaidOutInPiecesHasTheLinesOfAWholeLayout) {
    constexpr double width = 150;
    const QFont font = Font::systemFontOfSize(17);
    // Five whole pieces and 123 characters more, so piece boundaries fall inside the paragraph and
    // the last piece is partial.
    const QString text = GetParam().text(5 * TextPieces::pieceLength + 123);
    const std::vector<int> whole = wholeLineStarts(text, font, width, GetParam().wholeWrap);

    // A height of 1e7 lets no line be cut off by the container.
    TextContainer container(QSizeF(width, 1e7));
    // With no padding, lines are 150 wide like the reference.
    container.setLineFragmentPadding(0);
    LayoutManager layout(container);
    layout.setFont(font);
    layout.setVerticalInset(0);
    layout.setText(text);
    const std::vector<QRectF> lines = layout.lineRects();
    ASSERT_EQ(lines.size(), whole.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(layout.indexForPoint(QPointF(-1000, lines[i].center().y())), whole[i]) << i;
    EXPECT_EQ(WrappedText(text, font, width).lineCount(), static_cast<int>(whole.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PieceTable,
    ::testing::Values(PieceCase{"InWords", inWords, QTextOption::WrapAtWordBoundaryOrAnywhere},
                      PieceCase{"OneWord", oneWord, QTextOption::WrapAnywhere}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WrappedTextTest, LinesBelowTheHeightShownAreNotLaidOut) {
    const QFont font = Font::systemFontOfSize(17);
    // Width 200, laid out only as far as a height of 100.
    const WrappedText shown(inWords(1'000'000), font, 200, Qt::AlignLeft, 100);
    EXPECT_FALSE(shown.isComplete());
    EXPECT_GE(shown.size().height(), 100);
    // A piece or two, not the fifty thousand lines of the whole text.
    EXPECT_LT(shown.lineCount(), 2 * TextPieces::pieceLength / 20);

    // Fits within 100: laid out completely, two lines from the newline.
    const WrappedText brief(QStringLiteral("a few words\nand a second line"), font, 200,
                            Qt::AlignLeft, 100);
    EXPECT_TRUE(brief.isComplete());
    EXPECT_EQ(brief.lineCount(), 2);
}

class LongTextLabelTest : public ScreenFixture {
protected:
    LongTextLabelTest() {
        // 300 × 400, any number of lines, word wrap, a million characters with no spaces.
        m_label = m_root->view()->addSubview(std::make_unique<Label>(QRectF(0, 0, 300, 400)));
        m_label->setNumberOfLines(0);
        m_label->setLineBreakMode(LineBreakMode::WordWrap);
        m_label->setText(oneWord(1'000'000));
    }

    // Layouts made while the window is drawn `frames` times.
    std::uint64_t layoutsForFrames(int frames) {
        // The counter is shared by every WrappedText, so the difference counts the layouts made
        // during these frames.
        const std::uint64_t before = WrappedText::layoutCount();
        for (int i = 0; i < frames; ++i)
            (void)OffscreenRenderer::render(*m_root->view());
        return WrappedText::layoutCount() - before;
    }

    Label* m_label = nullptr;
};

TEST_F(LongTextLabelTest, AWrappedTextIsLaidOutOncePerChangeOfTextOrWidthNotPerFrame) {
    // The first frames lay out once; the later ones reuse that layout.
    EXPECT_EQ(layoutsForFrames(3), 1u);
    EXPECT_EQ(layoutsForFrames(3), 0u) << "nothing changed";
    m_label->setText(oneWord(999'999));
    EXPECT_EQ(layoutsForFrames(3), 1u) << "a new text";
    m_label->setFrame(QRectF(0, 0, 280, 400));
    EXPECT_EQ(layoutsForFrames(3), 1u) << "a new width";
    // The colour is not part of what the layout depends on.
    m_label->setTextColor(Qt::red);
    EXPECT_EQ(layoutsForFrames(3), 0u) << "only the colour changed";
}

TEST_F(LongTextLabelTest, ATextTallerThanTheLabelShowsItsFirstLines) {
    // Whatever follows, the label's top shows the same first line.
    const auto top = [this](const QString& rest) {
        m_label->setText(QStringLiteral("first line\n") + rest);
        // The top 15 rows hold the first line.
        return OffscreenRenderer::render(*m_root->view()).copy(0, 0, 300, 15);
    };
    // The two rests have nothing in common, so equal tops mean only "first line" shows there.
    EXPECT_EQ(top(inWords(100'000)), top(oneWord(100'000)));
}

class LongTextViewTest : public ScreenFixture {
protected:
    LongTextViewTest() {
        // A 300 × 200 text view on the root screen.
        m_text = m_root->view()->addSubview(std::make_unique<TextView>(QRectF(0, 0, 300, 200)));
    }

    TextView* m_text = nullptr;
};

TEST_F(LongTextViewTest, ALongTextIsLaidOutAsFarAsShownAndTheRestWhileTheLoopTurns) {
    const QString text = oneWord(1'000'000);
    m_text->setText(text);
    (void)m_text->becomeFirstResponder();
    const LayoutManager& layout = m_text->layoutManager();
    // Just after setText, the text at 100 000 is not laid out yet.
    EXPECT_FALSE(layout.isLaidOut(100'000));
    // The caret at the end lies far below the view: drawing the view does not lay it out.
    (void)OffscreenRenderer::render(*m_root->view());
    EXPECT_FALSE(layout.isLaidOut(100'000));
    // Each layoutPause advanced lets the loop lay out more; 1000 turns bound the test if layout
    // never completes.
    for (int turn = 0; turn < 1000 && !layout.isLayoutComplete(); ++turn)
        m_clock.advance(TextView::layoutPause);
    ASSERT_TRUE(layout.isLayoutComplete());
    // The scrollable height follows the height used by the finished layout.
    EXPECT_EQ(m_text->contentSize().height(), layout.usedHeight());
    // Typing at the end lays out again only the end.
    m_text->insertText("7");
    // The text's old length is where "7" now lies.
    EXPECT_TRUE(layout.isLaidOut(static_cast<int>(text.size())));
    EXPECT_TRUE(m_text->bounds().contains(m_text->caretRect())) << "scrolled to the caret";
}

} // namespace
