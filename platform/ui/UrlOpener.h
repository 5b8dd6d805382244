#pragma once

#include <QString>

// Asks the system about links and hands them over: the screens open store pages and
// probe for the paid edition through it. The system one goes to the application;
// tests put a recording one in its place.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    [[nodiscard]] virtual bool canOpenURL(const QString& url) const = 0;
    virtual bool openURL(const QString& url) = 0;

    // The opener in use: the system's unless one was set.
    [[nodiscard]] static UrlOpener& current();
    // Not owned; nullptr goes back to the system's.
    static void setCurrent(UrlOpener* opener);

protected:
    UrlOpener() = default;
    UrlOpener(const UrlOpener&) = default;
    UrlOpener& operator=(const UrlOpener&) = default;
};
