/*
 * Tests the drawing side of the ui layer. OffscreenRenderer renders view trees under alpha,
 * clipping, transforms and animations, with time taken from a ManualClock. Other tests cover
 * BitmapContext stroking, loading images by name with scale variants from a temporary Bundle
 * resource directory, fitting Button and Label text, and the general Pasteboard. Several tests
 * change shared state: the Screen::main scale, the Bundle::main resource directory, the Image
 * cache and the general pasteboard. Each test therefore sets the state it depends on.
 */
#include "BitmapContext.h"
#include "Bundle.h"
#include "Button.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "OffscreenRenderer.h"
#include "Pasteboard.h"
#include "Screen.h"

#include "ManualClock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <numbers>
#include <thread>
#include <vector>

namespace {

using namespace ui;

// Allows a difference of 2 in each channel, alpha included, for rounding in blending and scaling.
void expectColor(const QImage& image, int x, int y, QColor expected) {
    const QColor actual = image.pixelColor(x, y);
    EXPECT_NEAR(actual.red(), expected.red(), 2) << "at " << x << "," << y;
    EXPECT_NEAR(actual.green(), expected.green(), 2) << "at " << x << "," << y;
    EXPECT_NEAR(actual.blue(), expected.blue(), 2) << "at " << x << "," << y;
    EXPECT_NEAR(actual.alpha(), expected.alpha(), 2) << "at " << x << "," << y;
}

// Rendering at scale 2.0 doubles every coordinate, so the checks read at twice the point
// positions.
TEST(Rendering, RotatedHalfTransparentClippedTree) {
    ManualClock clock;
    View root(QRectF(0, 0, 100, 100));
    root.setBackgroundColor(Qt::white);
    View* box = root.addSubview(std::make_unique<View>(QRectF(10, 10, 50, 50)));
    box->setBackgroundColor(Qt::red);
    box->setAlpha(0.5);
    box->setClipsToBounds(true);
    View* inner = box->addSubview(std::make_unique<View>(QRectF(0, 0, 80, 80)));
    inner->setBackgroundColor(Qt::blue);
    View* bar = root.addSubview(std::make_unique<View>(QRectF(20, 75, 60, 10)));
    bar->setBackgroundColor(Qt::green);
    bar->setTransform(QTransform().rotateRadians(std::numbers::pi / 2));
    bar->setCenter({50, 80});

    const QImage image = OffscreenRenderer::render(root, 2.0);
    ASSERT_EQ(image.size(), QSize(200, 200));
    // Device pixel (40,40) is point (20,20), inside both box and inner. Blue at half alpha over
    // white gives (127,127,255). If the alpha were applied to box's red and inner's blue layer by
    // layer, red would show through and give about (127,63,191), so this value shows the alpha
    // applies to the group.
    expectColor(image, 40, 40, QColor(127, 127, 255)); // blue over white at half alpha
    // Point (70,70) is inside inner, which reaches 90, but outside box, which ends at 60, so only
    // the clip can make it white.
    expectColor(image, 140, 140, Qt::white);           // the blue square is clipped by its parent
    // The 60x10 bar turned a quarter turn about its centre (50,80) spans x 45 to 55 and y 50 to
    // 110; point (50,60) is inside it.
    expectColor(image, 100, 120, Qt::green);           // the bar stands upright ...
    // Point (75,80) would be inside the bar if it were not turned.
    expectColor(image, 150, 160, Qt::white);           // ... not across
}

TEST(Rendering, AnimationsAreDrawnWhereTheyAreNow) {
    ManualClock clock;
    View root(QRectF(0, 0, 100, 10));
    View* dot = root.addSubview(std::make_unique<View>(QRectF(0, 0, 10, 10)));
    dot->setBackgroundColor(Qt::black);
    // The dot's centre moves from (5,5) to (95,5); half way through the second, x 50 is expected
    // under the dot. The root has no background, so x 95 is still transparent.
    View::animateWithDuration(1.0, [&] { dot->setCenter({95, 5}); });
    clock.advance(0.5);
    const QImage image = OffscreenRenderer::render(root);
    expectColor(image, 50, 5, Qt::black);
    expectColor(image, 95, 5, Qt::transparent);
}

TEST(Rendering, AViewOnTheMoveLandsOnThePixelGridAsAtRest) {
    ManualClock clock;
    View root(QRectF(0, 0, 100, 10));
    // At scale 2 the 20x20 picture fills the 10x10 view.
    QImage black(20, 20, QImage::Format_ARGB32_Premultiplied);
    black.fill(Qt::black);
    auto* dot = root.addSubview(std::make_unique<ImageView>(QRectF(0, 0, 10, 10)));
    dot->setImage(Image(black, 2.0));
    View::animateWithDuration(1.0, [&] { dot->setCenter({80.5, 5}); });
    clock.advance(0.5);
    const QImage moving = OffscreenRenderer::render(root);
    // Advances the clock to 1.5 s in total, past the end of the animation.
    clock.advance(1.0);
    const QImage atRest = OffscreenRenderer::render(root);
    // At rest its left edge is at 75.5, where it is drawn, partly covering pixel 75.
    EXPECT_GT(qAlpha(atRest.pixel(75, 5)), 0);
    EXPECT_LT(qAlpha(atRest.pixel(75, 5)), 255);
    // Half way its left edge is at 37.75; it is drawn from 37.5, the same pixels 38 to the left.
    for (int x = 0; x + 38 < 100; ++x)
        EXPECT_EQ(moving.pixel(x, 5), atRest.pixel(x + 38, 5)) << "at " << x;
}

// A view of zero width renders to a null image. A zero-sized context accepts a stroke with no path
// and then has no image.
TEST(Rendering, ZeroSizedViewsGiveNoPicture) {
    View empty(QRectF(0, 0, 0, 40));
    EXPECT_TRUE(OffscreenRenderer::render(empty).isNull());
    BitmapContext context(QSizeF(0, 0), Opacity::Transparent, 1.0);
    context.strokePath();
    EXPECT_FALSE(context.image().has_value());
}

TEST(BitmapDrawing, StrokesQuadraticCurvesWithThePen) {
    BitmapContext context(QSizeF(40, 20), Opacity::Transparent, 1.0);
    context.setLineCap(LineCap::Round);
    context.setLineJoin(LineJoin::Round);
    context.setLineWidth(4.0);
    // 0.3 of 255 is 76.5, hence the expected (77,77,77) on the curve.
    context.setStrokeColor(QColor::fromRgbF(0.3f, 0.3f, 0.3f, 1.0f));
    context.setShouldAntialias(true);
    context.moveToPoint({5, 10});
    context.addQuadCurveToPoint({20, 10}, {35, 10});
    context.strokePath();
    // A tap: a curve of no length still shows the round cap.
    context.moveToPoint({20, 3});
    context.addQuadCurveToPoint({20, 3}, {20, 3});
    context.strokePath();
    const std::optional<Image> image = context.image();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->qimage().format(), QImage::Format_ARGB32_Premultiplied);
    expectColor(image->qimage(), 20, 10, QColor(77, 77, 77));
    // Six units below the line of the curve, beyond half the width of 4.
    expectColor(image->qimage(), 20, 16, Qt::transparent);
    EXPECT_GT(image->qimage().pixelColor(20, 3).alpha(), 100);
}

