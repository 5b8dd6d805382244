#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// Index helpers for the parser's vectors. An index out of range means
// "the end", so -1 addresses the last element.

// Removes and returns the element at `index`, or the last one when `index` is out of
// range. The vector must not be empty.
template <typename T> T TakeAt(std::vector<T>& items, long index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        index = static_cast<long>(items.size()) - 1;
    }
    T item = std::move(items[static_cast<std::size_t>(index)]);
    items.erase(items.begin() + index);
    return item;
}

// Inserts at `index` when 0 <= index <= size, else at the end.
template <typename T> void InsertAt(std::vector<T>& items, T item, long index) {
    if (index < 0 || static_cast<std::size_t>(index) > items.size()) {
        index = static_cast<long>(items.size());
    }
    items.insert(items.begin() + index, std::move(item));
}
