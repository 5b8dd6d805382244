#include "Application.h"
#include "Bundle.h"
#include "CalculatorAppDelegate.h"
#include "Device.h"
#include "DeviceImageCache.h"
#include "FontConfigWarmUp.h"
#include "LaunchOrientation.h"
#include "LogTableViewController.h"
#include "TabletInterface.h"
#include "TerminationSignals.h"
#include "Window.h"
#include "WindowHost.h"
#include "iPadViewController.h"
#include "iPhoneViewController.h"

#include "DetachedThread.h"
#include "QtRunLoopDriver.h"
#include "RunLoop.h"
#include "UserDefaults.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

// The screen of the device's main interface file.
std::unique_ptr<CalculatorViewController> rootViewController(const ui::DeviceProfile& profile) {
    if (profile.idiom == ui::UserInterfaceIdiom::Pad)
        return std::make_unique<iPadViewController>(std::make_unique<TabletInterface>());
    return std::make_unique<iPhoneViewController>();
}

// Shows the window and runs the event loop until it closes; everything is saved when it
// returns, and the screens are gone.
int runWindow(const ui::DeviceProfile& profile, const QStringList& urls) {
    // The device is held as it was when the window last closed.
    ui::LaunchOrientation::restore(UserDefaults::standardUserDefaults());
    // What the main interface file holds: the window, the screen and the delegate.
    CalculatorAppDelegate delegate(
        std::make_unique<ui::Window>(QRectF(
            QPointF(0, 0), ui::Window::fullSize(ui::Application::shared().statusBarOrientation()))),
        rootViewController(profile));
    ui::Application& application = ui::Application::shared();
    application.setDelegate(&delegate);

    const std::unique_ptr<ui::WindowHost> host =
        ui::WindowHost::showLaunched(delegate.window(), QStringLiteral("Calculator"));
    // A link from the command line goes to the app's own handler only, never to the
    // desktop, so an argument cannot make the program open anything else.
    for (const QString& url : urls)
        delegate.applicationOpenURL(application, url);
    const int status = QGuiApplication::exec();
    ui::LaunchOrientation::remember(UserDefaults::standardUserDefaults());
    application.setDelegate(nullptr);
    // Changes made while quitting wait for a turn of the loop that will not come.
    UserDefaults::synchronizeAll();
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    ui::FontConfigWarmUp fontConfig;
    QGuiApplication qtApplication(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Calculator"));

    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption device(QStringLiteral("device"),
                                    QStringLiteral("The device to stand for: tablet or phone."),
                                    QStringLiteral("tablet|phone"), QStringLiteral("tablet"));
    options.addOption(device);
    options.addPositionalArgument(QStringLiteral("url"),
                                  QStringLiteral("A link of the app's own scheme to open."),
                                  QStringLiteral("[url]"));
    options.process(qtApplication);
    const std::optional<ui::DeviceProfile> profile =
        ui::DeviceProfile::named(options.value(device));
    if (!profile) {
        std::fprintf(stderr, "Unknown device \"%s\": use tablet or phone.\n",
                     qPrintable(options.value(device)));
        return 2;
    }
    ui::Device::current().setProfile(*profile);
    // A long log takes a while to read: the screen shows without waiting for it.
    LogTableViewController::readSavedLogAfterNextFrame();
    // A logout, Ctrl+C or a closed terminal closes the window, which saves everything. It
    // is in place before anything is loaded, so there is nothing such a signal could lose:
    // one that comes during the start waits for the event loop.
    const ui::TerminationSignals terminationSignals([] {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            window->close();
    });
    ui::WindowHost::connectAccessibility();
    fontConfig.wait();
    ui::Bundle::main().setResourceDirectory(QStringLiteral(CALC_RESOURCE_DIR));

    QtRunLoopDriver runLoopDriver(RunLoop::main());

    const int status = runWindow(*profile, options.positionalArguments());
    // Work the start left on threads of their own ends before what it uses goes with the
    // program: what it would hand the main loop now is dropped.
    RunLoop::main().end();
    DetachedThread::waitForAwaited();
    // The picture copies paint with Qt's thread pool, which goes with the application.
    ui::DeviceImageCache::finishCopies();
    return status;
}
