#pragma once

#include "Image.h"

#include <QString>

#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>

namespace ui {

// Images decoded ahead on worker threads, so the decoding of the several pictures a
// screen needs at once overlaps, and overlaps the main thread's own work. Each decode is
// taken once, by the first caller that asks for its key, which waits for it if it is
// still running. A decode of a file carries the file's size and time of change from when
// it began: a file changed since is not taken, and the caller decodes it again.
// The decodes wait in a queue of their own; the caller starts at most one worker, and
// the workers start the others, up to all but two processors, so the threads are not made on
// the caller's thread (the main thread at launch). Safe from any thread.
class ImagePreloads {
public:
    using Decode = std::function<std::optional<Image>()>;

    // Starts the decode unless one for the key is waiting to be taken. With a file, that
    // file's stamp is recorded now.
    void start(const QString& key, Decode decode, const QString& file = QString());
    // The decode started for the key, waited for; none when none was started or its file
    // has changed since (the result then says nothing about whether the file decodes).
    [[nodiscard]] std::optional<std::optional<Image>> take(const QString& key);
    // Forgets every decode; ones still running or queued finish unseen.
    void clear();

private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type changed;
        bool operator==(const Stamp&) const = default;
    };
    struct Pending {
        std::shared_future<std::optional<Image>> result;
        QString file;
        std::optional<Stamp> stamp;
    };
    [[nodiscard]] static std::optional<Stamp> stampOf(const QString& file);
    // How many decodes run at once.
    [[nodiscard]] static int maxWorkers();
    // Starts one more worker; called with the mutex held.
    void addWorker();
    // Runs queued decodes until none is left.
    void work();

    std::mutex m_mutex;
    std::map<QString, Pending> m_pending;
    std::deque<std::function<void()>> m_queue;
    int m_workers = 0;
};

} // namespace ui
