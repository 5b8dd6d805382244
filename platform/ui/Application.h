#pragma once

#include "KeyCommand.h"
#include "Orientation.h"
#include "Responder.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <deque>
#include <functional>
#include <string>

namespace ui {

class ApplicationDelegate;
class Window;

enum class ApplicationState { Active, Inactive, Background };

// The running program: its life-cycle state, delegate, key window, the interface
// orientation, URL handling and the way typed keys reach the first responder.
// The backend reports window activation, minimising and closing through the
// life-cycle operations below; each tells the delegate and posts its notification.
class Application : public Responder {
public:
    static Application& shared();

    void setDelegate(ApplicationDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] ApplicationDelegate* delegate() const { return m_delegate; }
    [[nodiscard]] ApplicationState applicationState() const { return m_state; }
    [[nodiscard]] Window* keyWindow() const { return m_keyWindow; }
    void setKeyWindow(Window* window) { m_keyWindow = window; }
    [[nodiscard]] Responder* firstResponder() const { return Responder::currentFirstResponder(); }

    // The orientation of the interface (of the status bar); it changes before the
    // size-transition report, while controllers report theirs changed once the
    // rotation's animations begin (still the old one in that report).
    [[nodiscard]] InterfaceOrientation statusBarOrientation() const {
        return m_statusBarOrientation;
    }
    void setStatusBarOrientation(InterfaceOrientation orientation) {
        m_statusBarOrientation = orientation;
    }
    [[nodiscard]] InterfaceOrientation controllerOrientation() const {
        return m_controllerOrientation;
    }
    void setControllerOrientation(InterfaceOrientation orientation) {
        m_controllerOrientation = orientation;
    }
    [[nodiscard]] InterfaceOrientationMask
    supportedInterfaceOrientationsForWindow(Window* window) const;

    // Life cycle, as reported by the backend.
    void finishLaunching();
    void resignActive();
    void becomeActive();
    void enterBackground();
    void enterForeground();
    void terminate();

    // URLs of the program's own schemes go to the delegate; others to the desktop.
    void registerURLScheme(const QString& scheme);
    [[nodiscard]] bool canOpenURL(const QString& url) const;
    // False when the link cannot be opened at all. A link handed to the desktop is
    // true at once; when no program then opens it, an alert with its address says so.
    bool openURL(const QString& url);
    static constexpr std::chrono::milliseconds openURLBound{20000};

    // A key press: key commands along the responder chain first, then Backspace as
    // deletion and printable text as typed text for the first responder. While a layer
    // is in front of the screen (Window::frontLayer) and the first responder is not on
    // it, only that layer's own commands answer and nothing beneath takes the key.
    // While key presses are held the press is kept (and counts as handled).
    bool sendKeyPress(const std::string& input, KeyModifiers modifiers, const std::string& text);
    // Keys typed while an input is still coming on screen (or going) are kept, and
    // delivered in order once the last hold ends, to whoever has the focus then.
    void holdKeyPresses();
    void releaseKeyPresses();
    [[nodiscard]] bool areKeyPressesHeld() const { return m_keyHolds > 0; }
    // A touch made while keys are held waits behind them, so that the keys act first, as
    // they were typed first (a click right after Return finds the calculation done).
    // False when nothing is held: the window sends the touch itself.
    bool holdTouch(const Window& window, std::function<void()> send);
    // The window is going: its held touches with it.
    void dropHeldTouches(const Window& window);

    // Back to the state of a program that has not launched yet.
    void reset();

private:
    Application() = default;
    void post(const QString& name);
    [[nodiscard]] bool isOwnScheme(const QString& url) const;
    bool deliverKeyPress(const std::string& input, KeyModifiers modifiers, const std::string& text);
    static void showCannotOpenAlert(const QString& url);
    // Runs the responder's command for the key; false when it has none.
    static bool runKeyCommand(Responder& responder, const std::string& input,
                              KeyModifiers modifiers);

    // A held key, or a held touch (a window's `send`).
    struct HeldKey {
        std::string input;
        KeyModifiers modifiers;
        std::string text;
        const Window* window = nullptr;
        std::function<void()> send;
    };

    ApplicationDelegate* m_delegate = nullptr;
    Window* m_keyWindow = nullptr;
    ApplicationState m_state = ApplicationState::Inactive;
    InterfaceOrientation m_statusBarOrientation = InterfaceOrientation::Portrait;
    InterfaceOrientation m_controllerOrientation = InterfaceOrientation::Portrait;
    QStringList m_schemes;
    int m_keyHolds = 0;
    std::deque<HeldKey> m_heldKeys;
    bool m_deliveringHeldKeys = false;
};

} // namespace ui
