/*
 * Checks three ways of reusing measured answers. A BoundedCache runs a key's computation only on a
 * miss, and once full it clears itself and keeps just the new key. Font::textSize gives a
 * different size when any one of text, font, width or wrapping changes, and repeats its first
 * answer when asked again. A Label set to truncate a single line draws exactly what a clipped
 * label showing Qt's own elided text draws, at widths just above, at and just below the text's
 * natural width.
 */
#include "BoundedCache.h"
#include "Font.h"
#include "Label.h"
#include "OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

#include <functional>
#include <vector>

namespace {

using namespace ui;

TEST(BoundedCacheTest, KeepsAnswersUpToItsCapacityThenStartsAgain) {
    // Capacity three, so the six lookups below touch only three distinct keys and never fill past
    // it.
    BoundedCache<int, int, std::hash<int>> cache(3);
    int computed = 0;
    // Each call yields a thunk that counts its runs, so `computed` tells how many lookups were
    // misses.
    const auto square = [&computed](int n) {
        return [&computed, n] {
            ++computed;
            return n * n;
        };
    };
    // The first 1, 2, 3 are misses; the repeated 1, 2, 3 must be answered from the cache.
    for (int n : {1, 2, 3, 1, 2, 3})
        EXPECT_EQ(cache.get(n, square(n)), n * n);
    EXPECT_EQ(computed, 3);
    EXPECT_EQ(cache.size(), 3u);
    // A fourth key finds the cache full: it starts again with that key alone.
    EXPECT_EQ(cache.get(4, square(4)), 16);
    EXPECT_EQ(cache.size(), 1u);
    // Key 1 was dropped when the cache restarted with 4, so it is computed again: 3 + 1 + 1 = 5
    // runs.
    EXPECT_EQ(cache.get(1, square(1)), 1);
    EXPECT_EQ(computed, 5);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
}

// The arguments of one Font::textSize call.
struct Measure {
    QString text;
    QFont font;
    double width;
    bool wrap;
};

// Sizes are kept by text, font, width and wrapping: each of these alone changes the answer,
// and asking again, in any order, gives the answer measured first.
TEST(FontAnswersTest, KeptSizesAnswerForTheirOwnTextFontWidthAndWrapping) {
    const QString title = QStringLiteral("sinh cosh tanh");
    const QFont regular = Font::systemFontOfSize(17);
    // Each case after the first differs from the first in exactly one argument: text, weight,
    // size, family or wrapped width.
    const std::vector<Measure> cases = {
        {title, regular, 0, false},
        {QStringLiteral("sinh"), regular, 0, false},
        {title, Font::boldSystemFontOfSize(17), 0, false},
        {title, Font::systemFontOfSize(19.2), 0, false},
        {title, Font::fontWithName(QStringLiteral("DejaVu Sans"), 17), 0, false},
        {title, regular, 100, true},
        {title, regular, 40, true},
    };
    std::vector<QSizeF> first;
    for (const Measure& m : cases)
        first.push_back(Font::textSize(m.text, m.font, m.width, m.wrap));
    for (std::size_t i = 1; i < first.size(); ++i)
        EXPECT_NE(first[i], first[0]) << i;
    // The two wrapped widths must also differ from each other, not only from the unwrapped
    // baseline.
    EXPECT_NE(first[5], first[6]);
    // Asked again in reverse order, so each answer must match its own key rather than the most
    // recent measure.
    for (std::size_t i = cases.size(); i-- > 0;) {
        const Measure& m = cases[i];
        EXPECT_EQ(Font::textSize(m.text, m.font, m.width, m.wrap), first[i]) << i;
    }
}

struct LineCase {
    const char* name;
    const char* text;
    LineBreakMode mode;
};

class FittedLines : public ::testing::TestWithParam<LineCase> {};

// A line that fits as measured is drawn from the kept measure without eliding it again. At
// and around the width where it stops fitting, the label draws exactly the line Qt's own
// elision keeps.
TEST_P(FittedLines, AreDrawnAsQtElidesThem) {
    const QString text = QString::fromUtf8(GetParam().text);
    const QFont font = Font::boldSystemFontOfSize(19.2);
    // The single-line width, unwrapped, that the frame widths below straddle.
    const double natural = Font::textSize(text, font, 0, false).width();
    const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Metrics taken on a 1 × 1 image with the font adapted to that device, giving the reference
    // elision.
    const QFontMetricsF metrics(Font::forDevice(font, &device), &device);
    // TruncateTail maps to Qt::ElideRight.
    const Qt::TextElideMode elide =
        GetParam().mode == LineBreakMode::TruncateMiddle ? Qt::ElideMiddle : Qt::ElideRight;
    int elided = 0;
    // One width above, the exact width, three quarter-unit steps below and one well below.
    for (const double width : {natural + 1, natural, natural - 0.25, natural - 0.5, natural - 0.75,
                               natural - 6}) {
        const QRectF frame(0, 0, width, 30);
        Label drawn(frame);
        drawn.setFont(font);
        drawn.setText(text);
        drawn.setLineBreakMode(GetParam().mode);
        Label expected(frame);
        expected.setFont(font);
        // The reference elides at half a unit more than the frame, e.g. 99.75 for a 99.25 frame,
        // and is drawn with Clip so it adds no elision of its own.
        expected.setText(metrics.elidedText(text, elide, width + 0.5));
        expected.setLineBreakMode(LineBreakMode::Clip);
        // Counts the widths at which Qt really shortened the text.
        elided += expected.text() != text;
        EXPECT_EQ(OffscreenRenderer::render(drawn), OffscreenRenderer::render(expected)) << width;
    }
    // At least one width must elide, so the case tests elision and not only lines that fit.
    EXPECT_GE(elided, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, FittedLines,
    ::testing::Values(LineCase{"Word", "sinh", LineBreakMode::TruncateMiddle},
                      LineCase{"Digits", "1234567890", LineBreakMode::TruncateTail},
                      LineCase{"Subscript", "log₂", LineBreakMode::TruncateMiddle},
                      LineCase{"TrailingSpace", "M+ ", LineBreakMode::TruncateMiddle},
                      LineCase{"Spaces", "Touch here", LineBreakMode::TruncateTail}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
