#include "AdSdkAccount.h"

#include <SystemLog.h>

void AdSdkAccount::initializeWithAccountKey(const QString& accountKey) {
    m_accountKey = accountKey;
    m_initialized = true;
    // The key is an account credential: the log tells only that it was given.
    SystemLog::write("Ad SDK account initialised (key of %d characters)", accountKey.size());
}
