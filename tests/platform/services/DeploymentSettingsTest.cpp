/*
 * Checks the deployment settings: an environment variable that overrides the built-in config
 * server address, the format of the ad keys, and store link templates whose store id placeholder
 * is substituted.
 */
#include "DeploymentSettings.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(DeploymentSettingsTest, EnvironmentReplacesTheBuiltInServerAddress) {
    qunsetenv(DeploymentSettings::kConfigServerBaseAddressVariable);
    const QString builtIn = DeploymentSettings::configServerBaseAddress();
    EXPECT_TRUE(builtIn.endsWith("/mobileconfig"));

    qputenv(DeploymentSettings::kConfigServerBaseAddressVariable,
            "http://localhost:9/mobileconfig");
    EXPECT_EQ(DeploymentSettings::configServerBaseAddress(),
              QString("http://localhost:9/mobileconfig"));

    // An empty value counts as unset and falls back to the built-in address.
    qputenv(DeploymentSettings::kConfigServerBaseAddressVariable, "");
    EXPECT_EQ(DeploymentSettings::configServerBaseAddress(), builtIn);
    qunsetenv(DeploymentSettings::kConfigServerBaseAddressVariable);
}

TEST(DeploymentSettingsTest, AdKeysAreThirtyTwoLowerCaseHexDigits) {
    // Anchored at both ends, so a key must be exactly 32 digits with nothing around them.
    const QRegularExpression format(QStringLiteral("^[0-9a-f]{32}$"));
    for (const QString& key :
         {DeploymentSettings::tabletAdUnitKey(), DeploymentSettings::phoneAdUnitKey(),
          DeploymentSettings::adSdkAccountKey()}) {
        EXPECT_TRUE(format.match(key).hasMatch()) << key.toStdString();
    }
}

TEST(DeploymentSettingsTest, StoreLinkTemplatesTakeTheStoreIdEverywhere) {
    EXPECT_TRUE(DeploymentSettings::storeLinkTemplate().endsWith("/app/idAPP_ID&mt=8"));
    EXPECT_TRUE(DeploymentSettings::softwarePageLinkPrefix().endsWith(
        "/WebObjects/MZStore.woa/wa/viewSoftware?id="));
    EXPECT_TRUE(DeploymentSettings::ratingLinkTemplate().contains("APP_ID"));
    // Every APP_ID in the template is replaced, not just the first one.
    EXPECT_EQ(DeploymentSettings::linkForStoreId("x/idAPP_ID?y=APP_ID", "42"),
              QString("x/id42?y=42"));
}

} // namespace
