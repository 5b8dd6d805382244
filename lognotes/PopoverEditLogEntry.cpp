/*
 * Builds a small form for editing a log entry: a text box under a navigation bar with Done and
 * Cancel, sized for tablet or phone. The box holds ASCII operators; prettyFromAscii and
 * asciiFromPretty convert to and from the display symbols through two ordered tables. Return, an
 * "=" typed at the end, and Escape finish or cancel through the blocks given at construction, but
 * not while the form is still appearing. The application holds key presses while the form appears
 * or disappears. On phones the text box shrinks to fit above the keyboard.
 */
#include "PopoverEditLogEntry.h"

#include <Application.h>
#include <BarButtonItem.h>
#include <Device.h>
#include <Font.h>
#include <LocaleSeparatorCache.h>
#include <NavigationBar.h>
#include <NavigationItem.h>
#include <NotificationCenter.h>
#include <TextView.h>

#include <QRectF>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Replacement = std::pair<const char16_t*, const char16_t*>;

// Both tables are applied in their order, literally and case-sensitively.
constexpr std::array<Replacement, 6> kAsciiToPretty = {{
    {u"/", u"\u00F7"},
    {u"-", u"\u2212"},
    {u"*", u"\u00D7"},
    {u"pi", u"\u03C0"},
    {u"sqrt", u"\u221A"},
    {u"log2", u"log\u2082"},
}};

constexpr std::array<Replacement, 6> kPrettyToAscii = {{
    {u"\u00F7", u"/"},
    {u"\u00D7", u"*"},
    {u"\u03C0", u"pi"},
    {u"\u2212", u"-"},
    {u"\u221A", u"sqrt"},
    {u"log\u2082", u"log2"},
}};

// The text is taken by value, and each pair is applied in turn, so later entries see earlier
// results. Example: "sqrt(2)/pi" becomes "sqrt(2)÷pi", then "sqrt(2)÷π", then "√(2)÷π".
QString replaced(QString text, const std::array<Replacement, 6>& table) {
    for (const auto& [from, to] : table)
        text.replace(QString::fromUtf16(from), QString::fromUtf16(to), Qt::CaseSensitive);
    return text;
}

// The key in the notification's userInfo under which the keyboard's frame is read.
const QString kKeyboardFrameBeginKey = QStringLiteral("UIKeyboardFrameBeginUserInfoKey");

} // namespace

PopoverEditLogEntry::PopoverEditLogEntry(Block finished, Block cancelled)
    : m_editFinishedBlock(std::move(finished)), m_editCancelledBlock(std::move(cancelled)) {
    // The layout is chosen once here; nothing rebuilds it later for the other idiom.
    if (isPadDevice())
        initForPad();
    else
        initForPhone();
}

PopoverEditLogEntry::~PopoverEditLogEntry() {
    // Removing the observer and releasing held keys here means that if the form goes
    // mid-transition, the application is not left holding key presses.
    NotificationCenter::defaultCenter().removeObserver(this);
    holdKeyPresses(false);
}

bool PopoverEditLogEntry::isPadDevice() {
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
}

void PopoverEditLogEntry::initForPad() {
    // Arguments: root frame, text box height, font size.
    buildForm(QRectF(0, 0, 600, 200), 156, 28);
}

void PopoverEditLogEntry::initForPhone() {
    buildForm(QRectF(0, 0, 480, 160), 116, 20);
}

// The bar fills the top of the root view and the text box sits just below it, across the full
// width.
void PopoverEditLogEntry::buildForm(const QRectF& root, double textHeight, double fontSize) {
    auto view = std::make_unique<ui::View>(root);
    const double barHeight = ui::NavigationBar::height;
    m_textBox = view->addSubview(
        std::make_unique<ui::TextView>(QRectF(0, barHeight, root.width(), textHeight)));
    m_textBox->setFont(ui::Font::fontWithName(QStringLiteral("Arial"), fontSize));
    // Both forms stretch with the root view: the phone's with the screen, the tablet's
    // with a popover made narrower to fit a narrow window.
    m_textBox->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    applyCommonTextFieldSettings();

    auto item = std::make_unique<ui::NavigationItem>(QString());
    item->setRightBarButtonItem(std::make_unique<ui::BarButtonItem>(ui::BarButtonSystemItem::Done,
                                                                    [this] { doneEditing(); }));
    item->setLeftBarButtonItem(std::make_unique<ui::BarButtonItem>(ui::BarButtonSystemItem::Cancel,
                                                                   [this] { cancelEditing(); }));
    m_navigationBar = view->addSubview(
        std::make_unique<ui::NavigationBar>(QRectF(0, 0, root.width(), barHeight)));
    m_navigationBar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    // Pushed without animation, since the form is built before it is shown.
    m_navigationBar->pushNavigationItem(std::move(item), false);
    setView(std::move(view));
}

void PopoverEditLogEntry::applyCommonTextFieldSettings() {
    // The desktop has no on-screen keyboard, correction or shortcut bar to configure.
    m_textBox->setDelegate(this);
    // Typed text in the desktop's normal text colour: a light grey is hard to read on white.
    m_textBox->setTextColor(Qt::black);
    m_textBox->setShowsVerticalScrollIndicator(true);
}

void PopoverEditLogEntry::doneEditing() {
    if (m_editFinishedBlock)
        m_editFinishedBlock();
}

