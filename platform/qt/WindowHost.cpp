#include "WindowHost.h"

#include "ActivityIndicator.h"
#include "Animator.h"
#include "Application.h"
#include "Device.h"
#include "ViewPainter.h"
#include "Window.h"

#include "RunLoop.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <cmath>

namespace ui {
namespace {

std::string keyInput(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Escape:
        return KeyCommand::inputEscape;
    case Qt::Key_Backspace:
        return KeyCommand::inputBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyCommand::inputReturn;
    case Qt::Key_Left:
        return KeyCommand::inputLeftArrow;
    case Qt::Key_Right:
        return KeyCommand::inputRightArrow;
    case Qt::Key_Up:
        return KeyCommand::inputUpArrow;
    case Qt::Key_Down:
        return KeyCommand::inputDownArrow;
    default:
        // With Control held the text is a control character; commands name the letter.
        if ((event.modifiers() & Qt::ControlModifier) && event.key() >= Qt::Key_A &&
            event.key() <= Qt::Key_Z)
            return std::string(1, static_cast<char>('a' + (event.key() - Qt::Key_A)));
        return event.text().toStdString();
    }
}

KeyModifiers modifiers(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers() & ~Qt::KeypadModifier;
    if (m & Qt::ControlModifier)
        return KeyModifiers::Control;
    if (m & Qt::AltModifier)
        return KeyModifiers::Alt;
    return KeyModifiers::None;
}

} // namespace

WindowHost::WindowHost(ui::Window& window)
    : m_window(window), m_shownOrientation(Application::shared().statusBarOrientation()) {
    const QSizeF points = window.bounds().size();
    // Start at one pixel per point, smaller when the desktop is too small.
    double factor = 1.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSizeF room = screen->availableSize() * 0.92;
        factor = std::min({1.0, room.width() / points.width(), room.height() / points.height()});
    }
    m_factor = factor > 0 ? factor : 1.0;
    resize(static_cast<int>(std::lround(points.width() * m_factor)),
           static_cast<int>(std::lround(points.height() * m_factor)));
    m_window.setDisplayRequestHandler([this] { requestUpdate(); });
    m_frameTimer.setInterval(16);
    QObject::connect(&m_frameTimer, &QTimer::timeout, [this] { tick(); });
    m_frameTimer.start();
}

WindowHost::~WindowHost() {
    m_window.setDisplayRequestHandler({});
}

QPointF WindowHost::toPoints(const QPointF& pixels) const {
    return pixels / m_factor;
}

void WindowHost::followInterfaceOrientation() {
    // A turned interface turns the desktop window too.
    if (Application::shared().statusBarOrientation() == m_shownOrientation)
        return;
    m_shownOrientation = Application::shared().statusBarOrientation();
    const QSizeF points = m_window.bounds().size();
    resize(static_cast<int>(std::lround(points.width() * m_factor)),
           static_cast<int>(std::lround(points.height() * m_factor)));
}

void WindowHost::tick() {
    followInterfaceOrientation(); // also for rotations the app asks for
    if (m_window.takeDisplayRequest() || Animator::shared().hasRunningAnimations() ||
        ActivityIndicator::anyAnimating())
        update();
}

void WindowHost::paintEvent(QPaintEvent*) {
    m_window.layoutIfNeeded();
    (void)m_window.takeDisplayRequest();
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(0, 0), size()), Qt::black);
    painter.scale(m_factor, m_factor);
    painter.setClipRect(m_window.bounds());
    ViewPainter::paint(painter, m_window);
}

void WindowHost::fitToOrientation() {
    const InterfaceOrientation orientation = Application::shared().statusBarOrientation();
    const QSizeF full = ui::Window::fullSize(orientation);
    const double w = width();
    const double h = height();
    QSizeF points = full;
    if (Device::current().userInterfaceIdiom() == UserInterfaceIdiom::Pad) {
        m_factor = h / full.height();
        points.setWidth(std::min(full.width(), std::round(w / m_factor)));
    } else {
        m_factor = std::min(w / full.width(), h / full.height());
    }
    if (points != m_window.bounds().size())
        m_window.transitionToSize(points, orientation, 0.0);
    update();
}

