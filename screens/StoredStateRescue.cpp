/*
 * Keeps a copy of a setting's unreadable bytes beside the preferences, logs the key, size and
 * outcome, and removes the setting only once the copy exists.
 */
#include "StoredStateRescue.h"

#include "DamagedFile.h"
#include "Paths.h"
#include "SettingKey.h"
#include "SettingsManager.h"
#include "SystemLog.h"
#include "UserDefaults.h"

void StoredStateRescue::keepUnreadable(const SettingKey& key, const QByteArray& bytes) {
    const auto kept =
        DamagedFile::keepCopy(Paths::preferencesDirectory() + u'/' + key.text(), bytes);
    SystemLog::write("Could not read the stored value of %@ (%d bytes); %@", key.text(),
                     static_cast<long long>(bytes.size()),
                     kept ? QStringLiteral("kept a copy in ") + *kept
                          : QStringLiteral("could not keep a copy"));
    // Without a copy the setting stays, so its bytes are not lost.
    if (kept) {
        SettingsManager::userDefaults().removeObjectForKey(key.text());
    }
}
