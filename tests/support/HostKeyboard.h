#pragma once

#include <WindowHost.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QString>

// Types through the desktop window's host, as a keyboard does: each character becomes
// a key press sent to the host at once; between two presses no time passes on the
// test's clock, so keys come faster than any animation. "\n" is Return, "\x1b" Escape,
// "\b" Backspace. The host is never shown, so it leaves the window's size alone until
// a test resizes it.
class HostKeyboard {
public:
    explicit HostKeyboard(ui::Window& window) : m_host(window) {}

    void type(const QString& keys) {
        for (const QChar c : keys)
            press(c);
    }

    void press(QChar c) {
        if (c == QLatin1Char('\n'))
            press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else if (c == QLatin1Char('\x1b'))
            press(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        else if (c == QLatin1Char('\b'))
            press(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        else
            press(c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }

    void press(int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(&m_host, &event);
    }

    // The desktop window dragged to this size in pixels.
    void resize(const QSize& size) {
        const QSize old = m_host.size();
        m_host.resize(size);
        QResizeEvent event(size, old);
        QCoreApplication::sendEvent(&m_host, &event);
    }
    [[nodiscard]] QSize size() const { return m_host.size(); }

private:
    ui::WindowHost m_host;
};
