/*
 * Registrations sit in a vector in the order added, each with a unique id; posting collects the
 * matching ids first, then finds each again before calling it.
 */
#include "NotificationCenter.h"

#include <algorithm>

NotificationCenter& NotificationCenter::defaultCenter() {
    // Built on first use and shared for the life of the process.
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserverForName(const void* observer, const QString& name,
                                            Handler handler) {
    // Duplicates are kept: the same observer and name added twice is called twice per post.
    m_registrations.push_back({m_nextId++, observer, name, std::move(handler)});
}

void NotificationCenter::removeObserver(const void* observer) {
    std::erase_if(m_registrations,
                  [observer](const Registration& r) { return r.observer == observer; });
}

void NotificationCenter::removeObserverForName(const void* observer, const QString& name) {
    std::erase_if(m_registrations,
                  [&](const Registration& r) { return r.observer == observer && r.name == name; });
}

void NotificationCenter::postNotificationName(const QString& name, const void* object,
                                              const QVariantMap& userInfo) {
    const Notification notification{name, object, userInfo};
    // Ids are collected before any handler runs, so a registration added during delivery is not
    // called for this post.
    std::vector<std::uint64_t> receivers;
    for (const Registration& r : m_registrations) {
        if (r.name == name) {
            receivers.push_back(r.id);
        }
    }
    for (const std::uint64_t id : receivers) {
        const auto found = std::find_if(m_registrations.begin(), m_registrations.end(),
                                        [id](const Registration& r) { return r.id == id; });
        // A registration removed by an earlier handler is no longer found and is skipped.
        if (found != m_registrations.end()) {
            // A copy: the handler may remove its own registration while it runs.
            const Handler handler = found->handler;
            handler(notification);
        }
    }
}
