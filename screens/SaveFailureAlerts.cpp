/*
 * Listens on the default notification center for four notifications, turns each into a localised
 * message and passes it to tell, which keeps a single alert on screen. Save outcomes are tracked
 * per kind, so only the change from saving to failing is told. Unreadable files are told once per
 * kind for the object's lifetime. The observers are registered under this object and removed in
 * its destructor, which is why it cannot be copied.
 */
#include "SaveFailureAlerts.h"

#include <AlertView.h>
#include <Localization.h>
#include <NotificationCenter.h>

SaveFailureAlerts::SaveFailureAlerts() {
    // Each handler reads its values from the notification's userInfo; the kind arrives as an int
    // and is cast back to SaveOutcome::Kind.
    NotificationCenter::defaultCenter().addObserverForName(
        this, SaveOutcomeNotification, [this](const Notification& notification) {
            saveFinished(
                SaveOutcome::Kind(notification.userInfo.value(SaveOutcome::kindKey).toInt()),
                notification.userInfo.value(SaveOutcome::savedKey).toBool(),
                notification.userInfo.value(SaveOutcome::pathKey).toString());
        });
    NotificationCenter::defaultCenter().addObserverForName(
        this, FileUnreadableNotification, [this](const Notification& notification) {
            fileUnreadable(
                SaveOutcome::Kind(notification.userInfo.value(SaveOutcome::kindKey).toInt()));
        });
    NotificationCenter::defaultCenter().addObserverForName(
        this, FileSetAsideNotification, [this](const Notification& notification) {
            tell(setAsideMessageFor(notification.userInfo.value(SaveOutcome::pathKey).toString(),
                                    notification.userInfo.value(SaveOutcome::asideKey).toString()));
        });
    NotificationCenter::defaultCenter().addObserverForName(
        this, FileWriteFailedNotification, [this](const Notification& notification) {
            tell(writeFailedMessageFor(
                notification.userInfo.value(SaveOutcome::pathKey).toString()));
        });
}

SaveFailureAlerts::~SaveFailureAlerts() {
    // Removes every observer registered under this object, so no handler runs on a destroyed
    // object.
    NotificationCenter::defaultCenter().removeObserver(this);
}

QString SaveFailureAlerts::messageFor(SaveOutcome::Kind kind, const QString& path) {
    QString message;
    switch (kind) {
    case SaveOutcome::Kind::Log:
        message = QStringLiteral("Unable to write the calculation log to device: %1");
        break;
    case SaveOutcome::Kind::Notes:
        message = QStringLiteral("Unable to write the notes to device: %1");
        break;
    case SaveOutcome::Kind::Preferences:
        message = QStringLiteral("Unable to write the settings to device: %1");
        break;
    }
    // The English pattern is localised first and the path fills its %1 afterwards, so the
    // translation lookup sees the pattern, not the path.
    return Localization::localizedString(message).arg(path);
}

QString SaveFailureAlerts::unreadableMessageFor(SaveOutcome::Kind kind) {
    QString message;
    switch (kind) {
    case SaveOutcome::Kind::Log:
        message = QStringLiteral("Unable to read the calculation log from device. It is left as "
                                 "it is; changes to it are not saved until the next start.");
        break;
    case SaveOutcome::Kind::Notes:
        message = QStringLiteral("Unable to read the notes from device. They are left as they "
                                 "are; changes to them are not saved until the next start.");
        break;
    case SaveOutcome::Kind::Preferences:
        message = QStringLiteral("Unable to read the settings from device. They are left as "
                                 "they are; changes to them are not saved until the next start.");
        break;
    }
    return Localization::localizedString(message);
}

QString SaveFailureAlerts::setAsideMessageFor(const QString& path, const QString& aside) {
    return Localization::localizedString(
               QStringLiteral("Unable to read %1. It is kept as %2, and a new one is started."))
        .arg(path, aside);
}

QString SaveFailureAlerts::writeFailedMessageFor(const QString& path) {
    // Here the path is appended after a colon instead of filling a marker, so a translation cannot
    // move it.
    return Localization::localizedString(QStringLiteral("Unable to write file to device")) +
           QStringLiteral(": ") + path;
}

void SaveFailureAlerts::tell(const QString& message) {
    // An alert still shown takes the new message in, as one alert in its place; one that
    // was closed has been read.
    if (!m_alert || !m_alert->isShown())
        m_shownMessages.clear();
    else if (m_shownMessages.contains(message))
        return;
    m_shownMessages << message;
    // Assigning the new alert destroys the previous one, so one object holding every gathered line
    // takes its place.
    m_alert = std::make_unique<ui::AlertView>(
        Localization::localizedString(QStringLiteral("Error")), m_shownMessages.join(u'\n'),
        nullptr, QStringLiteral("Okay"));
    m_alert->show();
}

void SaveFailureAlerts::fileUnreadable(SaveOutcome::Kind kind) {
    // Once per kind: the notes are two files.
    if (m_unreadable.insert(kind).second)
        tell(unreadableMessageFor(kind));
}

void SaveFailureAlerts::saveFinished(SaveOutcome::Kind kind, bool saved, const QString& path) {
    // operator[] creates the entry as false on a kind's first outcome, so a first failed save
    // begins a failure.
    bool& failing = m_failing[kind];
    // Trace for one kind: fail (told), fail (not told), succeed (failing cleared), fail (told
    // again).
    const bool begins = !saved && !failing;
    failing = !saved;
    if (begins)
        tell(messageFor(kind, path));
}
