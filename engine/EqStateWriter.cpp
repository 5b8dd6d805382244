/*
 * Builds the saved bytes in a string stream through a cereal binary archive; each Write call
 * appends in turn, and Bytes copies out everything written so far.
 */
#include "EqStateWriter.h"

#include <bit>

// cereal's binary archive writes in the machine's byte order; the stored form is
// little-endian.
static_assert(std::endian::native == std::endian::little);

EqStateWriter::EqStateWriter() : archive(stream) {}

void EqStateWriter::WriteBool(bool value) {
    // A bool is always written as one byte, 1 or 0, and ReadBool reads any nonzero byte as true.
    WriteValue<std::uint8_t>(value ? 1 : 0);
}

void EqStateWriter::WriteCount(std::uint64_t count) {
    WriteValue(count);
}

void EqStateWriter::WriteString(const std::string& text) {
    WriteCount(text.size());
    archive(cereal::binary_data(text.data(), text.size()));
}

void EqStateWriter::WriteBytes(const std::vector<char>& bytes) {
    WriteCount(bytes.size());
    archive(cereal::binary_data(bytes.data(), bytes.size()));
}

std::vector<char> EqStateWriter::Bytes() const {
    const std::string written = stream.str();
    return {written.begin(), written.end()};
}
