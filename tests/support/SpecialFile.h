#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <ostream>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// What can stand where a data file is expected and is no regular file.
enum class SpecialFile { Fifo, CharacterDevice, Socket, Folder };

inline const char* specialFileName(SpecialFile kind) {
    switch (kind) {
    case SpecialFile::Fifo:
        return "Fifo";
    case SpecialFile::CharacterDevice:
        return "CharacterDevice";
    case SpecialFile::Socket:
        return "Socket";
    case SpecialFile::Folder:
        return "Folder";
    }
    return "";
}

inline void PrintTo(SpecialFile kind, std::ostream* out) {
    *out << specialFileName(kind);
}

// Makes one at `path`, where nothing is. The device is a link to /dev/zero, which reads
// without end; the socket stays a socket file after its own end is closed.
[[nodiscard]] inline bool makeSpecialFile(SpecialFile kind, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case SpecialFile::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case SpecialFile::CharacterDevice:
        return ::symlink("/dev/zero", name.constData()) == 0;
    case SpecialFile::Folder:
        return ::mkdir(name.constData(), 0700) == 0;
    case SpecialFile::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (std::size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool bound =
            fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    }
    return false;
}

// Code that opens a named pipe waits for the other end for ever. If the code under test
// still runs once `bound` has passed, this says so (`waited()`) and opens the pipe's other
// ends, as often as something may wait, so that the test fails instead of hanging.
class BlockedPipeRelease {
public:
    BlockedPipeRelease(const QString& path, std::chrono::milliseconds bound)
        : m_path(QFile::encodeName(path)), m_thread([this, bound] { run(bound); }) {}
    ~BlockedPipeRelease() {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    BlockedPipeRelease(const BlockedPipeRelease&) = delete;
    BlockedPipeRelease& operator=(const BlockedPipeRelease&) = delete;

    [[nodiscard]] bool waited() const { return m_waited; }

private:
    void run(std::chrono::milliseconds wait) {
        std::unique_lock lock(m_mutex);
        int readEnd = -1;
        while (!m_changed.wait_for(lock, wait, [this] { return m_done; })) {
            m_waited = true;
            // A reading end held open lets a writer open and write (into the pipe's buffer);
            // a writing end opened and closed lets a reader open and read to its end.
            if (readEnd < 0)
                readEnd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            const int writeEnd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writeEnd >= 0)
                ::close(writeEnd);
            wait = std::chrono::milliseconds(50);
        }
        if (readEnd >= 0)
            ::close(readEnd);
    }

    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    std::atomic<bool> m_waited{false};
    std::thread m_thread;
};
