/*
 * Runs helper programs through QProcess in two ways. run starts one on a LeftRunning detached
 * thread and passes success to `done` on the main queue; a program still running after the bound
 * counts as succeeded, and the thread goes on waiting for it. output runs on the calling thread,
 * polls for the exit in 20 ms steps and returns standard output only after a normal exit with code
 * 0.
 */
#include "HelperProgram.h"

#include "DetachedThread.h"
#include "MainQueue.h"
#include "RunLoop.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>

namespace {

bool exitedWell(const QProcess& process) {
    return process.state() == QProcess::NotRunning &&
           process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

int milliseconds(std::chrono::milliseconds bound) {
    return int(bound.count());
}

// Waits for the program to exit within the bound, in short steps so that the end of the
// program's main loop ends the wait at once: the end waits for the thread asking.
bool finishedWithin(QProcess& process, std::chrono::milliseconds bound) {
    constexpr qint64 step = 20;
    const QDeadlineTimer deadline(bound);
    // Each wait lasts at most one step or what is left of the bound; waitForFinished returns false
    // at once for a process that is not running, hence the state check.
    while (!process.waitForFinished(int(std::min(step, deadline.remainingTime())))) {
        if (process.state() == QProcess::NotRunning || deadline.hasExpired() ||
            RunLoop::main().hasEnded())
            return false;
    }
    return true;
}

} // namespace

void HelperProgram::run(const QString& program, const QStringList& arguments,
                        std::chrono::milliseconds bound, Done done) {
    DetachedThread::detachNewThread([=] {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, arguments);
        const bool started = process.waitForStarted(milliseconds(bound));
        const bool ended = started && process.waitForFinished(milliseconds(bound));
        const bool succeeded = ended ? exitedWell(process) : started;
        MainQueue::async([done, succeeded] { done(succeeded); });
        // The QProcess lives on this thread's stack, so the thread stays until the program exits.
        if (started && !ended)
            process.waitForFinished(-1);
    }, DetachedThread::AtExit::LeftRunning);
}

std::optional<QByteArray> HelperProgram::output(const QString& program,
                                                const QStringList& arguments,
                                                std::chrono::milliseconds bound, bool* timedOut) {
    QProcess process;
    process.start(program, arguments);
    const bool finished = finishedWithin(process, bound);
    // Only a process still running counts as timed out, so a failed start or a bad exit is not
    // reported as one.
    if (timedOut)
        *timedOut = !finished && process.state() != QProcess::NotRunning;
    if (!finished) {
        // The killed process is waited for, so it has ended before the QProcess is destroyed.
        process.kill();
        process.waitForFinished(-1);
        return std::nullopt;
    }
    if (!exitedWell(process))
        return std::nullopt;
    return process.readAllStandardOutput();
}
