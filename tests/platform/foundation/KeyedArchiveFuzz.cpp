// libFuzzer target: any bytes as a keyed archive, decoded the way the log and notes
// files are, through a class that reads every kind of value. Built with clang only;
// run by hand, e.g.
//   build-fuzz/tests/platform/foundation/keyed_archive_fuzz -max_total_time=60

#include "KeyedArchiveError.h"
#include "KeyedClassRegistry.h"
#include "KeyedUnarchiver.h"

#include <any>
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KeyedClassRegistry::registerDecoderForClassName(QStringLiteral("LogEntry"), &decodeEntry);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        KeyedUnarchiver coder(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        (void)coder.decodeArrayOfObjects();
        (void)coder.decodeObjectForKey(QStringLiteral("root"));
        coder.finishDecoding();
    } catch (const KeyedArchiveError&) {
        // Refusing damaged input is the expected outcome.
    }
    return 0;
}
