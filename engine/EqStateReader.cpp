/*
 * Reads back what the writer produced: counts, flags, strings and byte vectors, taken from an
 * in-memory copy of the bytes through a cereal binary archive over a string stream. ReadString and
 * ReadBytes get their length through ReadLength, which checks it against the bytes left in the
 * stream before anything is allocated.
 */
#include "EqStateReader.h"

#include <bit>

static_assert(std::endian::native == std::endian::little);

namespace {

std::string Copy(const void* data, std::size_t length) {
    // Null data or a zero length gives an empty stream, so the first read fails as a short read
    // would.
    if (data == nullptr || length == 0) {
        return {};
    }
    return {static_cast<const char*>(data), length};
}

} // namespace

EqStateReader::EqStateReader(const void* data, std::size_t length)
    : stream(Copy(data, length)), archive(stream), size(data != nullptr ? length : 0) {}

bool EqStateReader::ReadBool() {
    // Read as a byte: a stored byte other than 0 or 1 must not become an invalid bool.
    return ReadValue<std::uint8_t>() != 0;
}

std::uint64_t EqStateReader::ReadCount() {
    return ReadValue<std::uint64_t>();
}

std::string EqStateReader::ReadString() {
    std::string text(ReadLength(), '\0');
    archive(cereal::binary_data(text.data(), text.size()));
    return text;
}

std::vector<char> EqStateReader::ReadBytes() {
    std::vector<char> bytes(ReadLength());
    archive(cereal::binary_data(bytes.data(), bytes.size()));
    return bytes;
}

std::size_t EqStateReader::Remaining() {
    const std::streamoff position = stream.tellg();
    // tellg returns -1 once the stream has failed; that case counts as nothing left to read.
    if (position < 0 || static_cast<std::size_t>(position) > size) {
        return 0;
    }
    return size - static_cast<std::size_t>(position);
}

// For example, a stored count of 10 with 4 bytes left throws before a 10-byte buffer is made.
std::size_t EqStateReader::ReadLength() {
    const std::uint64_t count = ReadCount();
    const std::size_t remaining = Remaining();
    if (count > remaining) {
        // The same failure the archive reports for a short read.
        throw cereal::Exception("Failed to read " + std::to_string(count) +
                                " bytes from input stream! Read " + std::to_string(remaining));
    }
    return static_cast<std::size_t>(count);
}
