#pragma once

#include "HttpClient.h"
#include "MobileConfigError.h"

#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

class MobileConfigDelegate;

// The remote configuration: fetches a JSON object from the configuration server
// and keeps the last good answer in one process-wide dictionary, cached in the
// standard user defaults so that the next launch starts from it. Lookups may run
// on any thread; fetching and its reports belong to the main thread.
class MobileConfig {
public:
    static constexpr const char* kAppIdentifier = "Rizizoderu1.0";
    static constexpr const char* kCacheKey = "MOBILE_CONFIG_DICTIONARY";
    static constexpr const char* kQueueLabel = "com.ostrell.MobileConfigQueue";

    using Creation = std::variant<std::unique_ptr<MobileConfig>, MobileConfigError>;

    // The configuration address is `baseAddress` + "/" + kAppIdentifier. The
    // delegate is not owned.
    [[nodiscard]] static Creation initWithConfigUrlAndDelegate(const QString& baseAddress,
                                                               MobileConfigDelegate* delegate);
    // A client needs a server address: this always gives "Invalid initializer".
    [[nodiscard]] static Creation init();

    ~MobileConfig();
    MobileConfig(const MobileConfig&) = delete;
    MobileConfig& operator=(const MobileConfig&) = delete;

    // Starts one GET of the configuration address unless one is in flight.
    void fetchConfig();

    [[nodiscard]] bool isFetching() const;
    [[nodiscard]] const QUrl& configURL() const;
    // The object of the last status-200 answer; none when that answer did not parse.
    [[nodiscard]] const std::optional<QVariantMap>& configKeys() const;

    // Walks a key path through nested dictionaries of the shared configuration.
    [[nodiscard]] static std::optional<QVariant> getValue(const QStringList& keyPath);
    [[nodiscard]] static std::optional<QVariant> getValueArgs(const QString& firstKey,
                                                              const QStringList& remainingKeys);
    [[nodiscard]] QVariant getNestedValueWithDefaultValue(const QVariant& defaultValue,
                                                          const QStringList& keyPath) const;
    [[nodiscard]] QVariant getValueForKeyWithDefaultValueOf(const QString& key,
                                                            const QVariant& defaultValue) const;
    // A number gives its integer part, a string the integer it starts with (0 when
    // none); both clamped to 32 bits. Absent or "" gives the default.
    [[nodiscard]] std::int32_t getIntValueForKeyWithDefaultValueOf(const QString& key,
                                                                   std::int32_t defaultValue) const;

    // Queues the replacement of the shared configuration and its cache by
    // `dictionary`. Nulls are left out: the store cannot hold them.
    void persistConfig(const QVariantMap& dictionary);

    // Drops the shared configuration held in memory, so that the next lookup reads
    // the cache again as a new process would. For tests.
    static void forgetSharedConfig();

private:
    MobileConfig(QUrl configURL, MobileConfigDelegate* delegate);

    void requestFinished(int statusCode, const QByteArray& body,
                         const std::optional<QString>& text);
    void requestFailed(const std::optional<QString>& text);

    bool m_isFetching = false;
    QUrl m_configURL;
    std::optional<QVariantMap> m_configKeys;
    MobileConfigDelegate* m_delegate;
    HttpClient m_httpClient;
};
