#pragma once

#include <thread>

namespace ui {

// Reads the system's font configuration on a thread of its own. Qt reads it on the first
// text it measures, on the main thread while the interface is being built; made before
// the QGuiApplication, the reading overlaps Qt's own start instead. Fontconfig keeps one
// configuration, made by whoever asks first.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Waits for the reading (long ended by the time the interface is built), so that the
    // first text does not start a second one alongside.
    void wait();

private:
    std::thread m_thread;
};

} // namespace ui
