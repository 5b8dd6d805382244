/*
 * Drives a TextView and a TextField through the application's own taps and key presses, and checks
 * the text, the selection, delegate vetoes and change notifications. It also checks that a custom
 * text container moves where lines start, that a scrolled view draws the lines it shows, that a
 * megabyte of text lays out and edits, and that input traits are stored without changing typed
 * text. The fixture puts a 300×200 view under the root view, installs a NoNewline delegate and
 * counts text-did-change notifications. That observer is registered under `this` and removed in
 * the destructor.
 */
#include "ScreenFixture.h"

#include "BitmapContext.h"
#include "Font.h"
#include "LayoutManager.h"
#include "OffscreenRenderer.h"
#include "Pasteboard.h"
#include "TextContainer.h"
#include "TextField.h"
#include "TextFieldDelegate.h"
#include "TextView.h"
#include "TextViewDelegate.h"

#include "NotificationCenter.h"

#include <vector>

namespace {

using namespace ui;

// Refuses a lone newline, as an editor that takes Return for Done does.
class NoNewline : public TextViewDelegate {
public:
    // Every range the view asks about is recorded, but only a text that is exactly one newline is
    // refused, so a paste such as "2\n3" passes.
    bool textViewShouldChangeTextInRangeReplacementText(TextView&, const TextRange& range,
                                                        const QString& text) override {
        asked.push_back(range);
        return text != QStringLiteral("\n");
    }
    // Called only for accepted edits, so a refused Return leaves this at zero.
    void textViewDidChange(TextView&) override { ++changes; }

    std::vector<TextRange> asked;
    int changes = 0;
};

// Keeps a band of the view free: lines crossing it start to its right.
class ReservedArea : public TextContainer {
public:
    using TextContainer::TextContainer;

    // The part of the proposed line inside the reserved band is cut off its left side, and the
    // right edge stays where it was. For example, a line proposed from x = 10 across a band 0..40
    // overlaps it by 30, so it starts at 40; lines that miss the band are passed on unchanged.
    QRectF lineFragmentRectForProposedRectAtIndex(const QRectF& proposed, int index,
                                                  WritingDirection direction,
                                                  QRectF* remaining) const override {
        QRectF p = proposed;
        const QRectF cut = p.intersected(reserved);
        if (!cut.isEmpty())
            p.setLeft(p.left() + cut.width());
        return TextContainer::lineFragmentRectForProposedRectAtIndex(p, index, direction,
                                                                     remaining);
    }

    QRectF reserved;
};

class TextViewTest : public ScreenFixture {
protected:
    TextViewTest() {
        m_text = m_root->view()->addSubview(std::make_unique<TextView>(QRectF(0, 0, 300, 200)));
        m_text->setDelegate(&m_delegate);
        NotificationCenter::defaultCenter().addObserverForName(
            this, UITextViewTextDidChangeNotification, [this](const Notification&) { ++m_posted; });
    }
    // The observer is removed under the same `this` that registered it, so no notification reaches
    // a destroyed fixture.
    ~TextViewTest() override { NotificationCenter::defaultCenter().removeObserver(this); }

    // Each character goes through the application as a key press; a newline is sent as the Return
    // command with "\r" as its text, and any other character as itself for both.
    void type(const std::string& keys) {
        for (char c : keys)
            (void)Application::shared().sendKeyPress(
                c == '\n' ? KeyCommand::inputReturn : std::string(1, c), KeyModifiers::None,
                c == '\n' ? "\r" : std::string(1, c));
    }

