#pragma once

#include <QString>

// Values fixed when the program is built for a deployment (CMake cache
// variables, see this folder's CMakeLists.txt), all in one place.
class DeploymentSettings {
public:
    DeploymentSettings() = delete;

    // Environment variable that, when set and not empty, replaces the built-in
    // configuration server address for this run of the program.
    static constexpr const char* kConfigServerBaseAddressVariable =
        "CALC_CONFIG_SERVER_BASE_ADDRESS";

    // Base address of the remote configuration server: scheme, host and the
    // path "/mobileconfig"; the client adds "/" and the app identifier.
    [[nodiscard]] static QString configServerBaseAddress();
};
