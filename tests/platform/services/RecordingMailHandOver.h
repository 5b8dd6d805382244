#pragma once

#include "MailHandOver.h"

#include <vector>

// Keeps every message handed over instead of starting a mail client; installs itself
// for its lifetime.
class RecordingMailHandOver : public MailHandOver {
public:
    RecordingMailHandOver() { MailHandOver::setCurrent(this); }
    ~RecordingMailHandOver() override { MailHandOver::setCurrent(nullptr); }
    RecordingMailHandOver(const RecordingMailHandOver&) = delete;
    RecordingMailHandOver& operator=(const RecordingMailHandOver&) = delete;

    [[nodiscard]] bool isAvailable() const override { return available; }
    bool send(const MailMessage& message) override {
        sent.push_back(message);
        return accepts;
    }

    bool available = true;
    bool accepts = true;
    std::vector<MailMessage> sent;
};
