// libFuzzer target: any bytes as the preferences file, read as the app reads it at
// start. Built with clang only; run by hand, e.g.
//   build-fuzz/tests/platform/foundation/preferences_fuzz -max_total_time=60

#include "Paths.h"
#include "PropertyList.h"
#include "UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir& home() {
    static QTemporaryDir dir;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv(Paths::kHomeOverrideVariable, home().path().toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UserDefaults::resetStandardUserDefaults();
    const QString path = UserDefaults::standardUserDefaults().filePath();
    UserDefaults::resetStandardUserDefaults();
    // Files kept aside from earlier inputs would only fill the disk.
    for (const QString& name : QDir(Paths::preferencesDirectory()).entryList(QDir::Files)) {
        QFile::remove(Paths::preferencesDirectory() + u'/' + name);
    }
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    UserDefaults& store = UserDefaults::standardUserDefaults();
    const QVariantMap values = store.dictionaryRepresentation();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        (void)store.stringForKey(it.key());
        (void)store.integerForKey(it.key());
        (void)store.doubleForKey(it.key());
        (void)store.boolForKey(it.key());
    }
    // What was read must be writable again (encoded only: a file write per input
    // would make the run crawl).
    if (!PropertyList::toBinary(QVariant(values))) {
        __builtin_trap();
    }
    return 0;
}
