/*
 * Keeps one process-wide map from class name to decoder, filled with the built-in classes on first
 * use. Every read and write of the map holds one mutex.
 */
#include "KeyedClassRegistry.h"

#include "KeyedArray.h"
#include "KeyedPoint.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_registryMutex;

std::map<QString, KeyedClassRegistry::Decoder>& decoders() {
    static std::map<QString, KeyedClassRegistry::Decoder> registered{
        {QStringLiteral("NSArray"), &KeyedArray::decode},
        {QStringLiteral("NSMutableArray"), &KeyedArray::decode},
        {QStringLiteral("NSValue"), &KeyedPoint::decode},
    };
    return registered;
}

} // namespace

void KeyedClassRegistry::registerDecoderForClassName(const QString& className, Decoder decoder) {
    std::lock_guard lock(g_registryMutex);
    // A name already present, built-in ones included, gets the new decoder.
    decoders()[className] = std::move(decoder);
}

std::optional<KeyedClassRegistry::Decoder>
KeyedClassRegistry::decoderForClassChain(const QStringList& chain) {
    std::lock_guard lock(g_registryMutex);
    // Names are tried in chain order, so the most derived class with a decoder wins. The caller
    // runs the returned copy outside the lock.
    for (const QString& name : chain) {
        const auto found = decoders().find(name);
        if (found != decoders().end()) {
            return found->second;
        }
    }
    return std::nullopt;
}
