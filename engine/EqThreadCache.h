#pragma once

#include <cstddef>
#include <vector>

// A per-thread list of at most `Limit` kept items of type T (owning handles such as
// std::unique_ptr), for objects that are made and dropped by the thousand. Items() is
// null once the thread's list has been destroyed at exit, so that objects destroyed
// after it simply free their memory.
template <typename T, std::size_t Limit> class EqThreadCache {
public:
    // Takes an item, or a null handle when none is kept.
    static T Take() {
        std::vector<T>* items = Items();
        if (items == nullptr || items->empty()) {
            return T();
        }
        T item = std::move(items->back());
        items->pop_back();
        return item;
    }

    // Keeps the item when there is room; otherwise the handle frees it.
    static void Keep(T item) {
        std::vector<T>* items = Items();
        if (items != nullptr && items->size() < Limit) {
            items->push_back(std::move(item));
        }
    }

private:
    struct List {
        std::vector<T> items;
        List() = default;
        List(const List&) = delete;
        List& operator=(const List&) = delete;
        ~List() { Gone() = true; }
    };

    // Trivially destructible, so it can still be read after the list is gone.
    static bool& Gone() {
        thread_local bool gone = false;
        return gone;
    }

    static std::vector<T>* Items() {
        thread_local List list;
        return Gone() ? nullptr : &list.items;
    }
};
