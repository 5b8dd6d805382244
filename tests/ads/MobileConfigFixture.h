#pragma once

#include "EventPump.h"
#include "LoopbackHttpServer.h"
#include "ManualClock.h"
#include "MobileConfig.h"
#include "MobileConfigDelegate.h"

#include <gtest/gtest.h>

#include <memory>

// A MobileConfig talking to a loopback server, with the app's folders (user
// defaults, system log) in a fresh temporary directory and the manual clock.
class MobileConfigFixture : public ::testing::Test, public MobileConfigDelegate {
protected:
    static constexpr const char* kSecondsToHide = "secondsToHideAds";

    void SetUp() override;
    void TearDown() override;

    void configFinishedFetching() override;

    [[nodiscard]] std::unique_ptr<MobileConfig> makeConfig();
    // Starts a fetch and waits until the client is idle again.
    void fetchAndSettle();
    // Answers one fetch with status 200 and `json`.
    void fetchAnswer(const QByteArray& json);
    // Forgets everything held in memory, as a new process would.
    void restartProcess();

    [[nodiscard]] std::int32_t secondsToHide() const;
    [[nodiscard]] QVariant cachedDictionary() const;
    [[nodiscard]] bool logContains(const QString& text) const;

    ManualClock m_clock;
    LoopbackHttpServer m_server;
    std::unique_ptr<MobileConfig> m_config;
    int m_finishedCount = 0;
    // What the delegate read while being told.
    std::int32_t m_secondsSeenByDelegate = -1;
};
