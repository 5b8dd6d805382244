#pragma once

#include <QByteArray>

class SettingKey;

// What to do with a stored setting whose bytes could not be read: keep them in
// the preferences folder as "<key>.corrupt", say so in the system log, and remove
// the setting so the next write does not replace data nobody has looked at.
class StoredStateRescue {
public:
    StoredStateRescue() = delete;

    static void keepUnreadable(const SettingKey& key, const QByteArray& bytes);
};
