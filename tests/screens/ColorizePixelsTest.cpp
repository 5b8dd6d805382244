#include <HslColor.h>
#include <ImageColorizer.h>
#include <RgbColor.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Pixel = std::array<std::uint8_t, 4>; // alpha, red, green, blue

struct PixelCase {
    std::string name;
    Pixel input;
    float hue;
    float saturation;
    float adjustment;
    Pixel expected;
};

void PrintTo(const PixelCase& c, std::ostream* os) {
    *os << c.name;
}

class ColorizePixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(ColorizePixelTest, GivesExactBytes) {
    const PixelCase& c = GetParam();
    Pixel pixel = c.input;
    ImageColorizer::colorizePixels(pixel.data(), 1, 1, c.hue, c.saturation, c.adjustment);
    EXPECT_EQ(pixel, c.expected);
}

// Expected bytes worked out by hand from the single-precision steps, not by this code.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorizePixelTest,
    ::testing::Values(
        // A grey level just below 128 rounds to 128 in single precision.
        PixelCase{"GreyKeepsLevel", {255, 128, 128, 128}, 0.0F, 0.0F, 0.0F, {255, 128, 128, 128}},
        PixelCase{"FullSaturation", {255, 128, 128, 128}, 0.0F, 1.0F, 0.0F, {255, 254, 1, 1}},
        PixelCase{"TranslucentWeakensAdjustment",
                  {128, 64, 64, 64},
                  0.0F,
                  0.0F,
                  0.5F,
                  {128, 111, 111, 111}},
        PixelCase{"TranslucentColour", {200, 150, 100, 50}, 0.6F, 0.8F, -0.4F, {200, 15, 63, 135}},
        PixelCase{"DarkestIsBlack", {255, 200, 100, 50}, 0.3F, 0.7F, -1.0F, {255, 0, 0, 0}},
        PixelCase{"LightestIsWhite", {255, 60, 90, 30}, 0.0F, 0.0F, 1.0F, {255, 255, 255, 255}},
        PixelCase{
            "LightestKeepsRounding", {255, 60, 90, 30}, 0.0F, 0.32F, 1.0F, {255, 254, 255, 255}},
        // Red's hue 1.2333 wraps to 0.2333; blue's is 0.5667.
        PixelCase{"HueWraps", {255, 128, 128, 128}, 0.9F, 1.0F, 0.0F, {255, 254, 1, 153}},
        PixelCase{"TransparentUntouched", {0, 12, 34, 56}, 0.5F, 0.5F, 0.5F, {0, 12, 34, 56}}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return info.param.name; });

std::vector<Pixel> colorized(std::vector<Pixel> pixels, float hue, float saturation,
                             float adjustment) {
    ImageColorizer::colorizePixels(pixels.front().data(), static_cast<int>(pixels.size()), 1, hue,
                                   saturation, adjustment);
    return pixels;
}

Pixel colorizedAlone(const Pixel& pixel, float hue, float saturation, float adjustment) {
    return colorized({pixel}, hue, saturation, adjustment).front();
}

// Grey levels 100.0 .. 100.9 (all with integer part 100); on their own they differ slightly.
const std::vector<Pixel> levelHundred{
    {255, 100, 100, 100}, {255, 103, 100, 100}, {255, 101, 100, 99}, {255, 100, 101, 101}};

TEST(ColorizePixelsTest, OpaquePixelsOfOneGreyLevelTakeTheFirstOnesColour) {
    const float hue = 0.1F;
    const float adjustment = 0.3F;
    const Pixel first = colorizedAlone(levelHundred[0], hue, 1.0F, adjustment);
    ASSERT_NE(colorizedAlone(levelHundred[1], hue, 1.0F, adjustment), first);
    // A translucent pixel of the same level comes first; its colour must not be cached.
    const Pixel translucent{200, 100, 100, 100};
    ASSERT_NE(colorizedAlone(translucent, hue, 1.0F, adjustment)[2], first[2]);
    std::vector<Pixel> buffer{translucent};
    for (std::size_t i = 0; i < 64; ++i) {
        buffer.push_back(levelHundred[i % levelHundred.size()]);
    }

    const std::vector<Pixel> result = colorized(buffer, hue, 1.0F, adjustment);

    EXPECT_EQ(result[0], colorizedAlone(translucent, hue, 1.0F, adjustment));
    for (std::size_t i = 1; i < result.size(); ++i) {
        EXPECT_EQ(result[i], first) << "pixel " << i;
    }
}

