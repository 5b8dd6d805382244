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

    // Environment variable that, set to "1", makes every ad banner load fail for this
    // run of the program, as the built-in setting does.
    static constexpr const char* kAdBannerFailsVariable = "CALC_AD_BANNER_FAILS";

    // Placeholder that the store-link templates carry where a store identifier goes.
    static constexpr const char* kStoreIdPlaceholder = "APP_ID";

    // Base address of the remote configuration server: scheme, host and the
    // path "/mobileconfig"; the client adds "/" and the app identifier.
    [[nodiscard]] static QString configServerBaseAddress();

    // Store page of an app: scheme and host, then "/app/idAPP_ID&mt=8".
    [[nodiscard]] static QString storeLinkTemplate();
    [[nodiscard]] static QString paidEditionStoreId();
    // Software page of an app: scheme and host, then
    // "/WebObjects/MZStore.woa/wa/viewSoftware?id="; the store identifier follows.
    [[nodiscard]] static QString softwarePageLinkPrefix();
    [[nodiscard]] static QString appStoreId();
    // Where a user writes a rating of an app; carries the placeholder too.
    [[nodiscard]] static QString ratingLinkTemplate();
    // The store page that lists the maker's apps.
    [[nodiscard]] static QString latestAppsLink();
    // A link template with every placeholder replaced by `storeId`.
    [[nodiscard]] static QString linkForStoreId(const QString& linkTemplate,
                                                const QString& storeId);

    [[nodiscard]] static QString analyticsTrackingId();
    // Ad keys: 32 lower-case hexadecimal digits each.
    [[nodiscard]] static QString tabletAdUnitKey();
    [[nodiscard]] static QString phoneAdUnitKey();
    [[nodiscard]] static QString adSdkAccountKey();
    // Whether the stand-in ad banner fails every load (to show the failure path).
    [[nodiscard]] static bool adBannerLoadsFail();
};
