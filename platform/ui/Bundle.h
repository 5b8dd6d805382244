#pragma once

#include <QString>

#include <optional>

namespace ui {

// The program's resources: one folder of named images and sounds. The program sets
// it at start-up; a test points it at a folder of its own.
class Bundle {
public:
    static Bundle& main();

    [[nodiscard]] const QString& resourceDirectory() const { return m_directory; }
    void setResourceDirectory(const QString& directory) { m_directory = directory; }
    // The path of "name.type" (type may be empty when the name carries it), or none.
    [[nodiscard]] std::optional<QString> pathForResource(const QString& name,
                                                         const QString& type) const;

private:
    Bundle() = default;
    QString m_directory;
};

} // namespace ui
