#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

// Runs a desktop helper (xdg-email, xdg-open) on a thread of its own and tells, on the
// main thread, whether it did its work: it exited with status 0. Starting it is not
// success: such helpers exit with an error when no program handles the request.
class HelperProgram {
public:
    // What a helper still running at the time bound means.
    enum class Overrun {
        Fails,    // it hangs: it is killed and the run failed
        Succeeds, // it runs what it opened in the foreground: it is left to finish
    };
    using Done = std::function<void(bool succeeded)>;

    HelperProgram() = delete;

    static void run(const QString& program, const QStringList& arguments,
                    std::chrono::milliseconds bound, Overrun overrun, Done done);
    // Runs it on the calling thread and returns its standard output; none when it did
    // not exit with status 0 within the bound.
    [[nodiscard]] static std::optional<QByteArray>
    output(const QString& program, const QStringList& arguments, std::chrono::milliseconds bound);
};
