#include "WindowHost.h"

#include "ActivityIndicator.h"
#include "Animator.h"
#include "Application.h"
#include "BufferPages.h"
#include "Device.h"
#include "ViewPainter.h"
#include "Window.h"

#include "RunLoop.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <cmath>
#include <utility>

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
    case Qt::Key_Home:
        return KeyCommand::inputHome;
    case Qt::Key_End:
        return KeyCommand::inputEnd;
    case Qt::Key_Delete:
        return KeyCommand::inputDelete;
    default:
        // A line feed (xdotool types one for "\n") ends a line as Return does.
        if (event.text() == QLatin1String("\n"))
            return KeyCommand::inputReturn;
        // With Control held the text is a control character (or nothing, for punctuation);
        // commands name the key's own character, letters in lower case.
        if ((event.modifiers() & Qt::ControlModifier) && event.key() > Qt::Key_Space &&
            event.key() <= Qt::Key_AsciiTilde)
            return std::string(1, static_cast<char>(QChar::toLower(event.key())));
        return event.text().toStdString();
    }
}

bool movesTheCaret(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
           key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End;
}

// Shift counts with the keys that move the caret (it extends the selection) and with
// Control (Ctrl+Shift+Z is not Ctrl+Z); elsewhere it just chose the typed character.
KeyModifiers modifiers(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    KeyModifiers held = KeyModifiers::None;
    if (m & Qt::ControlModifier)
        held = held | KeyModifiers::Control;
    if (m & Qt::AltModifier)
        held = held | KeyModifiers::Alt;
    if ((m & Qt::ShiftModifier) && (movesTheCaret(event.key()) || (m & Qt::ControlModifier)))
        held = held | KeyModifiers::Shift;
    return held;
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
    setMinimumSize(minimumWindowSize());
    m_window.setDisplayRequestHandler([this] { requestFrame(); });
    m_frameTimer.setInterval(16);
    QObject::connect(&m_frameTimer, &QTimer::timeout, [this] { tick(); });
    m_frameTimer.start();
    RunLoop::main().setFrameHandler([this] { paintPendingFrame(); },
                                    [this] { return hasPendingFrame(); });
}

void WindowHost::connectAccessibility() {
    QAccessible::setRootObject(QCoreApplication::instance());
}

std::unique_ptr<WindowHost> WindowHost::showLaunched(ui::Window& window, const QString& title) {
    Application::shared().finishLaunching();
    // The launch's own turn to a supported orientation ends on the loop's next turn; it
    // ends before the window shows, so its end does not close what the first keys open.
    RunLoop::main().runPending();
    auto host = std::make_unique<WindowHost>(window);
    host->setTitle(title);
    window.layoutIfNeeded();
    host->show();
    return host;
}

WindowHost::~WindowHost() {
    RunLoop::main().setFrameHandler({});
    m_window.setDisplayRequestHandler({});
}

bool WindowHost::hasPendingFrame() const {
    return !m_painting && isExposed() && m_window.isDisplayRequested();
}

bool WindowHost::frameIntervalPassed() {
    const RunLoop& loop = RunLoop::main();
    return loop.now() >= loop.lastFrameTime() + RunLoop::frameInterval;
}

void WindowHost::requestFrame() {
    // Within a frame interval of the last frame the tick paints the change, so a burst
    // of changes costs one frame.
    if (frameIntervalPassed())
        requestUpdate();
}

void WindowHost::paintPendingFrame() {
    // Paints now rather than on Qt's next update, so that work queued after a change
    // runs with the change on screen (an activity overlay shown before slow work).
    if (!hasPendingFrame())
        return;
    paintAgain();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &request);
}

QPointF WindowHost::toPoints(const QPointF& pixels) const {
    return (pixels - m_origin) / m_factor;
}

QSize WindowHost::minimumWindowSize() {
    // Tall enough for the device's short side, and narrow enough for the narrowest split
    // view, at the smallest readable scale.
    const QSizeF portrait = Device::current().profile().portraitSize;
    const double narrowest = std::min(portrait.width(), narrowestSplitWidth);
    return QSize(static_cast<int>(std::lround(narrowest * minimumFactor)),
                 static_cast<int>(std::lround(portrait.width() * minimumFactor)));
}