void PopoverEditLogEntry::cancelEditing() {
    if (m_editCancelledBlock)
        m_editCancelledBlock();
}

QString PopoverEditLogEntry::prettyFromAscii(QString text) {
    return replaced(std::move(text), kAsciiToPretty);
}

// The grouping separator is removed first so the box never holds it. Example with ",": "1,234×2"
// becomes "1234×2", then "1234*2". An empty separator skips the removal.
QString PopoverEditLogEntry::asciiFromPretty(QString text, const QString& groupingSeparator) {
    if (!groupingSeparator.isEmpty())
        text.remove(groupingSeparator, Qt::CaseSensitive);
    return replaced(std::move(text), kPrettyToAscii);
}

QString PopoverEditLogEntry::getPrettyEquationText() const {
    return prettyFromAscii(m_textBox->text());
}

// The box holds the ASCII form; getPrettyEquationText converts it back for display.
void PopoverEditLogEntry::setTextFromExpression(const QString& expression) {
    m_textBox->setText(asciiFromPretty(expression, currentGroupingSeparator()));
}

std::vector<ui::KeyCommand> PopoverEditLogEntry::keyCommands() const {
    // keyCommands is const, but the handler changes the form, so the command captures a non-const
    // pointer.
    auto* self = const_cast<PopoverEditLogEntry*>(this);
    return {{ui::KeyCommand::inputEscape, ui::KeyModifiers::None,
             [self] { self->keyboardButtonEscape(); }}};
}

void PopoverEditLogEntry::keyboardButtonEscape() {
    // While the form is still appearing, Escape is ignored.
    if (m_isPresenting)
        return;
    m_textBox->resignFirstResponder();
    cancelEditing();
}

bool PopoverEditLogEntry::textViewShouldChangeTextInRangeReplacementText(
    ui::TextView& textView, const ui::TextRange& range, const QString& text) {
    // An "=" typed at the end finishes like Return, as on a desktop calculator.
    const bool endsText = range.location + range.length >= textView.text().size();
    // Any other edit goes through unchanged.
    if (text != QLatin1String("\n") && !(text == QLatin1String("=") && endsText))
        return true;
    // While the form appears, the key finishes nothing, but it is still dropped by the false
    // below.
    if (!m_isPresenting) {
        m_textBox->resignFirstResponder();
        doneEditing();
    }
    return false;
}

void PopoverEditLogEntry::keyboardWillShow(const Notification& notification) {
    const QRectF keyboard = notification.userInfo.value(kKeyboardFrameBeginKey).toRectF();
    // The smaller side is taken as the keyboard's height, whichever way round its frame is
    // reported.
    const double keyboardHeight = std::min(keyboard.width(), keyboard.height());
    QRectF text = m_textBox->frame();
    // The text box keeps its top and ends above the keyboard: the view's height minus the keyboard
    // and the bar.
    text.setHeight(view()->bounds().height() - keyboardHeight - ui::NavigationBar::height);
    m_textBox->setFrame(text);
}

void PopoverEditLogEntry::viewWillAppear(bool animated) {
    if (!isPadDevice()) {
        NotificationCenter::defaultCenter().addObserverForName(
            this, UIKeyboardWillShowNotification, [this](const Notification& notification) {
                const ui::Window* window = view()->window();
                // Only notifications with no object, or from this form's window, resize the box.
                if (!notification.object || notification.object == window)
                    keyboardWillShow(notification);
            });
    }
    m_isActive = true;
    m_isPresenting = true;
    // Key presses are held from here until viewDidAppear releases them.
    holdKeyPresses(true);
    ui::ViewController::viewWillAppear(animated);
}

void PopoverEditLogEntry::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    m_isPresenting = false;
    holdKeyPresses(false);
}

// Returning early on an unchanged value keeps the application's holds and releases paired, even
// when hold(true) or hold(false) is called twice.
void PopoverEditLogEntry::holdKeyPresses(bool hold) {
    // Keys typed while the editor comes or goes are kept and applied once it is up or
    // gone, so fast typing gives what slow typing gives (a Return is not lost).
    if (hold == m_holdsKeyPresses)
        return;
    m_holdsKeyPresses = hold;
    if (hold)
        ui::Application::shared().holdKeyPresses();
    else
        ui::Application::shared().releaseKeyPresses();
}

void PopoverEditLogEntry::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    if (!isPadDevice())
        NotificationCenter::defaultCenter().removeObserverForName(this,
                                                                  UIKeyboardWillShowNotification);
    m_isDismissing = true;
    // Held again while the form goes; viewDidDisappear, or the destructor, releases them.
    holdKeyPresses(true);
}

void PopoverEditLogEntry::viewDidDisappear(bool animated) {
    ui::ViewController::viewDidDisappear(animated);
    m_isActive = false;
    m_isDismissing = false;
    holdKeyPresses(false);
}

ui::InterfaceOrientationMask PopoverEditLogEntry::supportedInterfaceOrientations() const {
    // Without m_allowPortrait only landscape is offered.
    return m_allowPortrait ? ui::orientationMaskAll : ui::orientationMaskLandscape;
}

bool PopoverEditLogEntry::shouldAutorotateToInterfaceOrientation(
    ui::InterfaceOrientation orientation) const {
    // Allowed only when the orientation's bit is in the supported mask.
    return (supportedInterfaceOrientations() & ui::maskOf(orientation)) != 0;
}
