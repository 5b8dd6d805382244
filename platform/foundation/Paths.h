#pragma once

#include <QString>

// The app's own folders: Library and Documents under the user's data home, Caches
// under the cache home, each made on first use. Setting CALCULATOR_HOME puts all
// three under that folder instead (tests point it at a temporary directory).
class Paths {
public:
    Paths() = delete;

    static constexpr const char* kHomeOverrideVariable = "CALCULATOR_HOME";

    [[nodiscard]] static QString libraryDirectory();
    [[nodiscard]] static QString cachesDirectory();
    [[nodiscard]] static QString documentsDirectory();
    // Library/Preferences, where the user-defaults files live.
    [[nodiscard]] static QString preferencesDirectory();

private:
    [[nodiscard]] static QString ensured(const QString& path);
};