// Each test gets a fresh temporary directory as the main bundle's resources and an empty image
// cache, so it cannot see images loaded by another test. key has a red 1x and a blue @2x variant,
// only has just an @2x variant, paper has no extension in lookups, and broken.png holds text.
class NamedImages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        Bundle::main().setResourceDirectory(m_dir.path());
        Image::clearCache();
        write("key.png", 10, Qt::red);
        write("key@2x.png", 20, Qt::blue);
        write("only@2x.png", 8, Qt::green);
        write("paper.jpg", 6, Qt::white);
        QFile broken(m_dir.filePath(QStringLiteral("broken.png")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not an image at all");
    }
    // Saves a square image of the given side in one colour under the temporary directory.
    void write(const char* name, int side, QColor color) {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(m_dir.filePath(QString::fromLatin1(name))));
    }
    QTemporaryDir m_dir;
};

TEST_F(NamedImages, PickTheirScaleAndReportNoneWhenMissingOrBroken) {
    Screen::main().setScale(2.0);
    std::optional<Image> key = Image::imageNamed(QStringLiteral("key.png"));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->scale(), 2.0);
    EXPECT_EQ(key->size(), QSizeF(10, 10));

    Screen::main().setScale(1.0);
    key = Image::imageNamed(QStringLiteral("key.png"));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->scale(), 1.0);
    EXPECT_EQ(key->qimage().pixelColor(0, 0), QColor(Qt::red));

    // Only an @2x file exists, so it is used even at screen scale 1: 8 pixels at scale 2 give 4x4.
    const std::optional<Image> only = Image::imageNamed(QStringLiteral("only.png"));
    ASSERT_TRUE(only);
    EXPECT_EQ(only->size(), QSizeF(4, 4));
    // Without an extension the name still finds paper.jpg.
    const std::optional<Image> paper = Image::imageNamed(QStringLiteral("paper"));
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->size(), QSizeF(6, 6));

    EXPECT_FALSE(Image::imageNamed(QStringLiteral("missing.png")));
    EXPECT_FALSE(Image::imageNamed(QStringLiteral("broken.png")));
    // Bytes that do not decode give no image, the same as a broken file.
    EXPECT_FALSE(Image::imageWithData(QByteArray("\x89PNG\r\n garbage", 14)));
    EXPECT_FALSE(Image::imageWithContentsOfFile(m_dir.filePath(QStringLiteral("broken.png"))));
}

