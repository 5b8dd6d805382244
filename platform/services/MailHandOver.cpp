/*
 * Picks the hand-over in use: the one given to setCurrent, otherwise a desktop one created on
 * first use and kept for the rest of the program.
 */
#include "MailHandOver.h"

#include "DesktopMailHandOver.h"

namespace {
MailHandOver* g_current = nullptr;
}

MailHandOver& MailHandOver::current() {
    static DesktopMailHandOver desktop;
    return g_current ? *g_current : desktop;
}

void MailHandOver::setCurrent(MailHandOver* handOver) {
    g_current = handOver;
}
