#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

// Runs a desktop helper (xdg-email, xdg-open) on a thread of its own and tells, on the
// main thread, whether it did its work: it exited with status 0, or it was still running
// at the time bound. Starting it is not success: such helpers exit with an error when no
// program handles the request. One still running runs what it opened in the foreground
// (a browser, a mail composer the user has not closed yet): it did its work, and it is
// left to finish.
class HelperProgram {
public:
    using Done = std::function<void(bool succeeded)>;

    HelperProgram() = delete;

    static void run(const QString& program, const QStringList& arguments,
                    std::chrono::milliseconds bound, Done done);
    // Runs it on the calling thread and returns its standard output; none when it did
    // not exit with status 0 within the bound (`timedOut`, when given, tells whether it
    // was still running then).
    [[nodiscard]] static std::optional<QByteArray> output(const QString& program,
                                                          const QStringList& arguments,
                                                          std::chrono::milliseconds bound,
                                                          bool* timedOut = nullptr);
};
