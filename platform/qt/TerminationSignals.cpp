#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace ui {

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe's writing end, for the handler; -1 while none is installed.
std::atomic<int> g_writeEnd{-1};
std::array<struct sigaction, kSignals.size()> g_previous{};

// Only async-signal-safe calls: write() to a pipe that never blocks, with errno kept
// for the code the signal interrupted. A full pipe already holds a wake-up.
extern "C" void onTerminationSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    const int writeEnd = g_writeEnd.load();
    if (writeEnd >= 0)
        (void)::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> quit) : m_quit(std::move(quit)) {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep their usual meaning
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_readEnd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { received(); });
    g_writeEnd.store(m_writeEnd);
    struct sigaction action {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        // A signal ignored when the program started stays ignored: `nohup` ignores SIGHUP,
        // a shell ignores SIGINT for a job it starts in the background.
        if (::sigaction(kSignals[i], nullptr, &g_previous[i]) == 0 &&
            g_previous[i].sa_handler != SIG_IGN)
            ::sigaction(kSignals[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    if (m_writeEnd < 0)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_writeEnd.store(-1);
    m_notifier.reset();
    ::close(m_readEnd);
    ::close(m_writeEnd);
}

void TerminationSignals::received() {
    std::array<char, 64> bytes{};
    while (::read(m_readEnd, bytes.data(), bytes.size()) > 0) {
    }
    // A second signal while the first one's quitting runs asks for nothing new.
    if (m_quitting)
        return;
    m_quitting = true;
    m_quit();
}

} // namespace ui
