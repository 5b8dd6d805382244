/*
 * Builds the remote-configuration client and keeps one process-wide configuration dictionary.
 * fetchConfig runs a GET through the member HttpClient. A status-200 answer is parsed, kept as
 * this client's configKeys and passed to persistConfig. persistConfig strips nulls and, on the
 * shared queue, writes the result to the user-defaults cache before making it the shared
 * dictionary. Every lookup also runs synchronously on that queue, loading the dictionary from the
 * cache on first use, so reads and writes of it all go through one queue. The integer getter
 * converts strings, booleans and numbers, clamping them to 32 bits.
 */
#include "MobileConfig.h"

#include "JsonReader.h"
#include "MobileConfigDelegate.h"
#include "SerialQueue.h"
#include "SystemLog.h"
#include "UserDefaults.h"

#include <QMetaType>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

struct SharedConfig {
    SerialQueue queue{QString::fromLatin1(MobileConfig::kQueueLabel)};
    // Loaded from the cache on first use; touched only on `queue`.
    std::optional<QVariantMap> values;
};

// The instance is created on the first call, by a function-local static, and is handed out by
// reference on every later call.
SharedConfig& shared() {
    // Never freed: a queued write may still be running while the process ends.
    static auto* config = new SharedConfig;
    return *config;
}

// Only on the shared queue.
QVariantMap& configValues() {
    // When the cache holds no dictionary under kCacheKey, the value becomes an empty map. It stays
    // loaded until forgetSharedConfig resets it.
    SharedConfig& config = shared();
    if (!config.values) {
        config.values = UserDefaults::standardUserDefaults()
                            .dictionaryForKey(QString::fromLatin1(MobileConfig::kCacheKey))
                            .value_or(QVariantMap());
    }
    return *config.values;
}

// Both an invalid QVariant and a JSON null (a nullptr-typed QVariant) count as null here.
bool isNull(const QVariant& value) {
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

QVariant withoutNulls(const QVariant& value);

// Drops null entries and recurses into kept values. For example, {"a": null, "b": {"c": null}}
// becomes {"b": {}}: an emptied dictionary is kept.
QVariantMap withoutNulls(const QVariantMap& map) {
    QVariantMap kept;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!isNull(it.value())) {
            kept.insert(it.key(), withoutNulls(it.value()));
        }
    }
    return kept;
}

QVariant withoutNulls(const QVariant& value) {
    if (value.typeId() == QMetaType::QVariantMap) {
        return withoutNulls(value.toMap());
    }
    // Nulls in a list are removed rather than replaced, so later items shift down: [1, null, 2]
    // becomes [1, 2].
    if (value.typeId() == QMetaType::QVariantList) {
        QVariantList kept;
        for (const QVariant& item : value.toList()) {
            if (!isNull(item)) {
                kept.append(withoutNulls(item));
            }
        }
        return kept;
    }
    return value;
}

// Truncates toward zero, then clamps: 3.9 gives 3, -3.9 gives -3, 1e12 gives 2147483647.
// Infinities clamp to the limits, and NaN gives 0.
std::int32_t clamped(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<std::int32_t>(
        std::clamp(std::trunc(value), double(kIntMin), double(kIntMax)));
}

// The decimal integer at the start of `text`, after white space and a sign.
std::int32_t leadingInt(const QString& text) {
    // Parses like a lenient atoi. "  -42abc" gives -42 and "abc" gives 0.
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) {
        ++i;
    }
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        ++i;
    }
    std::int64_t magnitude = 0;
    // The magnitude is capped at 2^31 while digits are read, so the 64-bit value cannot overflow.
    // "99999999999" clamps to 2147483647, and "-99999999999" gives exactly -2147483648.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        magnitude = std::min<std::int64_t>(magnitude * 10 + (text[i].unicode() - u'0'),
                                           std::int64_t(kIntMax) + 1);
    }
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(negative ? -magnitude : magnitude, kIntMin, kIntMax));
}

// Arrays and dictionaries have no integer value.
std::optional<std::int32_t> intValue(const QVariant& value) {
    // A value whose type is not listed (map, list, null, invalid) gives nullopt, and the caller
    // falls back to its default.
    switch (value.typeId()) {
    case QMetaType::QString:
        return leadingInt(value.toString());
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::LongLong:
        return static_cast<std::int32_t>(
            std::clamp<qlonglong>(value.toLongLong(), kIntMin, kIntMax));
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Unsigned values cannot be negative, so only the upper bound is applied.
        return static_cast<std::int32_t>(std::min<qulonglong>(value.toULongLong(), kIntMax));
    case QMetaType::Float:
    case QMetaType::Double:
        return clamped(value.toDouble());
    default:
        return std::nullopt;
    }
}

// Stands in for a missing response text in the log lines.
QString textOrNull(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("(null)"));
}

} // namespace

// Example: base "X" gives "X/" followed by kAppIdentifier. StrictMode makes a malformed result
// invalid rather than silently repaired.
MobileConfig::Creation MobileConfig::initWithConfigUrlAndDelegate(const QString& baseAddress,
                                                                  MobileConfigDelegate* delegate) {
    const QString appIdentifier = QString::fromLatin1(kAppIdentifier);
    const QUrl url(QStringLiteral("%1/%2").arg(baseAddress, appIdentifier), QUrl::StrictMode);
    if (!url.isValid()) {
        // The detail shows the attempted address in brackets, so the log shows what was refused.
        return MobileConfigError{QStringLiteral("Invalid config url!"),
                                 QStringLiteral("[%1/%2]").arg(baseAddress, appIdentifier)};
    }
    return std::unique_ptr<MobileConfig>(new MobileConfig(url, delegate));
}