void WindowHost::resizeEvent(QResizeEvent*) {
    if (width() <= 0 || height() <= 0)
        return;
    const double aspect = double(width()) / height();
    const InterfaceOrientation current = Application::shared().statusBarOrientation();
    // A window dragged to the other aspect turns the device; a landscape tablet window
    // that is merely narrower than wide stays a landscape split view.
    const bool toLandscape = isPortrait(current) && aspect > 1.0;
    const bool toPortrait = isLandscape(current) && aspect >= 0.68 && aspect <= 0.8;
    if (toLandscape || toPortrait) {
        Device::current().setOrientation(toLandscape ? DeviceOrientation::LandscapeLeft
                                                     : DeviceOrientation::Portrait);
        m_window.attemptRotationToDeviceOrientation();
        m_shownOrientation = Application::shared().statusBarOrientation();
    }
    fitToOrientation();
}

void WindowHost::rotateDevice() {
    Device& device = Device::current();
    const bool portrait = device.orientation() == DeviceOrientation::Portrait ||
                          device.orientation() == DeviceOrientation::PortraitUpsideDown;
    device.setOrientation(portrait ? DeviceOrientation::LandscapeLeft
                                   : DeviceOrientation::Portrait);
    m_window.attemptRotationToDeviceOrientation();
    followInterfaceOrientation();
}

void WindowHost::activateBeforeInput() {
    // The press or key that activates the window can arrive before the activation event;
    // the app becomes active (and restores its state) first, so the input is not undone.
    Application& app = Application::shared();
    if (app.applicationState() == ApplicationState::Inactive)
        app.becomeActive();
}

void WindowHost::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    activateBeforeInput();
    m_pressed = true;
    m_window.sendTouch(TouchPhase::Began, toPoints(event->position()), RunLoop::main().now());
}

void WindowHost::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressed)
        m_window.sendTouch(TouchPhase::Moved, toPoints(event->position()), RunLoop::main().now());
}

void WindowHost::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    m_window.sendTouch(TouchPhase::Ended, toPoints(event->position()), RunLoop::main().now());
}

void WindowHost::wheelEvent(QWheelEvent* event) {
    // One notch (120 units) scrolls 40 points, as a line of text would.
    const QPointF delta = QPointF(event->angleDelta()) / 3.0;
    const QPointF location = toPoints(event->position());
    if (View* hit = m_window.hitTestWithEvent(location, nullptr))
        hit->scrollWheel(delta);
}

void WindowHost::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_R && (event->modifiers() & Qt::ControlModifier)) {
        rotateDevice();
        return;
    }
    activateBeforeInput();
    const std::string text = event->text().toStdString();
    Application::shared().sendKeyPress(keyInput(*event), modifiers(*event), text);
}

bool WindowHost::event(QEvent* event) {
    Application& app = Application::shared();
    switch (event->type()) {
    case QEvent::WindowActivate:
        app.becomeActive();
        break;
    case QEvent::WindowDeactivate:
        app.resignActive();
        break;
    case QEvent::WindowStateChange:
        if (windowStates() & Qt::WindowMinimized)
            app.enterBackground();
        break;
    case QEvent::Expose:
        if (isExposed() && app.applicationState() == ApplicationState::Background &&
            !(windowStates() & Qt::WindowMinimized))
            app.becomeActive();
        break;
    case QEvent::Close:
        if (m_pressed)
            m_window.sendTouch(TouchPhase::Cancelled, QPointF(), RunLoop::main().now());
        app.terminate();
        break;
    default:
        break;
    }
    return QRasterWindow::event(event);
}

} // namespace ui
