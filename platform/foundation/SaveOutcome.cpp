/*
 * Turns save results from any thread into notifications on the main thread. Each report copies its
 * arguments into a MainQueue::async task, which posts the matching notification from the default
 * center with the kind as an int, plus the saved flag, path or aside where given.
 */
#include "SaveOutcome.h"

#include "MainQueue.h"
#include "NotificationCenter.h"

void SaveOutcome::report(Kind kind, bool saved, const QString& path) {
    // path is captured by value, so the caller's string may go before the task runs.
    MainQueue::async([kind, saved, path] {
        NotificationCenter::defaultCenter().postNotificationName(
            SaveOutcomeNotification, nullptr,
            {{kindKey, int(kind)}, {savedKey, saved}, {pathKey, path}});
    });
}

void SaveOutcome::reportUnreadable(Kind kind) {
    MainQueue::async([kind] {
        NotificationCenter::defaultCenter().postNotificationName(FileUnreadableNotification,
                                                                 nullptr, {{kindKey, int(kind)}});
    });
}

void SaveOutcome::reportSetAside(Kind kind, const QString& path, const QString& aside) {
    MainQueue::async([kind, path, aside] {
        NotificationCenter::defaultCenter().postNotificationName(
            FileSetAsideNotification, nullptr,
            {{kindKey, int(kind)}, {pathKey, path}, {asideKey, aside}});
    });
}
