#pragma once

#include "UrlOpener.h"

// Links through the application: its own schemes reach its delegate, web and mail
// links the desktop. A scheme nothing on this machine handles cannot be opened.
class ApplicationUrlOpener : public UrlOpener {
public:
    [[nodiscard]] bool canOpenURL(const QString& url) const override;
    bool openURL(const QString& url) override;
};