MobileConfig::Creation MobileConfig::init() {
    // Returns the same error on every call, so no client can be made without an address.
    return MobileConfigError{QStringLiteral("Invalid initializer"), QString()};
}

MobileConfig::MobileConfig(QUrl configURL, MobileConfigDelegate* delegate)
    : m_configURL(std::move(configURL)), m_delegate(delegate) {}

MobileConfig::~MobileConfig() = default;

bool MobileConfig::isFetching() const {
    return m_isFetching;
}

const QUrl& MobileConfig::configURL() const {
    return m_configURL;
}

const std::optional<QVariantMap>& MobileConfig::configKeys() const {
    return m_configKeys;
}

void MobileConfig::fetchConfig() {
    // A second call while a request is pending is ignored rather than queued.
    if (m_isFetching) {
        return;
    }
    m_isFetching = true;
    m_httpClient.get(
        m_configURL,
        [this](int statusCode, const QByteArray& body, const std::optional<QString>& text) {
            requestFinished(statusCode, body, text);
        },
        [this](const std::optional<QString>& text) { requestFailed(text); });
}

void MobileConfig::requestFinished(int statusCode, const QByteArray& body,
                                   const std::optional<QString>& text) {
    // A non-200 answer leaves configKeys, the shared configuration and the delegate untouched.
    if (statusCode != 200) {
        SystemLog::write("Keys request failed with:  [%d] - [%@]", statusCode, textOrNull(text));
        m_isFetching = false;
        return;
    }
    JsonReader::Result parsed = JsonReader::dictionaryFromData(body);
    // A status-200 body that does not parse sets configKeys to none, and the shared configuration
    // keeps its last good value.
    m_configKeys = std::move(parsed.dictionary);
    if (m_configKeys) {
        persistConfig(*m_configKeys);
    } else {
        SystemLog::write("Error when fetching config:  %@", parsed.errorDescription);
    }
    // The delegate is told even when the body did not parse.
    if (m_delegate) {
        m_delegate->configFinishedFetching();
    }
    // The flag is cleared only after the delegate returns, so a fetchConfig called from inside
    // configFinishedFetching is ignored.
    m_isFetching = false;
}

void MobileConfig::requestFailed(const std::optional<QString>& text) {
    SystemLog::write("Keys request failed with:  [%@]", textOrNull(text));
    m_isFetching = false;
}

void MobileConfig::persistConfig(const QVariantMap& dictionary) {
    // Nulls are stripped here, before the copy is captured, so the queued write never sees them.
    shared().queue.async([dictionary = withoutNulls(dictionary)] {
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        // An answer the store refuses (it logs why) must not replace the one in force.
        if (!defaults.setObjectForKey(dictionary, QString::fromLatin1(kCacheKey))) {
            return;
        }
        // The in-memory dictionary is replaced only after the store has accepted the same value,
        // keeping the two in step.
        configValues() = dictionary;
        defaults.synchronize();
    });
}

void MobileConfig::forgetSharedConfig() {
    // Runs on the queue and waits for it. The next configValues call reads the cache again.
    shared().queue.sync([] { shared().values.reset(); });
}

std::optional<QVariant> MobileConfig::getValue(const QStringList& keyPath) {
    if (keyPath.isEmpty()) {
        return std::nullopt;
    }
    // The first key is split off so that both entry points share one walk.
    return getValueArgs(keyPath.first(), keyPath.mid(1));
}

std::optional<QVariant> MobileConfig::getValueArgs(const QString& firstKey,
                                                   const QStringList& remainingKeys) {
    std::optional<QVariant> found;
    shared().queue.sync([&] {
        found = QVariant(configValues());
        // Each step needs the current value to be a dictionary. For {"a": {"b": 1}}, the path a, b
        // gives 1, while a, b, c or x, b give nullopt.
        for (const QString& key : QStringList{firstKey} + remainingKeys) {
            if (!found || found->typeId() != QMetaType::QVariantMap) {
                found.reset();
                return;
            }
            const QVariantMap map = found->toMap();
            const auto entry = map.constFind(key);
            found = entry == map.cend() ? std::nullopt : std::optional<QVariant>(*entry);
        }
    });
    return found;
}

QVariant MobileConfig::getNestedValueWithDefaultValue(const QVariant& defaultValue,
                                                      const QStringList& keyPath) const {
    return getValue(keyPath).value_or(defaultValue);
}

QVariant MobileConfig::getValueForKeyWithDefaultValueOf(const QString& key,
                                                        const QVariant& defaultValue) const {
    return getValueArgs(key, {}).value_or(defaultValue);
}

std::int32_t MobileConfig::getIntValueForKeyWithDefaultValueOf(const QString& key,
                                                               std::int32_t defaultValue) const {
    // An absent key yields an empty string here, so it reaches the same default as a stored "". A
    // string with no leading digits, such as "abc", gives 0 instead.
    const QVariant value = getValueForKeyWithDefaultValueOf(key, QString());
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty()) {
        return defaultValue;
    }
    return intValue(value).value_or(defaultValue);
}
