/*
 * Reports printing as available when an executable named lp or lpr is found on the search path.
 */
#include "PrintInteractionController.h"

#include <QStandardPaths>
#include <QString>

namespace ui {

bool PrintInteractionController::isPrintingAvailable() {
    for (const char* command : {"lp", "lpr"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(command)).isEmpty())
            return true;
    return false;
}

} // namespace ui
