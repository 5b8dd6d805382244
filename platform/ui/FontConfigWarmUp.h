#pragma once

#include <thread>

namespace ui {

// Reads the system's font configuration on a thread of its own. Qt reads it on the first
// text it measures, which would be on the main thread while the interface is being built;
// made before the QGuiApplication, this overlaps the reading with the application's own
// start. Whoever reads it first does the work: fontconfig keeps one configuration.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    // Waits for the reading, which has long ended by then.
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace ui
