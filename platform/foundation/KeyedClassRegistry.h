#pragma once

#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <optional>

class KeyedUnarchiver;

// Maps archived class names to the functions that decode them. A decoder reads
// the object's keys from the unarchiver and returns the decoded value. The
// platform's NSArray, NSMutableArray and NSValue (points) are built in.
class KeyedClassRegistry {
public:
    using Decoder = std::function<std::any(KeyedUnarchiver&)>;

    KeyedClassRegistry() = delete;

    static void registerDecoderForClassName(const QString& className, Decoder decoder);
    // The decoder of the most derived class in `chain` that has one.
    [[nodiscard]] static std::optional<Decoder> decoderForClassChain(const QStringList& chain);
};
