#pragma once

#include <QString>

// Posted on the main thread after each write of a saved file, so that failing saves can
// be shown to the user: the system log alone is seen by nobody. The user info holds
// the kind of file (an int of SaveOutcome::Kind), whether it was saved and, if not, the
// path of the file that could not be written.
inline const QString SaveOutcomeNotification = QStringLiteral("SaveOutcomeNotification");
// Posted on the main thread when a saved file exists but cannot be read: it is kept as it
// is, and nothing is saved over it until the next start. The user info holds the kind.
inline const QString FileUnreadableNotification = QStringLiteral("FileUnreadableNotification");
// Posted on the main thread when a saved file could not be read (damaged, too large) and was
// kept aside so that a fresh one can start. The user info holds the kind, the file's path
// and where it was kept.
inline const QString FileSetAsideNotification = QStringLiteral("FileSetAsideNotification");
// Posted on the main thread when a file the app makes for itself (a recoloured picture)
// could not be written. The user info holds its path.
inline const QString FileWriteFailedNotification = QStringLiteral("FileWriteFailedNotification");

class SaveOutcome {
public:
    enum class Kind { Log, Notes, Preferences };

    static inline const QString kindKey = QStringLiteral("kind");
    static inline const QString savedKey = QStringLiteral("saved");
    static inline const QString pathKey = QStringLiteral("path");
    static inline const QString asideKey = QStringLiteral("aside");

    SaveOutcome() = delete;

    // From any thread. `path` is the file that could not be written, when one could not.
    static void report(Kind kind, bool saved, const QString& path = {});
    // From any thread.
    static void reportUnreadable(Kind kind);
    // From any thread.
    static void reportSetAside(Kind kind, const QString& path, const QString& aside);
};
