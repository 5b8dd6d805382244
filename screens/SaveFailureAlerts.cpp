#include "SaveFailureAlerts.h"

#include <AlertView.h>
#include <Localization.h>
#include <NotificationCenter.h>

SaveFailureAlerts::SaveFailureAlerts() {
    NotificationCenter::defaultCenter().addObserverForName(
        this, SaveOutcomeNotification, [this](const Notification& notification) {
            saveFinished(
                SaveOutcome::Kind(notification.userInfo.value(SaveOutcome::kindKey).toInt()),
                notification.userInfo.value(SaveOutcome::savedKey).toBool());
        });
}

SaveFailureAlerts::~SaveFailureAlerts() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

const ui::AlertView* SaveFailureAlerts::alertFor(SaveOutcome::Kind kind) const {
    const auto found = m_failures.find(kind);
    return found == m_failures.end() ? nullptr : found->second.alert.get();
}

QString SaveFailureAlerts::messageFor(SaveOutcome::Kind kind) {
    switch (kind) {
    case SaveOutcome::Kind::Log:
        return QStringLiteral("Unable to write the calculation log to device");
    case SaveOutcome::Kind::Notes:
        return QStringLiteral("Unable to write the notes to device");
    case SaveOutcome::Kind::Preferences:
        return QStringLiteral("Unable to write the settings to device");
    }
    return {};
}

void SaveFailureAlerts::saveFinished(SaveOutcome::Kind kind, bool saved) {
    Failure& failure = m_failures[kind];
    if (saved || failure.failing) {
        failure.failing = !saved;
        return;
    }
    failure.failing = true;
    if (failure.alert && failure.alert->isShown())
        return;
    failure.alert = std::make_unique<ui::AlertView>(
        Localization::localizedString(QStringLiteral("Error")),
        Localization::localizedString(messageFor(kind)), nullptr, QStringLiteral("Okay"));
    failure.alert->show();
}