QRectF WindowHost::screenArea() const {
    return QRectF(m_origin, m_window.bounds().size() * m_factor);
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
    const bool deferred = std::exchange(m_frameDeferred, false);
    if (m_window.takeDisplayRequest() || deferred || isAnimating())
        paintAgain();
}

void WindowHost::paintAgain() {
    m_frameKept = false;
    update();
}

bool WindowHost::isAnimating() {
    return Animator::shared().hasRunningAnimations() || ActivityIndicator::anyAnimating();
}

void WindowHost::paintEvent(QPaintEvent*) {
    // The backing store keeps the last frame, and Qt shows it again after this returns. Qt
    // asks twice for a new window's first frame, and again for a window that was covered.
    if (m_frameKept && !m_window.isDisplayRequested() && !isAnimating())
        return;
    m_painting = true;
    ++m_paintedFrames;
    QPainter painter(this);
    paintFrame(painter);
    m_painting = false;
    m_frameKept = true;
    RunLoop::main().frameCommitted();
}

void WindowHost::paintFrame(QPainter& painter) {
    m_window.layoutIfNeeded();
    (void)m_window.takeDisplayRequest();
    preparePixels(painter);
    painter.fillRect(QRect(QPoint(0, 0), size()), QColor::fromRgb(surroundColor));
    painter.fillRect(screenArea(), Qt::black);
    painter.translate(m_origin);
    painter.scale(m_factor, m_factor);
    painter.setClipRect(m_window.bounds());
    ViewPainter::paint(painter, m_window);
}

void WindowHost::preparePixels(const QPainter& painter) {
    // A new backing store (the first frame's, or after a resize) is about to be written
    // whole: its pages are faulted in by one call rather than one at a time as the first
    // fill reaches them, which took most of the first frame's painting.
    const QPaintEngine* engine = painter.paintEngine();
    const auto* pixels = engine ? dynamic_cast<const QImage*>(engine->paintDevice()) : nullptr;
    if (!pixels || pixels->constBits() == m_preparedPixels)
        return;
    m_preparedPixels = pixels->constBits();
    BufferPages::prepare(pixels->constBits(), static_cast<std::size_t>(pixels->sizeInBytes()));
}

QImage WindowHost::renderFrame() {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    paintFrame(painter);
    return image;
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
    m_origin = QPointF((w - points.width() * m_factor) / 2, (h - points.height() * m_factor) / 2);
    paintAgain();
}

void WindowHost::resizeEvent(QResizeEvent*) {
    m_frameKept = false;
    if (width() <= 0 || height() <= 0)
        return;
    const double aspect = double(width()) / height();
    const InterfaceOrientation current = Application::shared().statusBarOrientation();
    // A window dragged to the other aspect turns the device; a landscape tablet window
    // that is merely narrower than wide stays a landscape split view.
    const bool toLandscape = isPortrait(current) && aspect > 1.0;
    const bool toPortrait = isLandscape(current) && aspect >= 0.68 && aspect <= 0.8;
    if (toLandscape || toPortrait) {
        turnDevice(toLandscape ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait);
        m_shownOrientation = Application::shared().statusBarOrientation();
    }
    fitToOrientation();
}

void WindowHost::rotateDevice() {
    const DeviceOrientation current = Device::current().orientation();
    const bool portrait =
        current == DeviceOrientation::Portrait || current == DeviceOrientation::PortraitUpsideDown;
    turnDevice(portrait ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait);
    followInterfaceOrientation();
}

// A turn the app refuses is undone: the device goes back to the interface's orientation,
// so later size changes lay the screen out for the orientation it kept.
void WindowHost::turnDevice(DeviceOrientation turned) {
    Device::current().setOrientation(turned);
    m_window.attemptRotationToDeviceOrientation();
    const InterfaceOrientation shown = Application::shared().statusBarOrientation();
    if (interfaceOrientationForDevice(turned) != shown)
        Device::current().setOrientation(deviceOrientationForInterface(shown));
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
    if (event->key() == Qt::Key_Q && (event->modifiers() & Qt::ControlModifier)) {
        close(); // as the window's close button: the app is told and saves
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
    case QEvent::UpdateRequest:
        // One frame per interval: a request that comes sooner waits for the tick.
        if (!frameIntervalPassed()) {
            m_frameDeferred = true;
            return true;
        }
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
