#include "HelperProgram.h"

#include "DetachedThread.h"
#include "MainQueue.h"

#include <QProcess>

namespace {

bool exitedWell(const QProcess& process) {
    return process.state() == QProcess::NotRunning &&
           process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

int milliseconds(std::chrono::milliseconds bound) {
    return int(bound.count());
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
        if (started && !ended)
            process.waitForFinished(-1);
    }, DetachedThread::AtExit::LeftRunning);
}

std::optional<QByteArray> HelperProgram::output(const QString& program,
                                                const QStringList& arguments,
                                                std::chrono::milliseconds bound) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(milliseconds(bound))) {
        process.kill();
        process.waitForFinished(-1);
        return std::nullopt;
    }
    if (!exitedWell(process))
        return std::nullopt;
    return process.readAllStandardOutput();
}
