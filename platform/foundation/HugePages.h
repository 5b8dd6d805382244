#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

// Asks the kernel to back a large buffer that is not yet written with huge pages. A large
// archive otherwise takes one page fault per 4 KiB it first writes, and where faults are
// dear (in a virtual machine) those faults took most of the time of saving a big drawing.
// Only advice: where transparent huge pages are off, nothing changes.
class HugePages {
public:
    HugePages() = delete;

    // Below this a buffer is left as it is.
    static constexpr std::size_t kMinimumBytes = std::size_t(4) << 20;

    static void advise(const void* data, std::size_t bytes) {
        if (bytes < kMinimumBytes)
            return;
        constexpr std::uintptr_t page = 4096;
        const auto address = reinterpret_cast<std::uintptr_t>(data);
        const std::uintptr_t begin = (address + page - 1) & ~(page - 1);
        const std::uintptr_t end = (address + bytes) & ~(page - 1);
        if (end > begin)
            (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }

    // For a vector just reserved: its whole capacity.
    template <typename Vector> static void adviseCapacity(const Vector& vector) {
        advise(vector.data(), vector.capacity() * sizeof(typename Vector::value_type));
    }
};
