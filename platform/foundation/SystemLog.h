#pragma once

#include <QByteArray>
#include <QString>

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// The system log: one formatted line per call, written to standard error and
// appended to "system.log" in the Library folder.
//
// The format takes printf directives plus "%@" for an object's text:
//   SystemLog::write("Keys request failed with:  [%d] - [%@]", status, body);
class SystemLog {
public:
    SystemLog() = delete;

    using Argument = std::variant<QString, long long, unsigned long long, double>;

    template <typename... Args> static void write(const char* format, const Args&... args) {
        writeLine(formatLine(format, {toArgument(args)...}));
    }

    [[nodiscard]] static QString formatLine(const char* format,
                                            std::initializer_list<Argument> arguments);
    static void writeLine(const QString& message);
    [[nodiscard]] static QString logFilePath();

private:
    static Argument toArgument(const QString& text) { return text; }
    static Argument toArgument(const char* text) { return QString::fromUtf8(text); }
    static Argument toArgument(const std::string& text) { return QString::fromStdString(text); }
    static Argument toArgument(std::string_view text) {
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    static Argument toArgument(const QByteArray& text) { return QString::fromUtf8(text); }
    static Argument toArgument(bool value) { return static_cast<long long>(value); }
    static Argument toArgument(std::signed_integral auto value) {
        return static_cast<long long>(value);
    }
    static Argument toArgument(std::unsigned_integral auto value) {
        return static_cast<unsigned long long>(value);
    }
    static Argument toArgument(std::floating_point auto value) {
        return static_cast<double>(value);
    }
};
