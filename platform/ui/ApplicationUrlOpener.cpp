/*
 * Forwards both queries to the shared Application, which routes own schemes to its delegate and
 * others to the desktop.
 */
#include "ApplicationUrlOpener.h"

#include "Application.h"

bool ApplicationUrlOpener::canOpenURL(const QString& url) const {
    return ui::Application::shared().canOpenURL(url);
}

bool ApplicationUrlOpener::openURL(const QString& url) {
    return ui::Application::shared().openURL(url);
}
