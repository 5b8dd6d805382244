#pragma once

#include <QString>

// The system version the settings store decides by. The app sets it at start-up from the
// device profile; until then it is "9.0".
class SystemVersion {
public:
    static void setText(const QString& text);
    [[nodiscard]] static QString text();
    // The leading decimal number of the text, as the platform reads a version ("8.4.1" is
    // 8.4); 0 when the text does not start with a number.
    [[nodiscard]] static float number();
    // True from 8.0 on, where the settings live in the shared app-group suite.
    [[nodiscard]] static bool usesAppGroupSuite();

private:
    static QString& storage();
};
