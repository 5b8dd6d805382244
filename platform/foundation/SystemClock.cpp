/*
 * Gives the seconds elapsed since construction as a double, read from the steady clock.
 */
#include "SystemClock.h"

SystemClock::SystemClock() : m_origin(std::chrono::steady_clock::now()) {}

double SystemClock::now() const {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_origin;
    return elapsed.count();
}
