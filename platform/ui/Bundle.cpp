/*
 * Keeps one resource folder for the whole process and finds files in it by name and optional
 * extension, answering none unless the file exists.
 */
#include "Bundle.h"

#include <QDir>
#include <QFileInfo>

namespace ui {

Bundle& Bundle::main() {
    static Bundle bundle;
    return bundle;
}

// With type "png", "icon" becomes "icon.png" in the folder; a directory of that name is not a
// file, so it gives none.
std::optional<QString> Bundle::pathForResource(const QString& name, const QString& type) const {
    if (m_directory.isEmpty() || name.isEmpty())
        return std::nullopt;
    const QString file = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    const QString path = QDir(m_directory).filePath(file);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

} // namespace ui
