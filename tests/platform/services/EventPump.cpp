/*
 * Pumps Qt events and the main run loop's pending work until a condition holds or a time limit
 * passes, creating a QCoreApplication when none exists.
 */
#include "EventPump.h"

#include "RunLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void EventPump::ensureApplication() {
    // Static because QCoreApplication keeps argc and argv, which must outlive it; function statics
    // are initialised once, so at most one application is made.
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    static_cast<void>(application);
}

bool EventPump::runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    ensureApplication();
    bool expired = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&expired] { expired = true; });
    deadline.start(limit);
    RunLoop::main().runPending();
    while (!done() && !expired) {
        // Blocks until an event arrives; the deadline's timeout is itself an event, so the wait
        // ends by the time limit.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        RunLoop::main().runPending();
    }
    return done();
}
