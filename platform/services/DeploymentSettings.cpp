/*
 * Returns values fixed at build time by macros as strings. Two of them, the configuration server
 * address and the banner-failure switch, can be overridden for one run through environment
 * variables.
 */
#include "DeploymentSettings.h"

#include <QByteArray>
#include <QtGlobal>

QString DeploymentSettings::configServerBaseAddress() {
    const QByteArray fromEnvironment = qgetenv(kConfigServerBaseAddressVariable);
    // An empty variable counts as unset and falls back to the built-in address.
    if (!fromEnvironment.isEmpty()) {
        return QString::fromUtf8(fromEnvironment);
    }
    return QStringLiteral(CALC_CONFIG_SERVER_BASE_ADDRESS);
}

QString DeploymentSettings::storeLinkTemplate() {
    return QStringLiteral(CALC_STORE_LINK_TEMPLATE);
}

QString DeploymentSettings::paidEditionStoreId() {
    return QStringLiteral(CALC_PAID_EDITION_STORE_ID);
}

QString DeploymentSettings::softwarePageLinkPrefix() {
    return QStringLiteral(CALC_SOFTWARE_PAGE_LINK_PREFIX);
}

QString DeploymentSettings::appStoreId() {
    return QStringLiteral(CALC_APP_STORE_ID);
}

QString DeploymentSettings::ratingLinkTemplate() {
    return QStringLiteral(CALC_RATING_LINK_TEMPLATE);
}

QString DeploymentSettings::latestAppsLink() {
    return QStringLiteral(CALC_LATEST_APPS_LINK);
}

QString DeploymentSettings::linkForStoreId(const QString& linkTemplate, const QString& storeId) {
    QString link = linkTemplate;
    // The template is copied, since replace works in place. Every occurrence is replaced:
    // "/app/idAPP_ID&mt=8" with "42" gives "/app/id42&mt=8".
    return link.replace(QLatin1String(kStoreIdPlaceholder), storeId);
}

QString DeploymentSettings::analyticsTrackingId() {
    return QStringLiteral(CALC_ANALYTICS_TRACKING_ID);
}

QString DeploymentSettings::tabletAdUnitKey() {
    return QStringLiteral(CALC_TABLET_AD_UNIT_KEY);
}

QString DeploymentSettings::phoneAdUnitKey() {
    return QStringLiteral(CALC_PHONE_AD_UNIT_KEY);
}

QString DeploymentSettings::adSdkAccountKey() {
    return QStringLiteral(CALC_AD_SDK_ACCOUNT_KEY);
}

bool DeploymentSettings::adBannerLoadsFail() {
    const QByteArray fromEnvironment = qgetenv(kAdBannerFailsVariable);
    // Any non-empty value other than exactly "1", for example "0" or "true", makes loads succeed
    // even when the built-in setting says they fail.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment == "1";
    return CALC_AD_BANNER_FAILS;
}
