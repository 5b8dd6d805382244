#pragma once

#include <cereal/archives/binary.hpp>

#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

// Writes the building blocks of the saved engine state one after the other, with no
// header: fixed-size little-endian values, bools as one byte, and strings and byte
// vectors as a 64-bit count followed by the bytes.
class EqStateWriter {
public:
    EqStateWriter();

    EqStateWriter(const EqStateWriter&) = delete;
    EqStateWriter& operator=(const EqStateWriter&) = delete;

    template <typename T> void WriteValue(T value) {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
        archive(value);
    }
    void WriteBool(bool value);
    void WriteCount(std::uint64_t count);
    void WriteString(const std::string& text);
    void WriteBytes(const std::vector<char>& bytes);

    // Everything written so far.
    [[nodiscard]] std::vector<char> Bytes() const;

private:
    std::ostringstream stream;
    cereal::BinaryOutputArchive archive;
};
