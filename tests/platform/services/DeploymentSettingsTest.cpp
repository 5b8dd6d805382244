#include "DeploymentSettings.h"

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

    qputenv(DeploymentSettings::kConfigServerBaseAddressVariable, "");
    EXPECT_EQ(DeploymentSettings::configServerBaseAddress(), builtIn);
    qunsetenv(DeploymentSettings::kConfigServerBaseAddressVariable);
}

} // namespace
