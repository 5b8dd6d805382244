/*
 * Initialises the ad SDK account with the deployment key, then checks that the log records this
 * without the key itself.
 */
#include <AdSdkAccount.h>
#include <DeploymentSettings.h>
#include <SystemLog.h>

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(AdSdkAccountTest, RecordsTheInitialisationAndKeepsTheKeyOutOfTheLog) {
    AdSdkAccount account;
    EXPECT_FALSE(account.isInitialized());
    const QString key = DeploymentSettings::adSdkAccountKey();
    account.initializeWithAccountKey(key);
    EXPECT_TRUE(account.isInitialized());

    QFile log(SystemLog::logFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("Ad SDK account initialised"));
    // The raw key bytes must appear nowhere in the log.
    EXPECT_FALSE(text.contains(key.toUtf8()));
}

} // namespace
