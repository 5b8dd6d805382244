#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace ui {

// Answers kept by key, at most `capacity` of them: a full cache starts again empty, so a
// steady set of keys stays and a stream of new ones costs one clear per `capacity`.
// Safe to use from several threads; answers are worked out outside the lock.
template <class Key, class Value, class Hash> class BoundedCache {
public:
    explicit BoundedCache(std::size_t capacity) : m_capacity(capacity) {}

    // The kept answer for `key`, else `compute()` kept and returned.
    template <class Compute> Value get(const Key& key, Compute compute) {
        if (std::optional<Value> kept = find(key))
            return *kept;
        Value value = compute();
        std::lock_guard lock(m_mutex);
        if (m_values.size() >= m_capacity)
            m_values.clear();
        m_values.emplace(key, value);
        return value;
    }

    void clear() {
        std::lock_guard lock(m_mutex);
        m_values.clear();
    }

    [[nodiscard]] std::size_t size() const {
        std::lock_guard lock(m_mutex);
        return m_values.size();
    }

private:
    std::optional<Value> find(const Key& key) const {
        std::lock_guard lock(m_mutex);
        const auto it = m_values.find(key);
        return it == m_values.end() ? std::nullopt : std::optional<Value>(it->second);
    }

    mutable std::mutex m_mutex;
    std::unordered_map<Key, Value, Hash> m_values;
    std::size_t m_capacity;
};

} // namespace ui
