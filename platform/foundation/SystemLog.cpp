/*
 * Formats printf-style lines, plus "%@", from a list of variant arguments and writes each line,
 * stamped with time, process name and pid, to standard error and to the log file. formatLine
 * copies literal text and passes string directives to argumentText. It passes numeric directives
 * to numericText, which re-runs them through QString::asprintf with the argument widened to long
 * long or double.
 */
#include "SystemLog.h"

#include "Paths.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace {

// One lock covers both outputs, so concurrent lines never interleave and appear in the same order
// in both places.
std::mutex g_writeMutex;

// These are the characters that may sit between '%' and the conversion; formatLine skips over
// them.
bool isLengthOrFlag(char c) {
    return std::string_view("-+ #0123456789.hlqLjzt").find(c) != std::string_view::npos;
}

QString argumentText(const SystemLog::Argument& argument) {
    if (const auto* text = std::get_if<QString>(&argument)) {
        return *text;
    }
    if (const auto* value = std::get_if<long long>(&argument)) {
        return QString::number(*value);
    }
    if (const auto* value = std::get_if<unsigned long long>(&argument)) {
        return QString::number(*value);
    }
    // The shortest round-tripping form, so 0.1 prints as "0.1".
    return QString::number(std::get<double>(argument), 'g', QLocale::FloatingPointShortest);
}

// Formats one numeric directive with the C library, keeping flags, width and precision.
QString numericText(std::string spec, char conversion, const SystemLog::Argument& argument) {
    // Length modifiers are dropped because the argument is already widened; "ll" is added back for
    // integers below.
    std::erase_if(
        spec, [](char c) { return std::string_view("hlqLjzt").find(c) != std::string_view::npos; });
    // A string given to a numeric directive is printed as it stands.
    if (std::holds_alternative<QString>(argument)) {
        return std::get<QString>(argument);
    }
    const bool isFloating = std::string_view("fFeEgGaA").find(conversion) != std::string_view::npos;
    if (isFloating) {
        const double value = std::holds_alternative<double>(argument) ? std::get<double>(argument)
                             : std::holds_alternative<long long>(argument)
                                 ? double(std::get<long long>(argument))
                                 : double(std::get<unsigned long long>(argument));
        return QString::asprintf((spec + conversion).c_str(), value);
    }
    if (conversion == 'c') {
        return QString(QChar(char16_t(
            std::holds_alternative<long long>(argument) ? std::get<long long>(argument) : 0)));
    }
    // Unsigned values keep their bits as long long, so "%u" of 2^64-1 becomes -1 and prints back
    // as 18446744073709551615 through "%llu".
    const long long value = std::holds_alternative<long long>(argument)
                                ? std::get<long long>(argument)
                            : std::holds_alternative<unsigned long long>(argument)
                                ? (long long)std::get<unsigned long long>(argument)
                                : (long long)std::get<double>(argument);
    return QString::asprintf((spec + "ll" + conversion).c_str(), value);
}

} // namespace

QString SystemLog::formatLine(const char* format, std::initializer_list<Argument> arguments) {
    QString line;
    auto next = arguments.begin();
    const std::string_view text(format);
    // Each pass either copies a run of literal text or consumes one directive, leaving i on the
    // last character handled so that ++i moves past it.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            std::size_t end = text.find('%', i);
            end = end == std::string_view::npos ? text.size() : end;
            line += QString::fromUtf8(text.data() + i, qsizetype(end - i));
            i = end - 1;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && isLengthOrFlag(text[j])) {
            ++j;
        }
        // A '%' whose flags run to the end has no conversion and is copied literally, so "50%"
        // stays "50%".
        if (j >= text.size()) {
            line += QString::fromUtf8(text.data() + i, qsizetype(text.size() - i));
            break;
        }
        const char conversion = text[j];
        if (conversion == '%') {
            line += u'%';
        } else if (next == arguments.end()) {
            line += QStringLiteral("(null)");
        } else if (conversion == '@' || conversion == 's') {
            line += argumentText(*next++);
        } else {
            // The spec keeps the '%' and the flags, so "%08.3f" passes "%08.3" with conversion
            // 'f'.
            line += numericText(std::string(text.substr(i, j - i)), conversion, *next++);
        }
        i = j;
    }
    return line;
}

void SystemLog::writeLine(const QString& message) {
    // Without a QCoreApplication instance, the process name falls back to a fixed one.
    const QString process = QCoreApplication::instance() ? QCoreApplication::applicationName()
                                                         : QStringLiteral("calculator");
    const QString line =
        QStringLiteral("%1 %2[%3] %4\n")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                 process, QString::number(::getpid()), message);
    const QByteArray bytes = line.toUtf8();
    std::lock_guard lock(g_writeMutex);
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    // A named pipe in the log's place would block open() until something reads it, and
    // lines are written during the start.
    const int fd = RegularFile::open(logFilePath(), O_WRONLY | O_APPEND | O_CREAT);
    // A failed open leaves the line on standard error only; the file is opened and closed for each
    // line.
    if (fd < 0)
        return;
    (void)::write(fd, bytes.constData(), std::size_t(bytes.size()));
    ::close(fd);
}

QString SystemLog::logFilePath() {
    return Paths::libraryDirectory() + QStringLiteral("/system.log");
}
