/*
 * Moves an installation's settings from the standard store into the app-group suite once. It is
 * needed when the suite's launch count is 0 and the standard store's is at least 1. Present
 * CarriedOver entries are copied by kind, the suite is synchronised, and only then is the standard
 * count zeroed.
 */
#include "SettingsMigration.h"

#include "HslColor.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "SystemVersion.h"

#include <UserDefaults.h>

void SettingsMigration::runIfNeeded() {
    // On systems without the suite, the standard store is used directly and nothing needs to move.
    if (!SystemVersion::usesAppGroupSuite()) {
        return;
    }
    UserDefaults& suite =
        UserDefaults::suiteNamed(QString::fromLatin1(SettingsManager::AppGroupSuiteName));
    UserDefaults& standard = UserDefaults::standardUserDefaults();
    if (!isNeeded(suite, standard)) {
        return;
    }
    // A snapshot of the standard store; only keys it holds are copied, so absent ones keep the
    // suite's registered defaults.
    const QVariantMap present = standard.dictionaryRepresentation();
    for (const SettingsDefaults::Entry& entry : SettingsDefaults::entries()) {
        // StartsAgain entries, the per-version launch count, are skipped, so that count restarts
        // in the suite.
        if (entry.migration == SettingsDefaults::Migration::CarriedOver &&
            present.contains(entry.key->text())) {
            carryOver(entry, standard, suite);
        }
    }
    // The suite must hold the values on disk before the standard store gives up its count,
    // or an interrupted launch would lose them and never migrate again.
    if (!suite.synchronize()) {
        // On failure the standard count stays, so isNeeded holds again next launch and the copy is
        // retried.
        return;
    }
    // After this, both halves of isNeeded fail: the suite holds the carried count of 1 or more,
    // and the standard store holds 0.
    standard.setIntegerForKey(0, LaunchCountKey.text());
    (void)standard.synchronize();
}

bool SettingsMigration::isNeeded(const UserDefaults& suite, const UserDefaults& standard) {
    const QString launchCount = LaunchCountKey.text();
    // For example, suite 0 and standard 5 means migrate; suite 5 means done; a fresh install with
    // standard 0 has nothing to move.
    return static_cast<std::int32_t>(suite.integerForKey(launchCount)) == 0 &&
           standard.integerForKey(launchCount) >= 1;
}

void SettingsMigration::carryOver(const SettingsDefaults::Entry& entry,
                                  const UserDefaults& standard, UserDefaults& suite) {
    const QString key = entry.key->text();
    // Each kind is read and written with its own typed accessor, so values keep their stored form.
    switch (entry.kind) {
    case SettingsDefaults::Kind::Int:
        suite.setIntegerForKey(standard.integerForKey(key), key);
        break;
    case SettingsDefaults::Kind::Bool:
        suite.setBoolForKey(standard.boolForKey(key), key);
        break;
    case SettingsDefaults::Kind::Float:
        suite.setFloatForKey(standard.floatForKey(key), key);
        break;
    case SettingsDefaults::Kind::Color: {
        // The entry's default record becomes the fallback, so when the standard store has no data
        // the suite gets the default colour.
        const HslColor fallback = HslColor::fromData(entry.value.toByteArray());
        const HslColor color =
            HslColor::fromData(standard.dataForKey(key).value_or(QByteArray()), fallback);
        (void)suite.setObjectForKey(QVariant(color.toData()), key);
        break;
    }
    }
}
