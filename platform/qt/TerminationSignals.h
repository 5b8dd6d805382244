#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace ui {

// SIGTERM (a session's logout or shutdown, kill), SIGINT (Ctrl+C in a terminal) and
// SIGHUP (the terminal closing) end the program the way closing its window does: `quit`
// runs on the main thread, on a turn of Qt's event loop, so everything is saved before
// the program ends. The handler itself only writes a byte to a pipe, the one thing a
// signal handler can safely do here; the pipe's reading end wakes the event loop. There
// is at most one at a time; the signals' earlier handlers come back when it goes. A signal
// the program was started with ignored is left ignored.
class TerminationSignals : public QObject {
public:
    explicit TerminationSignals(std::function<void()> quit);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void received();

    std::function<void()> m_quit;
    int m_readEnd = -1;
    int m_writeEnd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_quitting = false;
};

} // namespace ui
