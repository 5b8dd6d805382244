// Recolouring a double-density leather image of 2048 × 1536 pixels: the colorizer, whose
// opaque pixels mostly cost a look-up in the grey-level colour cache, against a plain loop
// that works out every pixel's colour, and the whole file step with drawing and TIFF writing.
#include <HslColor.h>
#include <Image.h>
#include <ImageColorizer.h>
#include <Paths.h>
#include <PixelBufferContext.h>
#include <SystemVersion.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int Width = 2048;
constexpr int Height = 1536;
constexpr double Megapixels = Width * Height / 1.0e6;
constexpr float Hue = 19.0F / 360.0F;
constexpr float Saturation = 0.41F;
constexpr float Adjustment = -0.2F;

// The generated leather tiled over the whole size; none when the resources are missing.
std::optional<QImage> leatherImage() {
    const QImage tile(QStringLiteral(CALC_RESOURCES_DIR "/leather-raw@2x.png"));
    if (tile.isNull()) {
        return std::nullopt;
    }
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawTiledPixmap(image.rect(), QPixmap::fromImage(tile));
    return image;
}

std::optional<PixelBufferContext> leatherPixels() {
    const std::optional<QImage> image = leatherImage();
    std::optional<PixelBufferContext> context = PixelBufferContext::create(Width, Height);
    if (image && context) {
        context->drawImage(*image);
        return context;
    }
    return std::nullopt;
}

void setPerMegapixel(benchmark::State& state) {
    state.counters["time/Mpx"] = benchmark::Counter(
        Megapixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every pixel worked out on its own: the greys and lightness of the colorizer, no cache.
void colorizeEachPixel(std::uint8_t* buffer, std::size_t size) {
    for (std::uint8_t* pixel = buffer; pixel != buffer + size; pixel += 4) {
        if (pixel[0] == 0) {
            continue;
        }
        const double grey = pixel[1] * 0.3 + pixel[2] * 0.59 + pixel[3] * 0.11;
        const double g = static_cast<float>(grey) / 255.0;
        const auto lightness = static_cast<float>(g + Adjustment * g);
        const RgbColor color = HslColor{Hue, Saturation, lightness}.toRgbColor();
        pixel[1] = color.red;
        pixel[2] = color.green;
        pixel[3] = color.blue;
    }
}

template <typename Colorize> void runOnLeather(benchmark::State& state, Colorize colorize) {
    std::optional<PixelBufferContext> source = leatherPixels();
    if (!source) {
        state.SkipWithError("leather-raw@2x.png not found; build app_resources first");
        return;
    }
    const std::size_t size = std::size_t(Width) * Height * 4;
    std::vector<std::uint8_t> buffer(size);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(buffer.data(), source->data(), size);
        state.ResumeTiming();
        colorize(buffer.data(), size);
        benchmark::ClobberMemory();
    }
    setPerMegapixel(state);
}

void ColorizePixels(benchmark::State& state) {
    runOnLeather(state, [](std::uint8_t* buffer, std::size_t) {
        ImageColorizer::colorizePixels(buffer, Width, Height, Hue, Saturation, Adjustment);
    });
}
BENCHMARK(ColorizePixels)->Unit(benchmark::kMillisecond);

// The yardstick: copying the same buffer once.
void CopyPixels(benchmark::State& state) {
    std::vector<std::uint8_t> copy(std::size_t(Width) * Height * 4);
    runOnLeather(state, [&copy](std::uint8_t* buffer, std::size_t size) {
        std::memcpy(copy.data(), buffer, size);
    });
}
BENCHMARK(CopyPixels)->Unit(benchmark::kMillisecond);

void ColorizeEachPixelWithoutCache(benchmark::State& state) {
    runOnLeather(state, colorizeEachPixel);
}
BENCHMARK(ColorizeEachPixelWithoutCache)->Unit(benchmark::kMillisecond);

// Drawing, recolouring and writing the TIFF; the adjustment alternates so every run writes.
void ColorizeToFile(benchmark::State& state) {
    const std::optional<QImage> leather = leatherImage();
    QTemporaryDir home;
    if (!leather || !home.isValid()) {
        state.SkipWithError("no leather image or no temporary folder");
        return;
    }
    qputenv(Paths::kHomeOverrideVariable, home.path().toUtf8());
    SystemVersion::setText(QStringLiteral("9.0"));
    const ui::Image image(*leather, 2.0);
    const ImageColorizer colorizer(&image);
    const QString path = ImageColorizer::cachesFilePath(ImageColorizer::LeatherFileName, 2.0);
    float adjustment = Adjustment;
    for (auto _ : state) {
        adjustment = -adjustment;
        if (!colorizer.colorizeToFile(path, Hue, Saturation, adjustment)) {
            state.SkipWithError("writing failed");
            break;
        }
    }
    setPerMegapixel(state);
    qunsetenv(Paths::kHomeOverrideVariable);
}
BENCHMARK(ColorizeToFile)->Unit(benchmark::kMillisecond);

} // namespace
