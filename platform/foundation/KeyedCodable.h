#pragma once

#include <QStringList>

class KeyedArchiver;

// An object that writes itself into a keyed archive. Reading goes through a
// decoder registered for its class name (KeyedClassRegistry).
class KeyedCodable {
public:
    virtual ~KeyedCodable() = default;

    // The class and its superclasses, most derived first: {"LogEntry", "NSObject"}.
    [[nodiscard]] virtual QStringList classChain() const = 0;
    virtual void encodeWithCoder(KeyedArchiver& coder) const = 0;
};
