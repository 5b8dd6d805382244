// libFuzzer target: any bytes as a keyed archive, decoded the way the log and notes
// files are, through a class that reads every kind of value. Built with clang only;
// run by hand, e.g.
//   build-fuzz/tests/platform/foundation/keyed_archive_fuzz -max_total_time=60

#include "KeyedArchiveError.h"
#include "KeyedClassRegistry.h"
#include "KeyedPointListReader.h"
#include "KeyedUnarchiver.h"

#include <QPointF>

#include <any>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace {

std::any decodeEntry(KeyedUnarchiver& coder) {
    (void)coder.decodeFloatForKey(QStringLiteral("Version"));
    (void)coder.decodeInt32ForKey(QStringLiteral("EntryType"));
    (void)coder.decodeInt64ForKey(QStringLiteral("Big"));
    (void)coder.decodeBoolForKey(QStringLiteral("Flag"));
    (void)coder.decodeStringForKey(QStringLiteral("Expression"));
    (void)coder.decodeObjectForKey(QStringLiteral("Child"));
    return coder.decodeArrayOfObjects();
}

// The plain-form point reader reads nothing past the bytes, and a list it reads the general
// reader reads alike, to the bit: any other outcome stops the run.
void checkPointList(const QByteArray& bytes) {
    const auto points = KeyedPointListReader::read(bytes);
    if (!points)
        return;
    KeyedUnarchiver coder(bytes);
    const KeyedUnarchiver::ObjectList objects = coder.decodeArrayOfObjects();
    if (objects.size() != points->size())
        __builtin_trap();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto point = std::any_cast<QPointF>(objects[i]);
        if (std::bit_cast<std::uint64_t>(point.x()) !=
                std::bit_cast<std::uint64_t>((*points)[i].x()) ||
            std::bit_cast<std::uint64_t>(point.y()) !=
                std::bit_cast<std::uint64_t>((*points)[i].y()))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KeyedClassRegistry::registerDecoderForClassName(QStringLiteral("LogEntry"), &decodeEntry);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkPointList(bytes);
    try {
        KeyedUnarchiver coder(bytes);
        (void)coder.decodeArrayOfObjects();
        (void)coder.decodeObjectForKey(QStringLiteral("root"));
        coder.finishDecoding();
    } catch (const KeyedArchiveError&) {
        // Refusing damaged input is the expected outcome.
    }
    return 0;
}
