#pragma once

#include <SaveOutcome.h>

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <set>

namespace ui {
class AlertView;
}

// Tells the user, naming the file, when the saves of a kind of file fail: once when the
// failure begins, not again while it lasts (each later save tries again, the data stays
// in memory); a save that succeeds ends the failure. Also tells, once, of a file that
// cannot be read and is therefore not saved over, of each file set aside at the start,
// and of a picture that could not be written. All of it is one alert: what comes while
// it is shown joins it as a line of its own instead of stacking another alert over it
// (a full disk fails every kind at once).
class SaveFailureAlerts {
public:
    SaveFailureAlerts();
    ~SaveFailureAlerts();
    SaveFailureAlerts(const SaveFailureAlerts&) = delete;
    SaveFailureAlerts& operator=(const SaveFailureAlerts&) = delete;

    // The alert shown last, none if there was nothing to tell.
    [[nodiscard]] const ui::AlertView* alert() const { return m_alert.get(); }
    [[nodiscard]] static QString messageFor(SaveOutcome::Kind kind, const QString& path);
    [[nodiscard]] static QString unreadableMessageFor(SaveOutcome::Kind kind);
    [[nodiscard]] static QString setAsideMessageFor(const QString& path, const QString& aside);
    [[nodiscard]] static QString writeFailedMessageFor(const QString& path);

private:
    void saveFinished(SaveOutcome::Kind kind, bool saved, const QString& path);
    void fileUnreadable(SaveOutcome::Kind kind);
    void tell(const QString& message);

    std::map<SaveOutcome::Kind, bool> m_failing;
    std::set<SaveOutcome::Kind> m_unreadable;
    QStringList m_shownMessages;
    std::unique_ptr<ui::AlertView> m_alert;
};
