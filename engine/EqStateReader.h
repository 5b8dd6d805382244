#pragma once

#include <cereal/archives/binary.hpp>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

// Reads what EqStateWriter writes, from bytes held in memory. A read past the end throws
// cereal::Exception. The count in front of a string or byte vector is checked against
// the bytes left before anything is allocated, so a damaged count fails like a short
// read instead of asking for an impossible amount of memory.
class EqStateReader {
public:
    EqStateReader(const void* data, std::size_t length);

    EqStateReader(const EqStateReader&) = delete;
    EqStateReader& operator=(const EqStateReader&) = delete;

    template <typename T> T ReadValue() {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
        T value{};
        archive(value);
        return value;
    }
    // Any byte other than 0 reads as true.
    bool ReadBool();
    std::uint64_t ReadCount();
    std::string ReadString();
    std::vector<char> ReadBytes();

private:
    [[nodiscard]] std::size_t Remaining();
    std::size_t ReadLength();

    std::istringstream stream;
    cereal::BinaryInputArchive archive;
    std::size_t size;
};
