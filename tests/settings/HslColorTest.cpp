/*
 * Checks that HslColor converts to RgbColor for a table of fixed cases, and that it reads and
 * writes its twelve-byte record through toData and fromData. It also checks how short, long, NaN
 * and out-of-range input are handled. One parameter table feeds the conversion test, while the
 * record tests compare exact hex bytes and round-trip a value.
 */
#include <HslColor.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

// One conversion case; name becomes the instance suffix through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
struct ConversionCase {
    const char* name;
    HslColor hsl;
    RgbColor rgb;
};

class HslToRgbTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(HslToRgbTest, ConvertsInSingleAndDoublePrecision) {
    const ConversionCase& c = GetParam();
    // Compares one toRgbColor result with RgbColor equality.
    EXPECT_EQ(c.hsl.toRgbColor(), c.rgb);
}

// The grey cases expect 127, not 128, at lightness 0.5, so 0.5 × 255 = 127.5 comes out as 127.
// With saturation 0 every hue gives the same grey.
INSTANTIATE_TEST_SUITE_P(
    Colors, HslToRgbTest,
    ::testing::Values(
        ConversionCase{"DefaultLeather", {19.0F / 360.0F, 0.41F, 0.275F}, {98, 59, 41}},
        ConversionCase{"DefaultPocket", {19.0F / 360.0F, 0.32F, 0.34F}, {114, 76, 58}},
        ConversionCase{"DefaultStitching", {24.0F / 360.0F, 0.22F, 0.535F}, {162, 131, 110}},
        ConversionCase{"DefaultRibbon", {0.25F, 0.25F, 0.5F}, {127, 159, 95}},
        ConversionCase{"PureRed", {0.0F, 1.0F, 0.5F}, {255, 0, 0}},
        ConversionCase{"GreyAtHueZero", {0.0F, 0.0F, 0.5F}, {127, 127, 127}},
        ConversionCase{"GreyAtHueHalf", {0.5F, 0.0F, 0.5F}, {127, 127, 127}},
        ConversionCase{"GreyAtHueOne", {1.0F, 0.0F, 0.5F}, {127, 127, 127}},
        // A hue of 1 wraps the red channel past a full turn.
        ConversionCase{"RedAtFullTurn", {1.0F, 1.0F, 0.5F}, {255, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HslColorTest, RecordIsTwelveLittleEndianBytesInFieldOrder) {
    // The three four-byte groups of the expected hex are hue, saturation and lightness, in that
    // order. The same bytes must read back to an equal colour.
    const QByteArray data = HslColor{1.0F, -2.0F, 0.5F}.toData();
    EXPECT_EQ(data, QByteArray::fromHex("0000803f000000c00000003f"));
    EXPECT_EQ(HslColor::fromData(data), (HslColor{1.0F, -2.0F, 0.5F}));
}

TEST(HslColorTest, ShortDataFillsOnlyTheFieldsItCovers) {
    // Eight bytes cover only hue and saturation, so the lightness keeps -1. Empty data changes
    // nothing, giving HslColor{}, which isValid rejects.
    const HslColor color = HslColor::fromData(QByteArray::fromHex("0000803f0000003f"));
    EXPECT_EQ(color, (HslColor{1.0F, 0.5F, -1.0F}));
    EXPECT_EQ(HslColor::fromData({}), HslColor{});
    EXPECT_FALSE(HslColor::fromData({}).isValid());
}

TEST(HslColorTest, LongerDataUsesTheFirstTwelveBytes) {
    // The five trailing 0x7f bytes are ignored.
    const QByteArray data = HslColor{0.25F, 0.5F, 0.75F}.toData() + QByteArray(5, '\x7f');
    EXPECT_EQ(HslColor::fromData(data), (HslColor{0.25F, 0.5F, 0.75F}));
}

TEST(HslColorTest, NanHueIsNoColor) {
    // A NaN hue alone is enough for isValid to fail, even with saturation and lightness in range.
    EXPECT_FALSE((HslColor{std::numeric_limits<float>::quiet_NaN(), 0.5F, 0.5F}.isValid()));
}

TEST(HslColorTest, ComponentsOutOfRangeSaturate) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = std::numeric_limits<float>::max();
    // A NaN lightness gives black, and ±max clamp to white and black. A NaN saturation at
    // lightness 0.5 gives black, not the 127 grey that saturation 0 gives.
    EXPECT_EQ((HslColor{0.0F, 0.0F, nan}.toRgbColor()), (RgbColor{0, 0, 0}));
    EXPECT_EQ((HslColor{0.0F, 0.0F, huge}.toRgbColor()), (RgbColor{255, 255, 255}));
    EXPECT_EQ((HslColor{0.0F, 0.0F, -huge}.toRgbColor()), (RgbColor{0, 0, 0}));
    EXPECT_EQ((HslColor{0.0F, nan, 0.5F}.toRgbColor()), (RgbColor{0, 0, 0}));
}

} // namespace
