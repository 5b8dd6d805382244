#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <vector>

// The system notifications: the application's life-cycle events, and those the screens,
// the log and the notes observe.
inline const QString UIApplicationDidFinishLaunchingNotification =
    QStringLiteral("UIApplicationDidFinishLaunchingNotification");
inline const QString UIApplicationWillResignActiveNotification =
    QStringLiteral("UIApplicationWillResignActiveNotification");
inline const QString UIApplicationDidBecomeActiveNotification =
    QStringLiteral("UIApplicationDidBecomeActiveNotification");
inline const QString UIApplicationDidEnterBackgroundNotification =
    QStringLiteral("UIApplicationDidEnterBackgroundNotification");
inline const QString UIApplicationWillEnterForegroundNotification =
    QStringLiteral("UIApplicationWillEnterForegroundNotification");
inline const QString UIApplicationWillTerminateNotification =
    QStringLiteral("UIApplicationWillTerminateNotification");
inline const QString UIApplicationWillChangeStatusBarOrientationNotification =
    QStringLiteral("UIApplicationWillChangeStatusBarOrientationNotification");
// User-info key of the orientation-change notice: the new interface orientation's number.
inline const QString UIApplicationStatusBarOrientationUserInfoKey =
    QStringLiteral("UIApplicationStatusBarOrientationUserInfoKey");
inline const QString UIKeyboardWillShowNotification =
    QStringLiteral("UIKeyboardWillShowNotification");
inline const QString UIKeyboardWillHideNotification =
    QStringLiteral("UIKeyboardWillHideNotification");
inline const QString UIKeyboardDidHideNotification =
    QStringLiteral("UIKeyboardDidHideNotification");
// User-info key of the keyboard notices: true when the keyboard belongs to this app.
inline const QString UIKeyboardIsLocalUserInfoKey = QStringLiteral("UIKeyboardIsLocalUserInfoKey");
inline const QString UIMenuControllerDidShowMenuNotification =
    QStringLiteral("UIMenuControllerDidShowMenuNotification");
inline const QString UIMenuControllerDidHideMenuNotification =
    QStringLiteral("UIMenuControllerDidHideMenuNotification");
inline const QString UITextFieldTextDidChangeNotification =
    QStringLiteral("UITextFieldTextDidChangeNotification");

struct Notification {
    QString name;
    const void* object = nullptr; // the sender, when it matters
    QVariantMap userInfo;
};

// Delivers posted notifications synchronously, in registration order, to the
// observers of that name. Main thread only. An observer must be removed before
// it goes away; observers added or removed while a notification is delivered
// take effect at once (a removed one is not called any more).
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    void addObserverForName(const void* observer, const QString& name, Handler handler);
    // Removes every registration of `observer`.
    void removeObserver(const void* observer);
    void removeObserverForName(const void* observer, const QString& name);
    void postNotificationName(const QString& name, const void* object = nullptr,
                              const QVariantMap& userInfo = {});

private:
    struct Registration {
        std::uint64_t id;
        const void* observer;
        QString name;
        Handler handler;
    };

    std::vector<Registration> m_registrations;
    std::uint64_t m_nextId = 0;
};
