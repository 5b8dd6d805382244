#include "Application.h"
#include "Bundle.h"
#include "Device.h"
#include "ViewController.h"
#include "Window.h"
#include "WindowHost.h"

#include "QtRunLoopDriver.h"
#include "RunLoop.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    QGuiApplication qtApplication(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Calculator"));

    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption device(QStringLiteral("device"),
                                    QStringLiteral("The device to stand for: tablet or phone."),
                                    QStringLiteral("tablet|phone"), QStringLiteral("tablet"));
    options.addOption(device);
    options.process(qtApplication);
    const std::optional<ui::DeviceProfile> profile =
        ui::DeviceProfile::named(options.value(device));
    if (!profile) {
        std::fprintf(stderr, "Unknown device \"%s\": use tablet or phone.\n",
                     qPrintable(options.value(device)));
        return 2;
    }
    ui::Device::current().setProfile(*profile);
    ui::Bundle::main().setResourceDirectory(QStringLiteral(CALC_RESOURCE_DIR));

    QtRunLoopDriver runLoopDriver(RunLoop::main());

    ui::Window window(QRectF(QPointF(0, 0), profile->portraitSize));
    auto root = std::make_unique<ui::ViewController>();
    root->view()->setBackgroundColor(Qt::white);
    window.setRootViewController(std::move(root));
    window.makeKeyAndVisible();
    window.ensureSupportedOrientation();

    ui::WindowHost host(window);
    host.setTitle(QStringLiteral("Calculator"));
    host.show();
    ui::Application::shared().finishLaunching();
    return QGuiApplication::exec();
}