TEST(ColorizePixelsTest, ColourWithRedByteZeroIsWorkedOutForEachPixel) {
    // Hue 0.4 at full saturation leaves red at 0, so the cache never counts as filled.
    const std::vector<Pixel> result = colorized(levelHundred, 0.4F, 1.0F, 0.0F);
    for (std::size_t i = 0; i < result.size(); ++i) {
        EXPECT_EQ(result[i], colorizedAlone(levelHundred[i], 0.4F, 1.0F, 0.0F)) << "pixel " << i;
        EXPECT_EQ(result[i][1], 0);
    }
    EXPECT_NE(result[0], result[1]);
}

// The recolouring worked out the plain way: the grey level in double precision, its
// single-precision integer part as the cache slot, a slot whose red byte is 0 as empty.
std::vector<Pixel> plainlyColorized(std::vector<Pixel> pixels, float hue, float saturation,
                                    float adjustment) {
    std::array<RgbColor, 256> cache{};
    for (Pixel& pixel : pixels) {
        if (pixel[0] == 0) {
            continue;
        }
        const double grey = pixel[1] * 0.3 + pixel[2] * 0.59 + pixel[3] * 0.11;
        RgbColor color;
        if (pixel[0] != 255) {
            const Pixel alone = colorizedAlone(pixel, hue, saturation, adjustment);
            color = RgbColor{alone[1], alone[2], alone[3]};
        } else {
            const auto opaqueGrey = static_cast<float>(grey);
            RgbColor& cached = cache[static_cast<std::size_t>(opaqueGrey)];
            if (cached.red == 0) {
                const double g = opaqueGrey / 255.0;
                const auto lightness = static_cast<float>(
                    adjustment > 0.0F ? g + adjustment * (1.0 - g) : g + adjustment * g);
                cached = HslColor{hue, saturation, lightness}.toRgbColor();
            }
            color = cached;
        }
        pixel = {pixel[0], color.red, color.green, color.blue};
    }
    return pixels;
}

// Every opaque red, green and blue, in a scrambled order (so that different pixels fill
// the slots first), with every 97th pixel translucent and every 89th transparent.
std::vector<Pixel> everyColour() {
    std::vector<Pixel> pixels;
    pixels.reserve(1U << 24);
    for (std::uint32_t i = 0; i < (1U << 24); ++i) {
        const std::uint32_t rgb = (i * 2654435761U) & 0xFFFFFFU;
        const auto alpha = static_cast<std::uint8_t>(i % 97 == 0 ? 77 : i % 89 == 0 ? 0 : 255);
        pixels.push_back({alpha, static_cast<std::uint8_t>(rgb >> 16),
                          static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)});
    }
    return pixels;
}

TEST(ColorizePixelsTest, EveryColourIsRecolouredAsThePlainComputationDoes) {
    const std::vector<Pixel> pixels = everyColour();
    for (const auto& [hue, saturation, adjustment] :
         {std::array<float, 3>{19.0F / 360.0F, 0.41F, -0.2F},
          std::array<float, 3>{0.4F, 1.0F, 0.3F}}) {
        const std::vector<Pixel> actual = colorized(pixels, hue, saturation, adjustment);
        const std::vector<Pixel> expected = plainlyColorized(pixels, hue, saturation, adjustment);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            ASSERT_EQ(actual[i], expected[i]) << "pixel " << i << " hue " << hue;
        }
    }
}

TEST(ColorizePixelsTest, EmptyOrAbsentBufferIsLeftAlone) {
    Pixel pixel{255, 1, 2, 3};
    ImageColorizer::colorizePixels(pixel.data(), 0, 1, 0.5F, 0.5F, 0.5F);
    ImageColorizer::colorizePixels(pixel.data(), 1, 0, 0.5F, 0.5F, 0.5F);
    ImageColorizer::colorizePixels(nullptr, 1, 1, 0.5F, 0.5F, 0.5F);
    EXPECT_EQ(pixel, (Pixel{255, 1, 2, 3}));
}

} // namespace
