#pragma once

#include <UrlOpener.h>

#include <QString>

#include <vector>

// Stands in for the system's links: answers "can open" as told and keeps every link opened.
class RecordingUrlOpener final : public UrlOpener {
public:
    [[nodiscard]] bool canOpenURL(const QString& url) const override {
        probed.push_back(url);
        return canOpen;
    }
    bool openURL(const QString& url) override {
        opened.push_back(url);
        return true;
    }

    bool canOpen = false;
    mutable std::vector<QString> probed;
    std::vector<QString> opened;
};
