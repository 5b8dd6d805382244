#pragma once

#include <QString>

// Stand-in for the ad SDK that is initialised once at start-up with the app's
// account key (the banners themselves come through the ad mediation). It only
// records the initialisation and logs it, so it serves tests as its own double.
class AdSdkAccount {
public:
    void initializeWithAccountKey(const QString& accountKey);

    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    [[nodiscard]] const QString& accountKey() const { return m_accountKey; }

private:
    QString m_accountKey;
    bool m_initialized = false;
};
