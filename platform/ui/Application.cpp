/*
 * Implements the shared application's life cycle, URL opening and key delivery. Life-cycle calls
 * chain into each other: enterBackground resigns active first, becomeActive passes through
 * enterForeground when coming from the background, and terminate goes through enterBackground;
 * each step sets the state, tells the delegate if one is set and posts its notification, and a
 * call for a state already reached returns early. Key presses either go straight to
 * deliverKeyPress or wait in m_heldKeys while a hold is open or a queue remains. releaseKeyPresses
 * drains that queue in order, running held touches' send callbacks between the keys.
 */
#include "Application.h"

#include "AlertView.h"
#include "ApplicationDelegate.h"
#include "HelperProgram.h"
#include "NotificationCenter.h"
#include "ViewController.h"
#include "Window.h"

#include <QStandardPaths>

namespace ui {

Application& Application::shared() {
    static Application* application = new Application; // lives to the end of the process
    return *application;
}

InterfaceOrientationMask
Application::supportedInterfaceOrientationsForWindow(Window* window) const {
    // Without a delegate every orientation is allowed; the const_cast is there because the
    // delegate takes a non-const Application.
    return m_delegate ? m_delegate->applicationSupportedInterfaceOrientationsForWindow(
                            const_cast<Application&>(*this), window)
                      : orientationMaskAll;
}

// The state returns to Inactive, so a following finishLaunching runs the full become-active path
// again; held keys and touches are dropped without being delivered.
void Application::reset() {
    m_delegate = nullptr;
    m_keyWindow = nullptr;
    m_state = ApplicationState::Inactive;
    m_statusBarOrientation = InterfaceOrientation::Portrait;
    m_controllerOrientation = InterfaceOrientation::Portrait;
    m_schemes.clear();
    m_keyHolds = 0;
    m_heldKeys.clear();
}

void Application::post(const QString& name) {
    NotificationCenter::defaultCenter().postNotificationName(name, this);
}

// The delegate hears of the launch before the notification goes out, and both come before the
// program becomes active.
void Application::finishLaunching() {
    if (m_delegate)
        m_delegate->applicationDidFinishLaunching(*this);
    post(UIApplicationDidFinishLaunchingNotification);
    becomeActive();
}

void Application::resignActive() {
    // Only an Active program resigns; from Inactive or Background nothing is reported.
    if (m_state != ApplicationState::Active)
        return;
    if (m_delegate)
        m_delegate->applicationWillResignActive(*this);
    post(UIApplicationWillResignActiveNotification);
    m_state = ApplicationState::Inactive;
}

void Application::becomeActive() {
    if (m_state == ApplicationState::Active)
        return;
    // Coming from the background, the will-enter-foreground report comes first, so the state
    // passes Background, Inactive, then Active.
    if (m_state == ApplicationState::Background)
        enterForeground();
    m_state = ApplicationState::Active;
    if (m_delegate)
        m_delegate->applicationDidBecomeActive(*this);
    post(UIApplicationDidBecomeActiveNotification);
}

void Application::enterBackground() {
    // An active program reports will-resign before did-enter-background; a second call finds
    // Background and returns without reports.
    resignActive();
    if (m_state == ApplicationState::Background)
        return;
    m_state = ApplicationState::Background;
    if (m_delegate)
        m_delegate->applicationDidEnterBackground(*this);
    post(UIApplicationDidEnterBackgroundNotification);
}

void Application::enterForeground() {
    if (m_state != ApplicationState::Background)
        return;
    m_state = ApplicationState::Inactive;
    if (m_delegate)
        m_delegate->applicationWillEnterForeground(*this);
    post(UIApplicationWillEnterForegroundNotification);
}

void Application::terminate() {
    // An active program is backgrounded first; one already in the background only gets the
    // terminate reports.
    enterBackground();
    if (m_delegate)
        m_delegate->applicationWillTerminate(*this);
    post(UIApplicationWillTerminateNotification);
}

// Duplicates are found case-insensitively and the first spelling is kept: registering "MyApp" and
// then "myapp" leaves the single entry "MyApp".
void Application::registerURLScheme(const QString& scheme) {
    if (!m_schemes.contains(scheme, Qt::CaseInsensitive))
        m_schemes.append(scheme);
}

bool Application::isOwnScheme(const QString& url) const {
    // The scheme is the text before the first colon; a string with no colon is compared whole.
    return m_schemes.contains(url.section(QLatin1Char(':'), 0, 0), Qt::CaseInsensitive);
}

bool Application::canOpenURL(const QString& url) const {
    const QString scheme = url.section(QLatin1Char(':'), 0, 0).toLower();
    return isOwnScheme(url) || scheme == QLatin1String("http") ||
           scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

bool Application::openURL(const QString& url) {
    // Own schemes never reach the desktop: false when there is no delegate or the delegate
    // declines.
    if (isOwnScheme(url))
        return m_delegate && m_delegate->applicationOpenURL(*this, url);
    if (!canOpenURL(url))
        return false;
    // xdg-open is looked up on the PATH at each call; when it is absent the alert shows at once
    // and the link counts as not opened.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        showCannotOpenAlert(url);
        return false;
    }
    // xdg-open starts even when nothing opens the link; its exit status says. A browser
    // it runs in the foreground keeps it running: that link did open.
    HelperProgram::run(xdgOpen, {url}, openURLBound, [url](bool opened) {
        // The address is captured by value so the alert can still name it when the callback runs.
        if (!opened)
            showCannotOpenAlert(url);
    });
    // True here only means the link was handed over; the callback reports the outcome later.
    return true;
}

void Application::showCannotOpenAlert(const QString& url) {
    AlertView::showUnowned(QStringLiteral("Cannot Open Link"),
                           QStringLiteral("No program opened the address %1").arg(url),
                           QStringLiteral("OK"));
}

bool Application::sendKeyPress(const std::string& input, KeyModifiers modifiers,
                               const std::string& text) {
    // Keys keep queueing while the queue is non-empty even with no hold open, so a key arriving
    // during draining lands behind the earlier ones instead of overtaking them.
    if (m_keyHolds > 0 || !m_heldKeys.empty()) {
        m_heldKeys.push_back({input, modifiers, text, nullptr, {}});
        return true;
    }
    return deliverKeyPress(input, modifiers, text);
}

bool Application::holdTouch(const Window& window, std::function<void()> send) {
    // A queued touch has empty key fields; its send callback marks it as a touch when the queue is
    // drained.
    if (m_keyHolds == 0 && m_heldKeys.empty())
        return false;
    m_heldKeys.push_back({{}, KeyModifiers::None, {}, &window, std::move(send)});
    return true;
}

void Application::dropHeldTouches(const Window& window) {
    // Only touches carry a window, so held keys (window null) are never removed here.
    std::erase_if(m_heldKeys, [&window](const HeldKey& held) { return held.window == &window; });
}

void Application::holdKeyPresses() {
    ++m_keyHolds;
}

void Application::releaseKeyPresses() {
    // Releases beyond the holds opened leave the count at zero rather than negative.
    if (m_keyHolds > 0)
        --m_keyHolds;
    // A key delivered here may start and end holds of its own; the outer loop goes on
    // with the next key only once that key is fully handled.
    if (m_deliveringHeldKeys)
        return;
    // Set before the loop so that a release called from a key delivered below only updates the
    // count and leaves the draining to this loop.
    m_deliveringHeldKeys = true;
    // The hold count is checked before every item, so a delivered key that opens a hold pauses
    // draining; a later release picks up the rest.
    while (m_keyHolds == 0 && !m_heldKeys.empty()) {
        // Copied before popping, because pop_front destroys the element and the delivery may push
        // to or erase from the queue.
        const HeldKey key = m_heldKeys.front();
        m_heldKeys.pop_front();
        if (key.send) {
            key.send();
            continue;
        }
        (void)deliverKeyPress(key.input, key.modifiers, key.text);
    }
    m_deliveringHeldKeys = false;
}

bool Application::deliverKeyPress(const std::string& input, KeyModifiers modifiers,
                                  const std::string& text) {
    Responder* first = firstResponder();
    // What is in front takes the keys, also when the focus stayed with a view beneath it.
    if (View* front = m_keyWindow ? m_keyWindow->frontLayer() : nullptr) {
        // A first responder that is not a View counts as not on the front layer.
        const auto* focused = dynamic_cast<const View*>(first);
        if (!focused || !focused->isDescendantOfView(front)) {
            (void)runKeyCommand(*front, input, modifiers);
            // True whether or not a command matched, so the key never reaches anything beneath the
            // front layer.
            return true;
        }
    }
    // With no first responder the search starts at the key window's root view controller; with
    // neither, the loop does nothing and the key is unhandled.
    Responder* start =
        first ? first
              : static_cast<Responder*>(m_keyWindow ? m_keyWindow->rootViewController() : nullptr);
    for (Responder* r = start; r; r = r->nextResponder())
        if (runKeyCommand(*r, input, modifiers))
            return true;
    if (!first)
        return false;
    // Backspace becomes a deletion only after no command along the chain claimed it.
    if (input == KeyCommand::inputBackspace) {
        first->deleteBackward();
        return true;
    }
    // Text is typed only when its first byte is not a control character: "\t" (0x09) or DEL (0x7f)
    // is left unhandled, while "é" in UTF-8 starts with 0xC3 and is inserted; the cast keeps such
    // lead bytes from reading as negative.
    if (!text.empty() && static_cast<unsigned char>(text.front()) >= 0x20 && text.front() != 0x7f) {
        first->insertText(text);
        return true;
    }
    return false;
}

bool Application::runKeyCommand(Responder& responder, const std::string& input,
                                KeyModifiers modifiers) {
    // The first command with the same input and exactly the same modifiers wins; a matching
    // command without an action is passed over and the search goes on.
    for (const KeyCommand& command : responder.keyCommands()) {
        if (command.input == input && command.modifiers == modifiers && command.action) {
            command.action();
            return true;
        }
    }
    return false;
}

} // namespace ui
