#pragma once

#include <SaveOutcome.h>

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace ui {
class AlertView;
}

// Tells the user when the saves of a kind of file fail: one alert when the failure
// begins, none more while it lasts (each later save tries again, the data stays in
// memory); a save that succeeds ends the failure. Also tells, once, of a file that
// cannot be read and is therefore not saved over, and of files set aside at the start.
class SaveFailureAlerts {
public:
    SaveFailureAlerts();
    ~SaveFailureAlerts();
    SaveFailureAlerts(const SaveFailureAlerts&) = delete;
    SaveFailureAlerts& operator=(const SaveFailureAlerts&) = delete;

    // The alert shown last for that kind, none if its saves never failed.
    [[nodiscard]] const ui::AlertView* alertFor(SaveOutcome::Kind kind) const;
    [[nodiscard]] static QString messageFor(SaveOutcome::Kind kind);
    // The alert shown for that kind's unreadable file, none if it was read.
    [[nodiscard]] const ui::AlertView* unreadableAlertFor(SaveOutcome::Kind kind) const;
    [[nodiscard]] static QString unreadableMessageFor(SaveOutcome::Kind kind);
    // The one alert that names every file set aside so far, none if none was.
    [[nodiscard]] const ui::AlertView* setAsideAlert() const { return m_setAsideAlert.get(); }
    [[nodiscard]] static QString setAsideMessageFor(const QString& path, const QString& aside);

private:
    struct Failure {
        bool failing = false;
        std::unique_ptr<ui::AlertView> alert;
    };

    void saveFinished(SaveOutcome::Kind kind, bool saved);
    void fileUnreadable(SaveOutcome::Kind kind);
    void fileSetAside(const QString& path, const QString& aside);
    [[nodiscard]] static std::unique_ptr<ui::AlertView> showAlert(const QString& message);

    std::map<SaveOutcome::Kind, Failure> m_failures;
    std::map<SaveOutcome::Kind, std::unique_ptr<ui::AlertView>> m_unreadable;
    QStringList m_setAside;
    std::unique_ptr<ui::AlertView> m_setAsideAlert;
};
