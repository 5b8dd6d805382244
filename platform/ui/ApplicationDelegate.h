#pragma once

#include "Orientation.h"

#include <QString>

namespace ui {

class Application;
class Window;

// The program's answers to the application's life-cycle events.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool applicationDidFinishLaunching(Application&) { return true; }
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationWillTerminate(Application&) {}
    // A URL of one of the program's own schemes, as text exactly as given; true when handled.
    virtual bool applicationOpenURL(Application&, const QString& /*url*/) { return false; }
    [[nodiscard]] virtual InterfaceOrientationMask
    applicationSupportedInterfaceOrientationsForWindow(Application&, Window*) {
        return orientationMaskAll;
    }
};

} // namespace ui
