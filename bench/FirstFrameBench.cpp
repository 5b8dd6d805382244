// Start to first drawn frame of the tablet window (the phone's with `--device phone`): builds the
// app as main() does, shows the window and stops once the host has painted one frame. Prints the
// time in ms from the start of main(); run it under `/usr/bin/time -v` for the peak memory. Give it
// a HOME of its own: the first run in a fresh one also makes the recoloured images.
#include "Application.h"
#include "Bundle.h"
#include "CalculatorAppDelegate.h"
#include "Device.h"
#include "QtRunLoopDriver.h"
#include "RunLoop.h"
#include "TabletInterface.h"
#include "Window.h"
#include "WindowHost.h"
#include "iPadViewController.h"
#include "iPhoneViewController.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QGuiApplication qtApplication(argc, argv);
    const bool phone =
        argc == 3 && std::strcmp(argv[1], "--device") == 0 && std::strcmp(argv[2], "phone") == 0;
    const ui::DeviceProfile profile =
        phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet();
    ui::Device::current().setProfile(profile);
    std::unique_ptr<CalculatorViewController> screen;
    if (phone)
        screen = std::make_unique<iPhoneViewController>();
    else
        screen = std::make_unique<iPadViewController>(std::make_unique<TabletInterface>());
    ui::Bundle::main().setResourceDirectory(QStringLiteral(CALC_RESOURCES_DIR));
    QtRunLoopDriver runLoopDriver(RunLoop::main());
    CalculatorAppDelegate delegate(
        std::make_unique<ui::Window>(QRectF(QPointF(0, 0), profile.portraitSize)),
        std::move(screen));
    ui::Application& application = ui::Application::shared();
    application.setDelegate(&delegate);
    ui::WindowHost host(delegate.window());
    host.show();
    application.finishLaunching();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (host.paintedFrames() == 0)
            return;
        std::printf("first frame after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
        QGuiApplication::quit();
    });
    poll.start(0);
    const int status = QGuiApplication::exec();
    application.setDelegate(nullptr);
    return status;
}
