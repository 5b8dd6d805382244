#pragma once

#include <QString>

// Posted on the main thread after each write of a saved file, so that failing saves can
// be shown to the user: the system log alone is seen by nobody. The user info holds
// the kind of file (an int of SaveOutcome::Kind) and whether it was saved.
inline const QString SaveOutcomeNotification = QStringLiteral("SaveOutcomeNotification");

class SaveOutcome {
public:
    enum class Kind { Log, Notes, Preferences };

    static inline const QString kindKey = QStringLiteral("kind");
    static inline const QString savedKey = QStringLiteral("saved");

    SaveOutcome() = delete;

    // From any thread.
    static void report(Kind kind, bool saved);
};
