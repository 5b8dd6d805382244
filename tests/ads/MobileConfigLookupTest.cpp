/*
 * Parameterised lookup tests against one fetched answer. Path cases walk nested dictionaries and
 * expect the default text "0" whenever a key is absent, a number is passed through, or no key is
 * given. Integer cases cover conversion of texts, floats, booleans, out-of-range numbers and
 * non-scalar values. Each integer case is read both fresh and after a simulated restart.
 */
#include "MobileConfigFixture.h"

#include <limits>
#include <string>
#include <tuple>

namespace {

struct PathCase {
    const char* name;
    QStringList path;
    QVariant expected;
};

class MobileConfigPathTest : public MobileConfigFixture,
                             public ::testing::WithParamInterface<PathCase> {};

TEST_P(MobileConfigPathTest, WalksNestedDictionariesOrGivesTheDefault) {
    fetchAnswer(R"({"maxadheight":{"phone":{"portrait":50}},"launchesBeforeAds":2})");
    // JSON integers come back as qlonglong, so the present leaf compares equal to qlonglong(50),
    // not to an int.
    EXPECT_EQ(m_config->getNestedValueWithDefaultValue("0", GetParam().path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MobileConfigPathTest,
    ::testing::Values(PathCase{"PresentLeaf", {"maxadheight", "phone", "portrait"}, qlonglong(50)},
                      PathCase{"AbsentLeaf", {"maxadheight", "phone", "landscape"}, QString("0")},
                      PathCase{
                          "PastANumber", {"maxadheight", "phone", "portrait", "x"}, QString("0")},
                      PathCase{"AbsentBranch", {"maxadheight", "tablet", "portrait"}, QString("0")},
                      PathCase{"ThroughATopLevelNumber", {"launchesBeforeAds", "x"}, QString("0")},
                      PathCase{"NoKeys", {}, QString("0")}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntCase {
    const char* key;
    std::int32_t expected;
};

constexpr std::int32_t kDefault = 42;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Each case is read from the answer in memory and again after a restart, from the cache.
class MobileConfigIntTest : public MobileConfigFixture,
                            public ::testing::WithParamInterface<std::tuple<IntCase, bool>> {};

// The answer shows the conversion rules. Floats truncate toward zero (7.9 gives 7, -7.9 gives -7).
// Leading spaces and trailing characters of a text are ignored ("  -12px" gives -12). Out-of-range
// values clamp to the int32 limits. A text with no digits gives 0, while an empty text gives the
// default. Lists and objects give the default.
TEST_P(MobileConfigIntTest, ReadsNumbersAndNumberTexts) {
    fetchAnswer(R"({"empty":"","text7":"7","float":7.9,"abc":"abc","spaced":"  -12px","plus":"+8",
        "big":9999999999,"bigText":"99999999999","hugeNegative":-1e20,"negativeFloat":-7.9,
        "yes":true,"no":false,"list":[1],"object":{"a":1}})");
    const auto& [c, afterRestart] = GetParam();
    if (afterRestart) {
        restartProcess();
    }
    EXPECT_EQ(m_config->getIntValueForKeyWithDefaultValueOf(c.key, kDefault), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MobileConfigIntTest,
    ::testing::Combine(::testing::Values(IntCase{"missing", kDefault}, IntCase{"empty", kDefault},
                                         IntCase{"text7", 7}, IntCase{"float", 7},
                                         IntCase{"abc", 0}, IntCase{"spaced", -12},
                                         IntCase{"plus", 8}, IntCase{"big", kMax},
                                         IntCase{"bigText", kMax}, IntCase{"hugeNegative", kMin},
                                         IntCase{"negativeFloat", -7}, IntCase{"yes", 1},
                                         IntCase{"no", 0}, IntCase{"list", kDefault},
                                         IntCase{"object", kDefault}),
                       ::testing::Bool()),
    [](const auto& info) {
        // Gtest names allow only letters, digits and underscores; the key plus a suffix keeps each
        // combination unique, for example "text7_Cached".
        return std::string(std::get<0>(info.param).key) +
               (std::get<1>(info.param) ? "_Cached" : "_Fresh");
    });

} // namespace
