#include "ImagePreloads.h"

#include <QFile>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <memory>
#include <system_error>

namespace ui {

void ImagePreloads::start(const QString& key, Decode decode, const QString& file) {
    std::lock_guard lock(m_mutex);
    if (m_pending.count(key))
        return;
    auto promise = std::make_shared<std::promise<std::optional<Image>>>();
    Pending pending{promise->get_future().share(), file, std::nullopt};
    if (!file.isEmpty())
        pending.stamp = stampOf(file);
    m_pending.emplace(key, std::move(pending));
    m_queue.emplace_back([promise, decode = std::move(decode)] {
        try {
            promise->set_value(decode());
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    if (m_workers == 0)
        addWorker();
}

int ImagePreloads::maxWorkers() {
    // Two processors stay for the main thread building the screen and for the display server
    // drawing it: decoding on all of them made the first frame later. Fewer still left the
    // big pictures decoding during the start-up slide, whose frames then ran late.
    static const int workers = std::max(2, QThread::idealThreadCount() - 2);
    return workers;
}

void ImagePreloads::addWorker() {
    ++m_workers;
    QThreadPool::globalInstance()->start([this] { work(); });
}

void ImagePreloads::work() {
    for (;;) {
        std::function<void()> decode;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty()) {
                --m_workers;
                return;
            }
            decode = std::move(m_queue.front());
            m_queue.pop_front();
            // More decodes than workers: one more worker, made on this thread.
            if (!m_queue.empty() && m_workers < maxWorkers())
                addWorker();
        }
        decode();
    }
}

std::optional<std::optional<Image>> ImagePreloads::take(const QString& key) {
    Pending pending;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_pending.find(key);
        if (it == m_pending.end())
            return std::nullopt;
        pending = std::move(it->second);
        m_pending.erase(it);
    }
    std::optional<Image> image = pending.result.get();
    if (!pending.file.isEmpty() && (!pending.stamp || stampOf(pending.file) != pending.stamp))
        return std::nullopt;
    return image;
}

void ImagePreloads::clear() {
    // Queued decodes still run: a caller may be waiting for one it took before.
    std::lock_guard lock(m_mutex);
    m_pending.clear();
}

std::optional<ImagePreloads::Stamp> ImagePreloads::stampOf(const QString& file) {
    const std::filesystem::path path(QFile::encodeName(file).toStdString());
    std::error_code error;
    Stamp stamp;
    stamp.size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    stamp.changed = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return stamp;
}

} // namespace ui
