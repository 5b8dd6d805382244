#include "DeploymentSettings.h"

#include <QByteArray>
#include <QtGlobal>

QString DeploymentSettings::configServerBaseAddress() {
    const QByteArray fromEnvironment = qgetenv(kConfigServerBaseAddressVariable);
    if (!fromEnvironment.isEmpty()) {
        return QString::fromUtf8(fromEnvironment);
    }
    return QStringLiteral(CALC_CONFIG_SERVER_BASE_ADDRESS);
}
