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
    NotificationCenter::defaultCenter().addObserverForName(
        this, FileUnreadableNotification, [this](const Notification& notification) {
            fileUnreadable(
                SaveOutcome::Kind(notification.userInfo.value(SaveOutcome::kindKey).toInt()));
        });
    NotificationCenter::defaultCenter().addObserverForName(
        this, FileSetAsideNotification, [this](const Notification& notification) {
            fileSetAside(notification.userInfo.value(SaveOutcome::pathKey).toString(),
                         notification.userInfo.value(SaveOutcome::asideKey).toString());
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

const ui::AlertView* SaveFailureAlerts::unreadableAlertFor(SaveOutcome::Kind kind) const {
    const auto found = m_unreadable.find(kind);
    return found == m_unreadable.end() ? nullptr : found->second.get();
}

QString SaveFailureAlerts::unreadableMessageFor(SaveOutcome::Kind kind) {
    switch (kind) {
    case SaveOutcome::Kind::Log:
        return QStringLiteral("Unable to read the calculation log from device. It is left as "
                              "it is; changes to it are not saved until the next start.");
    case SaveOutcome::Kind::Notes:
        return QStringLiteral("Unable to read the notes from device. They are left as they "
                              "are; changes to them are not saved until the next start.");
    case SaveOutcome::Kind::Preferences:
        return QStringLiteral("Unable to read the settings from device. They are left as they "
                              "are; changes to them are not saved until the next start.");
    }
    return {};
}

QString SaveFailureAlerts::setAsideMessageFor(const QString& path, const QString& aside) {
    return Localization::localizedString(
               QStringLiteral("Unable to read %1. It is kept as %2, and a new one is started."))
        .arg(path, aside);
}

std::unique_ptr<ui::AlertView> SaveFailureAlerts::showAlert(const QString& message) {
    auto alert = std::make_unique<ui::AlertView>(
        Localization::localizedString(QStringLiteral("Error")),
        Localization::localizedString(message), nullptr, QStringLiteral("Okay"));
    alert->show();
    return alert;
}

void SaveFailureAlerts::fileUnreadable(SaveOutcome::Kind kind) {
    // Once per kind: the notes are two files.
    std::unique_ptr<ui::AlertView>& alert = m_unreadable[kind];
    if (!alert)
        alert = showAlert(unreadableMessageFor(kind));
}

void SaveFailureAlerts::fileSetAside(const QString& path, const QString& aside) {
    // One alert names them all: a later file takes the place of the alert still shown.
    if (m_setAsideAlert && !m_setAsideAlert->isShown())
        m_setAside.clear();
    m_setAside << setAsideMessageFor(path, aside);
    m_setAsideAlert = showAlert(m_setAside.join(u'\n'));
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
    failure.alert = showAlert(messageFor(kind));
}
