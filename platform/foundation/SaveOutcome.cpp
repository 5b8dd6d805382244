#include "SaveOutcome.h"

#include "MainQueue.h"
#include "NotificationCenter.h"

void SaveOutcome::report(Kind kind, bool saved) {
    MainQueue::async([kind, saved] {
        NotificationCenter::defaultCenter().postNotificationName(
            SaveOutcomeNotification, nullptr, {{kindKey, int(kind)}, {savedKey, saved}});
    });
}