// The scale imageNamed gives, found from the files alone.
TEST_F(NamedImages, ScaleIsFoundWithoutDecoding) {
    Screen::main().setScale(2.0);
    EXPECT_EQ(Image::namedImageScale(QStringLiteral("key.png")), 2.0);
    Screen::main().setScale(1.0);
    EXPECT_EQ(Image::namedImageScale(QStringLiteral("key.png")), 1.0);
    EXPECT_EQ(Image::namedImageScale(QStringLiteral("only.png")), 2.0);
    EXPECT_EQ(Image::namedImageScale(QStringLiteral("paper")), 1.0);
    EXPECT_EQ(Image::namedImageScale(QStringLiteral("broken.png")), 1.0); // not decoded
    EXPECT_FALSE(Image::namedImageScale(QStringLiteral("missing.png")));
}

// Eight threads make 50 lookups each, alternating key.png and paper by (i+t)%2. Thread 0 clears
// the cache at i 0, 10, 20, 30 and 40 while the others read. Every lookup must still give a
// decoded image, hence 400.
TEST_F(NamedImages, CanBeAskedForFromManyThreadsAtOnce) {
    Screen::main().setScale(1.0);
    std::atomic<int> found{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&found, t] {
            for (int i = 0; i < 50; ++i) {
                if (t == 0 && i % 10 == 0)
                    Image::clearCache();
                const auto image =
                    Image::imageNamed(QString::fromLatin1((i + t) % 2 ? "key.png" : "paper"));
                if (image && !image->qimage().isNull())
                    ++found;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(found.load(), 8 * 50);
}

// No Disabled title is set, so both the current title while disabled and titleForState(Disabled)
// fall back to the Normal title.
TEST(Controls, ButtonShowsTheTitleOfItsStateAndSizesToFit) {
    Button button;
    button.setTitle(QStringLiteral("sin"), ControlState::Normal);
    button.setTitle(QStringLiteral("SIN"), ControlState::Highlighted);
    button.titleLabel()->setFont(button.titleLabel()->font());
    EXPECT_EQ(button.currentTitle(), QStringLiteral("sin"));
    button.setHighlighted(true);
    EXPECT_EQ(button.currentTitle(), QStringLiteral("SIN"));
    button.setHighlighted(false);
    button.setEnabled(false);
    EXPECT_EQ(button.currentTitle(), QStringLiteral("sin"));
    EXPECT_EQ(button.titleForState(ControlState::Disabled), QStringLiteral("sin"));

    // After sizeToFit the button's bounds take exactly the size of its title label.
    button.sizeToFit();
    const QSizeF label = button.titleLabel()->frame().size();
    EXPECT_GT(label.width(), 10);
    EXPECT_GT(label.height(), 10);
    EXPECT_EQ(button.bounds().size(), label);
}

// Nineteen digits do not fit a width of 60. The font shrinks only once adjustsFontSizeToFitWidth
// is on. With a floor of 0.9 it stops exactly at 0.9 of the natural size, because the line still
// does not fit there.
TEST(Controls, LabelShrinksALongLineToFit) {
    Label label(QRectF(0, 0, 60, 30));
    label.setText(QStringLiteral("1234567890123456789"));
    label.setFont(QFont(label.font()));
    const double natural = label.font().pointSizeF();
    EXPECT_EQ(label.fittedFont().pointSizeF(), natural);
    label.setAdjustsFontSizeToFitWidth(true);
    EXPECT_LT(label.fittedFont().pointSizeF(), natural);
    label.setMinimumScaleFactor(0.9);
    EXPECT_DOUBLE_EQ(label.fittedFont().pointSizeF(), natural * 0.9);

    label.setTextColor(Qt::black);
    const QImage image = OffscreenRenderer::render(label);
    // Some pixel must be more than half opaque, showing the shrunk text was actually drawn.
    bool inked = false;
    for (int x = 0; x < image.width() && !inked; ++x)
        for (int y = 0; y < image.height() && !inked; ++y)
            inked = image.pixelColor(x, y).alpha() > 128;
    EXPECT_TRUE(inked);
}

// A long line is measured and elided through the end it keeps; the font and the line must
// be those that measuring the whole text gives. Surrogate pairs fall on the slice's edges.
TEST(Controls, LabelFitsALongLineAsTheWholeTextWould) {
    // Exposes the protected fitLine and Label's constructors for the test.
    struct LineProbe : Label {
        using Label::fitLine;
        using Label::Label;
    };
    QString text;
    // Every third number is followed by an emoji, which is a surrogate pair in QString.
    for (int i = 0; i < 1200; ++i)
        text += QString::number(i) +
                (i % 3 == 0 ? QStringLiteral(" + \U0001F600") : QStringLiteral(" × "));
    // The wider space needs more than the first slice.
    for (const double width : {300.0, 6000.0})
        for (const LineBreakMode mode :
             {LineBreakMode::TruncateHead, LineBreakMode::TruncateTail}) {
            LineProbe label(QRectF(0, 0, width, 30));
            label.setText(text);
            label.setLineBreakMode(mode);
            label.setAdjustsFontSizeToFitWidth(true);
            label.setMinimumScaleFactor(0.5);
            // The text does not fit at any scale down to the floor, so the fitted font is exactly
            // half.
            EXPECT_DOUBLE_EQ(label.fittedFont().pointSizeF(), label.font().pointSizeF() * 0.5);
            for (int end = 0; end < 3; ++end) {
                // Drops 0, 1 or 2 trailing code units, so the end the line keeps moves by single
                // units.
                const QString line = text.left(text.size() - end);
                const QFontMetricsF metrics(label.font());
                const Qt::TextElideMode elide =
                    mode == LineBreakMode::TruncateHead ? Qt::ElideLeft : Qt::ElideRight;
                // Expected: Qt's elision of the whole line at the label's own font, with half a
                // unit of slack over the width.
                EXPECT_EQ(label.fitLine(line, metrics, width),
                          metrics.elidedText(line, elide, width + 0.5));
            }
        }
}

// Uses the shared general pasteboard; a string and then an image come back as they were set.
TEST(Pasteboards, HoldTextAndImages) {
    Pasteboard::general().setString(QStringLiteral("12 = 12"));
    EXPECT_EQ(Pasteboard::general().string(), QStringLiteral("12 = 12"));
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    Pasteboard::general().setImage(Image(picture, 1.0));
    const std::optional<Image> pasted = Pasteboard::general().image();
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->qimage().size(), QSize(4, 4));
}

} // namespace
