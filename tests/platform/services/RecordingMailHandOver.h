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
    // Answers at once, as a mail program that takes the mail or refuses it.
    void send(const MailMessage& message, std::function<void(bool)> done) override {
        sent.push_back(message);
        done(accepts);
    }

    bool available = true;
    bool accepts = true;
    std::vector<MailMessage> sent;
};
