#pragma once

#include <QString>

// Why a MobileConfig could not be made: a name such as "Invalid config url!"
// and a detail, which may be empty.
struct MobileConfigError {
    QString name;
    QString detail;
};
