/*
 * Test fixture around MobileConfig. Every test starts and ends with the shared configuration and
 * user defaults forgotten. It builds a client pointed at the loopback server's /mobileconfig
 * address, with the fixture as its delegate, and drives fetches through the event pump. The
 * delegate callback counts its calls and snapshots the value that could be read at that moment.
 */
#include "MobileConfigFixture.h"

#include "Paths.h"
#include "SystemLog.h"
#include "UserDefaults.h"

#include <QFile>

void MobileConfigFixture::SetUp() {
    restartProcess();
    m_config = makeConfig();
}

void MobileConfigFixture::TearDown() {
    // The client is destroyed first, then the shared state is cleared.
    m_config.reset();
    restartProcess();
}

void MobileConfigFixture::configFinishedFetching() {
    ++m_finishedCount;
    m_secondsSeenByDelegate = secondsToHide();
}

std::unique_ptr<MobileConfig> MobileConfigFixture::makeConfig() {
    auto created =
        MobileConfig::initWithConfigUrlAndDelegate(m_server.address("/mobileconfig"), this);
    // std::get throws std::bad_variant_access if creation returned a MobileConfigError, which
    // fails the test.
    return std::get<std::unique_ptr<MobileConfig>>(std::move(created));
}

void MobileConfigFixture::fetchAndSettle() {
    m_config->fetchConfig();
    // On failure ASSERT_TRUE returns only from this helper; the calling test keeps running.
    ASSERT_TRUE(EventPump::runUntil([this] { return !m_config->isFetching(); }));
}

void MobileConfigFixture::fetchAnswer(const QByteArray& json) {
    m_server.answerWith({200, json});
    fetchAndSettle();
}

void MobileConfigFixture::restartProcess() {
    MobileConfig::forgetSharedConfig();
    UserDefaults::resetStandardUserDefaults();
}

std::int32_t MobileConfigFixture::secondsToHide() const {
    // 90 is the default the tests expect whenever the key is absent.
    return m_config->getIntValueForKeyWithDefaultValueOf(kSecondsToHide, 90);
}

QVariant MobileConfigFixture::cachedDictionary() const {
    // Reads of the shared configuration wait for queued writes to finish.
    static_cast<void>(MobileConfig::getValue({kSecondsToHide}));
    return UserDefaults::standardUserDefaults().objectForKey(MobileConfig::kCacheKey);
}

bool MobileConfigFixture::logContains(const QString& text) const {
    QFile log(SystemLog::logFilePath());
    return log.open(QIODevice::ReadOnly) && QString::fromUtf8(log.readAll()).contains(text);
}
