#pragma once

#include "Paths.h"

#include <QTemporaryDir>
#include <QtGlobal>

// Points the app's folders at a fresh temporary directory for one test.
class TemporaryHome {
public:
    TemporaryHome() { qputenv(Paths::kHomeOverrideVariable, m_dir.path().toUtf8()); }
    ~TemporaryHome() { qunsetenv(Paths::kHomeOverrideVariable); }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    [[nodiscard]] QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
