#pragma once

#include <chrono>
#include <functional>

// Turns Qt's event loop (network sockets) and the main run loop (work posted to
// the main queue) in tests, until a condition holds.
class EventPump {
public:
    EventPump() = delete;

    // Creates the QCoreApplication that Qt's networking needs, once per process.
    static void ensureApplication();

    // Waits on real events until `done()` holds or `limit` of real time passes (a
    // guard against a hung test, not a delay). Returns whether `done()` held.
    [[nodiscard]] static bool runUntil(const std::function<bool()>& done,
                                       std::chrono::milliseconds limit = std::chrono::seconds(20));
};
