/*
 * A test clock whose time only changes through setNow; advancing is done by the main run loop.
 */
#include "ManualClock.h"

#include "RunLoop.h"

ManualClock::ManualClock() {
    RunLoop::main().installClock(this);
}

ManualClock::~ManualClock() {
    RunLoop::main().installClock(nullptr);
}

double ManualClock::now() const {
    return m_now.load();
}

void ManualClock::advance(double seconds) {
    RunLoop::main().advanceManualClock(*this, seconds);
}

void ManualClock::setNow(double seconds) {
    m_now.store(seconds);
}