    NoNewline m_delegate;
    TextView* m_text = nullptr;
    int m_posted = 0;
};

// Trace: after "12*3" the caret is at 4, Left moves it to 3, and Backspace removes '*', leaving
// "123" with the caret at 2; typing "+" inserts at {2, 0}. That makes 4 + 1 + 1 = 6 accepted
// edits, each counted by the delegate and by a notification.
TEST_F(TextViewTest, TypingAndBackspaceEditAtTheCaret) {
    tap({150, 100});
    ASSERT_TRUE(m_text->isFirstResponder());
    type("12*3");
    (void)Application::shared().sendKeyPress(KeyCommand::inputLeftArrow, KeyModifiers::None, {});
    (void)Application::shared().sendKeyPress(KeyCommand::inputBackspace, KeyModifiers::None, {});
    type("+");
    EXPECT_EQ(m_text->text(), QStringLiteral("12+3"));
    EXPECT_EQ(m_text->selectedRange(), (TextRange{3, 0}));
    EXPECT_EQ(m_delegate.asked.back(), (TextRange{2, 0}));
    EXPECT_EQ(m_delegate.changes, 6);
    EXPECT_EQ(m_posted, 6);

    // Backspace at the start changes nothing and reports nothing.
    m_text->setSelectedRange({0, 0});
    m_text->deleteBackward();
    EXPECT_EQ(m_posted, 6);

    // The caret was put at 0 just before, so the paste goes in front of "12+3".
    Pasteboard::general().setString(QStringLiteral("sqrt(2)"));
    (void)Application::shared().sendKeyPress("v", KeyModifiers::Control, "\x16");
    EXPECT_EQ(m_text->text(), QStringLiteral("sqrt(2)12+3"));
}

// Return arrives as "\n" and NoNewline refuses it, so neither the delegate's change count nor the
// notification count moves.
TEST_F(TextViewTest, ARefusedChangeLeavesTheTextAlone) {
    m_text->setText(QStringLiteral("1+1"));
    ASSERT_TRUE(m_text->becomeFirstResponder());
    type("\n");
    EXPECT_EQ(m_text->text(), QStringLiteral("1+1"));
    EXPECT_EQ(m_delegate.changes, 0);
    EXPECT_EQ(m_posted, 0);
    // A pasted text holding a newline among other characters is accepted.
    m_text->insertText("2\n3");
    // The inserted text lands at index 3, the end of "1+1", where the caret stands after setText.
    EXPECT_EQ(m_text->text(), QStringLiteral("1+12\n3"));
}

// Both views lay out the same text, one with the default container and one with a 40×20 band
// reserved at its top left.
TEST_F(TextViewTest, TheLineRectangleHookMovesLineStarts) {
    const QString text =
        QStringLiteral("the quick brown fox jumps over the lazy dog again and again and again");
    TextView plain(QRectF(0, 0, 300, 200));
    plain.setText(text);
    auto container = std::make_unique<ReservedArea>(QSizeF(300, 200));
    container->reserved = QRectF(0, 0, 40, 20);
    // This constructor takes ownership of the container through the unique_ptr.
    TextView cut(QRectF(0, 0, 300, 200), std::move(container));
    cut.setText(text);

    const std::vector<QRectF> before = plain.layoutManager().lineRects();
    const std::vector<QRectF> after = cut.layoutManager().lineRects();
    ASSERT_GE(before.size(), 2u);
    EXPECT_DOUBLE_EQ(after[0].left() - before[0].left(), 40.0);
    EXPECT_DOUBLE_EQ(after[0].right(), before[0].right()); // the line keeps its right end
    EXPECT_DOUBLE_EQ(after[1].left(), before[1].left());   // the second line lies below the area
    EXPECT_GT(after.size(), 0u);
}

// Forty lines at 17 points make the content taller than 400, so an offset of 300 keeps visible
// lines in a 200-high view.
TEST_F(TextViewTest, AScrolledTextViewRendersItsVisiblePart) {
    QString lines;
    for (int i = 0; i < 40; ++i)
        lines += QStringLiteral("line %1\n").arg(i);
    m_text->setText(lines);
    m_text->setFont(Font::systemFontOfSize(17));
    ASSERT_GT(m_text->contentSize().height(), 400);
    const QImage top = OffscreenRenderer::render(*m_text);
    m_text->setContentOffset({0, 300});

    // This renders at scale 1 onto a transparent context, so pixels outside the glyphs keep zero
    // alpha.
    BitmapContext context(QSizeF(300, 200), Opacity::Transparent, 1.0);
    context.renderView(*m_text);
    const std::optional<Image> scrolled = context.image();
    ASSERT_TRUE(scrolled);
    EXPECT_NE(scrolled->qimage(), top);
    // The first visible line is now one further down the text: its dark pixels start at
    // the top of the picture, as they did before scrolling.
    const auto firstInk = [](const QImage& image) {
        // The scan covers only the left 60 columns, row by row from the top, and returns the first
        // row holding a dark, nearly opaque pixel, or -1 if there is none.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < 60; ++x)
                if (qGray(image.pixel(x, y)) < 100 && qAlpha(image.pixel(x, y)) > 200)
                    return y;
        return -1;
    };
    EXPECT_GE(firstInk(scrolled->qimage()), 0);
    EXPECT_LT(firstInk(scrolled->qimage()), 30);
    keepSnapshot(scrolled->qimage(), QStringLiteral("text-scrolled"));
}

TEST_F(TextViewTest, AMegabyteOfTextLaysOutAndEdits) {
    QString big;
    // The 12-character chunk is appended until the size reaches 2^20, which takes 87382 chunks, or
    // 1048584 characters.
    big.reserve(1 << 20);
    while (big.size() < (1 << 20))
        big += QStringLiteral("12345 67890 ");
    m_text->setText(big);
    EXPECT_GT(m_text->contentSize().height(), 10000);
    ASSERT_TRUE(m_text->becomeFirstResponder());
    type("x");
    // Typing one character and deleting it must bring the length back to exactly that of the
    // original text.
    m_text->deleteBackward();
    EXPECT_EQ(m_text->text().size(), big.size());
    m_text->setContentOffset(m_text->maximumContentOffset());
    EXPECT_FALSE(OffscreenRenderer::render(*m_text).isNull());
}

class Digits : public TextFieldDelegate {
public:
    // Any replacement that contains 'a' is refused, whatever the range.
    bool textFieldShouldChangeCharactersInRangeReplacementString(TextField&, const TextRange&,
                                                                 const QString& text) override {
        return !text.contains(QLatin1Char('a'));
    }
};

// The field sits at y 300 to 330, so the tap at (50, 310) lands inside it, below the text view.
TEST_F(TextViewTest, ATextFieldEditsOneLine) {
    auto* field = m_root->view()->addSubview(std::make_unique<TextField>(QRectF(0, 300, 200, 30)));
    Digits digits;
    field->setDelegate(&digits);
    int posted = 0;
    NotificationCenter::defaultCenter().addObserverForName(
        &posted, UITextFieldTextDidChangeNotification, [&](const Notification&) { ++posted; });
    tap({50, 310});
    ASSERT_TRUE(field->isFirstResponder());
    // '1' and '2' are accepted and 'a' is refused, giving "12"; Backspace then leaves "1". That is
    // three posted changes, and the refused one posts nothing.
    type("1a2");
    (void)Application::shared().sendKeyPress(KeyCommand::inputBackspace, KeyModifiers::None, {});
    EXPECT_EQ(field->text(), QStringLiteral("1"));
    EXPECT_EQ(posted, 3);
    NotificationCenter::defaultCenter().removeObserver(&posted);
}

TEST_F(TextViewTest, InputTraitsAreKeptButTypedTextIsTakenAsItIs) {
    m_text->setKeyboardType(KeyboardType::NumbersAndPunctuation);
    m_text->setReturnKeyType(ReturnKeyType::Done);
    m_text->setAutocorrectionType(TextAutocorrectionType::Yes);
    m_text->setSpellCheckingType(TextSpellCheckingType::Yes);
    ASSERT_TRUE(m_text->becomeFirstResponder());
    // Even with autocorrection and spell checking set, the misspelled "teh" must come back exactly
    // as it was typed.
    type("teh cat ");
    EXPECT_EQ(m_text->text(), QStringLiteral("teh cat "));
    EXPECT_EQ(m_text->keyboardType(), KeyboardType::NumbersAndPunctuation);
    EXPECT_EQ(m_text->returnKeyType(), ReturnKeyType::Done);
}

} // namespace
