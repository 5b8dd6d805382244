#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

// Gets a large buffer that is about to be written ready in one go: its pages are faulted in
// by one call instead of one fault per 4 KiB as it is first written, and the largest ask for
// huge pages. Where page faults are dear (in a virtual machine) those faults took most of the
// time of saving a big drawing. Advice only: a kernel without these leaves the buffer as is.
class BufferPages {
public:
    BufferPages() = delete;

    // Below these a buffer is left as it is, or gets no huge pages.
    static constexpr std::size_t kMinimumBytes = std::size_t(64) << 10;
    static constexpr std::size_t kMinimumHugeBytes = std::size_t(4) << 20;

    static void prepare(const void* data, std::size_t bytes) {
        if (bytes < kMinimumBytes)
            return;
        constexpr std::uintptr_t page = 4096;
        const auto address = reinterpret_cast<std::uintptr_t>(data);
        const std::uintptr_t begin = (address + page - 1) & ~(page - 1);
        const std::uintptr_t end = (address + bytes) & ~(page - 1);
        if (end <= begin)
            return;
        void* const start = reinterpret_cast<void*>(begin);
        if (bytes >= kMinimumHugeBytes)
            (void)madvise(start, end - begin, MADV_HUGEPAGE);
        // Faults the pages in as writing would, leaving what they hold as it is.
        (void)madvise(start, end - begin, MADV_POPULATE_WRITE);
    }

    // For a vector just reserved: its whole capacity.
    template <typename Vector> static void prepareCapacity(const Vector& vector) {
        prepare(vector.data(), vector.capacity() * sizeof(typename Vector::value_type));
    }
};
