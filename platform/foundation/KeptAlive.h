#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

// Objects that nobody else holds while they work (an overlay on screen, a mail being
// presented) are kept here from their start until they end themselves.
template <class T> class KeptAlive {
public:
    T* adopt(std::unique_ptr<T> object) {
        m_objects.push_back(std::move(object));
        return m_objects.back().get();
    }
    // Destroys the object after taking it out of the list; the caller must not use it
    // afterwards. An object not (or no longer) kept here is left alone.
    void release(const T* object) {
        const auto found =
            std::find_if(m_objects.begin(), m_objects.end(),
                         [object](const auto& kept) { return kept.get() == object; });
        if (found == m_objects.end())
            return;
        std::unique_ptr<T> ended = std::move(*found);
        m_objects.erase(found);
    }
    [[nodiscard]] std::size_t size() const { return m_objects.size(); }
    // Every object kept now, in the order adopted.
    [[nodiscard]] std::vector<T*> objects() const {
        std::vector<T*> kept;
        for (const auto& object : m_objects)
            kept.push_back(object.get());
        return kept;
    }
    void clear() { m_objects.clear(); }

private:
    std::vector<std::unique_ptr<T>> m_objects;
};
