/*
 * Builds the phone screen's whole view tree from fixed geometry and two key tables, storing each
 * view the controller needs in its outlets. load stacks the views from back to front: the
 * landscape scientific layer, the notes and log panels with their tabs, and the portrait standard
 * layer. Each key's frame comes from its grid cell, its image from its face and orientation, and
 * its touch handler from its action. Outlets are bound by matching key titles, so a title changed
 * in a table leaves its outlet unset.
 */
#include "PhoneInterface.h"

#include "CalcDisplayLabel.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "InterfaceParts.h"
#include "KeyButton.h"
#include "Label.h"
#include "LogTableViewController.h"
#include "PaintingView.h"
#include "ViewTab.h"
#include "iPhoneViewController.h"

#include <array>

namespace {

using Face = PhoneInterface::Face;
using Action = PhoneInterface::Action;
using Key = PhoneInterface::Key;

// Portrait keys 74 x 60 points; the landscape keys (images of 54 x 40) are drawn 51 wide,
// so that nine columns fit right of the closed panels' tabs.
constexpr QSizeF portraitScreen{320, 568};
// Each column takes 74 plus a 4-point gap. Four columns from x 6 end at 6 + 3*78 + 74 = 314,
// leaving 6 points on the right of the 320-wide screen.
constexpr QSizeF portraitKey{74, 60};
// Nine columns from x 62 with 5-point gaps end at 62 + 8*56 + 51 = 561, inside the 568-wide
// landscape space.
constexpr QSizeF landscapeKey{51, 40};
constexpr QSizeF portraitGap{4, 6};
constexpr QSizeF landscapeGap{5, 5};
// Six rows of 60 with 6-point gaps run from y 170 to 170 + 5*66 + 60 = 560.
constexpr QPointF portraitKeysOrigin{6, 170};
// Landscape keys start right of the closed panels' tabs.
constexpr QPointF landscapeKeysOrigin{62, 92};
constexpr QRectF portraitDisplay{6, 12, 308, 148};
constexpr QRectF landscapeDisplay{34, 8, 526, 77};

// Panels 252 x 343, their 3-point lower border included: the screen scales them to its
// height. They rest closed at the left edge; the tabs hang on their right edges.
constexpr QSizeF sidePanel{252, 343};
constexpr QSizeF sideTab{26, 90};
constexpr double closedPanelX = 7.5 - sidePanel.width() / 2;
// The log table's top and bottom margins; the screen fits its width to the open panel.
constexpr double logMargin = 10;
// The panels' menu buttons along their bottom edges, clear of the log table.
constexpr double panelButtonStrip = 40;
constexpr double panelButtonsMargin = 5;
constexpr double notesTabY = 140;
constexpr double logTabY = 240;

const QColor screenColour(24, 22, 21);
const QColor displayColour(206, 214, 196);
const QColor inkColour(30, 32, 28);

// Keys on a 4 x 6 grid. Every key spans one column and, except backspace, uses the Press action.
const std::array<Key, 24> standardKeys = {{
    {"MC", 0, 0, Face::Green},
    {"MR", 1, 0, Face::Green},
    {"M+", 2, 0, Face::Green},
    {"M-", 3, 0, Face::Green},
    {"AC", 0, 1, Face::Red},
    {"±", 1, 1, Face::Grey},
    {"%", 2, 1, Face::Grey},
    {"÷", 3, 1, Face::Orange},
    {"7", 0, 2, Face::White},
    {"8", 1, 2, Face::White},
    {"9", 2, 2, Face::White},
    {"×", 3, 2, Face::Orange},
    {"4", 0, 3, Face::White},
    {"5", 1, 3, Face::White},
    {"6", 2, 3, Face::White},
    {"−", 3, 3, Face::Orange},
    {"1", 0, 4, Face::White},
    {"2", 1, 4, Face::White},
    {"3", 2, 4, Face::White},
    {"+", 3, 4, Face::Orange},
    {"0", 0, 5, Face::White},
    {".", 1, 5, Face::White},
    {"<-", 2, 5, Face::Red, 1, Action::Backspace},
    {"=", 3, 5, Face::Orange},
}};

// Functions in the four left columns, numbers and arithmetic in the five right ones.
// Each trigonometric key shares its place with a power or logarithm key.
const std::array<Key, 49> scientificKeys = {{
    {"2nd", 0, 0, Face::Blue, 1, Action::ToggleInvert},
    {"trig", 1, 0, Face::Blue, 1, Action::ToggleTrig},
    {"Rad", 2, 0, Face::Blue, 1, Action::ToggleRadian},
    {"π", 3, 0, Face::Grey},
    {"sin", 0, 1, Face::Grey},
    {"ln", 0, 1, Face::Grey},
    {"cos", 1, 1, Face::Grey},
    {"log", 1, 1, Face::Grey},
    {"tan", 2, 1, Face::Grey},
    {"log₂", 2, 1, Face::Grey},
    {"Rand", 3, 1, Face::Grey},
    {"sinh", 0, 2, Face::Grey},
    {"x²", 0, 2, Face::Grey},
    {"cosh", 1, 2, Face::Grey},
    {"xʸ", 1, 2, Face::Grey},
    {"tanh", 2, 2, Face::Grey},
    {"x!", 2, 2, Face::Grey},
    {"EE", 3, 2, Face::Grey},
    {"x³", 0, 3, Face::Grey},
    {"¹⁄ₓ", 1, 3, Face::Grey},
    {"ˣ√y", 2, 3, Face::Grey},
    {"√", 3, 3, Face::Grey},
    {"(", 0, 4, Face::Grey},
    {")", 1, 4, Face::Grey},
    {"±", 2, 4, Face::Grey},
    {"%", 3, 4, Face::Grey},
    {"MC", 4, 0, Face::Green},
    {"MR", 5, 0, Face::Green},
    {"MS", 6, 0, Face::Green},
    {"M+", 7, 0, Face::Green},
    {"M-", 8, 0, Face::Green},
    {"7", 4, 1, Face::White},
    {"8", 5, 1, Face::White},
    {"9", 6, 1, Face::White},
    {"AC", 7, 1, Face::Red},
    {"<-", 8, 1, Face::Red, 1, Action::Backspace},
    {"4", 4, 2, Face::White},
    {"5", 5, 2, Face::White},
    {"6", 6, 2, Face::White},
    {"×", 7, 2, Face::Orange},
    {"÷", 8, 2, Face::Orange},
    {"1", 4, 3, Face::White},
    {"2", 5, 3, Face::White},
    {"3", 6, 3, Face::White},
    {"+", 7, 3, Face::Orange},
    {"−", 8, 3, Face::Orange},
    {"0", 4, 4, Face::White, 2},
    {".", 6, 4, Face::White},
    {"=", 7, 4, Face::Orange, 2},
}};

// Portrait images take the prefix b and landscape ones bL, followed by Empty, the face's name and
// -iphone.png.
QString faceImage(Face face, bool landscape) {
    return QStringLiteral("%1Empty%2-iphone.png")
        .arg(landscape ? QStringLiteral("bL") : QStringLiteral("b"),
             InterfaceParts::faceName(face));
}

// Cells step by key size plus gap, and a span of n covers n keys and the n − 1 gaps between them.
// The scientific 0 key (column 4, row 4, span 2) lands at x 62 + 4*56 = 286 and y 92 + 4*45 = 272,
// and is 107 wide and 40 high.
QRectF keyFrame(const Key& key, QPointF origin, QSizeF size, QSizeF gap) {
    const double x = origin.x() + key.column * (size.width() + gap.width());
    const double y = origin.y() + key.row * (size.height() + gap.height());
    return {x, y, key.columnSpan * size.width() + (key.columnSpan - 1) * gap.width(),
            size.height()};
}

ui::Label* addLabel(ui::View& parent, const QRectF& frame, double fontSize,
                    ui::TextAlignment alignment = ui::TextAlignment::Right) {
    // Uses inkColour, then sets the requested alignment, which is Right unless another is given.
    auto* label = InterfaceParts::addLabel(parent, frame, fontSize, inkColour);
    label->setTextAlignment(alignment);
    return label;
}

// The keys whose titles, images or visibility the screen changes.
void bindScientificOutlet(CalculatorOutlets& o, PhoneOutlets& p, const QString& title,
                          KeyButton* key) {
    // A title listed here binds its outlet, and other titles leave the outlets untouched. Titles
    // must match the tables' UTF-8 titles exactly, including the subscript in log₂.
    const std::array<std::pair<const char*, ui::Button**>, 17> outlets = {{
        {"2nd", &o.bShift},
        {"trig", &p.bToggleTrig},
        {"Rad", &o.bToggleRadMode},
        {"sin", &o.bSin},
        {"cos", &o.bCos},
        {"tan", &o.bTan},
        {"sinh", &o.bSinh},
        {"cosh", &o.bCosh},
        {"tanh", &o.bTanh},
        {"ln", &o.bLn},
        {"log", &o.bLog},
        {"log₂", &o.bLog2},
        {"x²", &p.bSquare},
        {"x!", &p.bFactorial},
        {"xʸ", &p.bPow},
        {"AC", &o.bClearSci},
        {".", &o.bDecimalSci},
    }};
    // Each title is checked against all 17 entries. No entry repeats, so one key sets at most one
    // outlet.
    for (const auto& [name, outlet] : outlets)
        if (title == QString::fromUtf8(name))
            *outlet = key;
}

} // namespace

std::unique_ptr<ui::View> PhoneInterface::load(CalculatorViewController& owner) {
    // A reference dynamic_cast throws std::bad_cast if the owner is not an iPhoneViewController.
    auto& phone = dynamic_cast<iPhoneViewController&>(owner);
    auto root = std::make_unique<ui::View>(QRectF(QPointF(0, 0), portraitScreen));
    root->setBackgroundColor(screenColour);
    CalculatorOutlets& o = owner.outlets();
    // Added first so that it lies behind everything else. Its content uses the landscape space of
    // 568 x 320.
    o.vSciCalculator = root->addSubview(makeScientificLayer(phone));
    addSidePanels(*root, o);
    // Needs o.vLog, so it must follow addSidePanels.
    addLogTable(owner, *o.vLog);
    // Comes after the log table and uses the same strip height that the table's frame leaves free
    // at the panel's bottom.
    InterfaceParts::addPanelButtons(owner, o, panelButtonsMargin, panelButtonStrip);
    // In front of the panels: in portrait nothing of them shows.
    o.vStdCalculator = root->addSubview(makeStandardLayer(phone));
    // The 2nd key doubles as the invert toggle. This must run after makeScientificLayer has bound
    // bShift.
    o.bToggleInvertMode = o.bShift;
    return root;
}

void PhoneInterface::layout(CalculatorViewController&, const QSizeF&) {}

std::unique_ptr<ui::View> PhoneInterface::makeStandardLayer(iPhoneViewController& owner) {
    auto layer = std::make_unique<ui::View>(QRectF(QPointF(0, 0), portraitScreen));
    layer->setBackgroundColor(screenColour);
    auto* display = layer->addSubview(std::make_unique<ui::View>(portraitDisplay));
    display->setBackgroundColor(displayColour);
    display->setCornerRadius(8);
    CalculatorOutlets& o = owner.outlets();
    // Labels are inset 12 points on each side, so they are 308 − 24 = 284 wide.
    const double inner = portraitDisplay.width() - 24;
    o.equationLabelStd =
        InterfaceParts::addEquationLabel(*display, QRectF(12, 10, inner, 30), 20, inkColour);
    o.displayLabelStd = InterfaceParts::addLabel<CalcDisplayLabel>(
        *display, QRectF(12, 46, inner, 90), 60, inkColour);
    o.lStdMemoryIndicator =
        addLabel(*display, QRectF(12, 112, 30, 24), 18, ui::TextAlignment::Left);
    o.lStdMemoryIndicator->setText(QStringLiteral("M"));
    for (const Key& key : standardKeys) {
        KeyButton* button = addKey(
            owner, *layer, key, keyFrame(key, portraitKeysOrigin, portraitKey, portraitGap), false);
        // Outlets are found by the button's current title rather than by the table entry.
        const QString title = button->currentTitle();
        if (title == QLatin1String("AC"))
            o.bClearStd = button;
        else if (title == QLatin1String("."))
            o.bDecimalStd = button;
    }
    return layer;
}

std::unique_ptr<ui::View> PhoneInterface::makeScientificLayer(iPhoneViewController& owner) {
    // Width and height are swapped, giving the landscape space of 568 x 320.
    const QRectF screen(0, 0, portraitScreen.height(), portraitScreen.width());
    auto layer = std::make_unique<ui::View>(screen);
    layer->setBackgroundColor(screenColour);
    auto* content = layer->addSubview(std::make_unique<ui::View>(screen));
    // Stored in the phone outlets, this content view holds the display and every scientific key.
    owner.phoneOutlets().vSciCalcButtonsAndDisplay = content;
    addLandscapeDisplay(*content, owner);
    for (const Key& key : scientificKeys) {
        KeyButton* button =
            addKey(owner, *content, key,
                   keyFrame(key, landscapeKeysOrigin, landscapeKey, landscapeGap), true);
        // The trigonometric keys and the power and logarithm keys that share a cell are all added
        // and bound. Which group shows is left to the screen.
        bindScientificOutlet(owner.outlets(), owner.phoneOutlets(), button->currentTitle(), button);
    }
    return layer;
}

void PhoneInterface::addLandscapeDisplay(ui::View& layer, iPhoneViewController& owner) {
    auto* display = layer.addSubview(std::make_unique<ui::View>(landscapeDisplay));
    PhoneOutlets& p = owner.phoneOutlets();
    p.vDisplay = display;
    // The image fills the display: 526 x 77 at its origin.
    p.landscapeDisplayImage = display->addSubview(
        std::make_unique<ui::ImageView>(QRectF(QPointF(0, 0), landscapeDisplay.size())));
    p.landscapeDisplayImage->setBackgroundColor(displayColour);
    p.landscapeDisplayImage->setCornerRadius(6);
    // The screen sets the frames of the entry and expression labels beside the panels.
    CalculatorOutlets& o = owner.outlets();
    o.displayLabel =
        InterfaceParts::addLabel<CalcDisplayLabel>(*display, QRectF(7, 7, 500, 40), 40, inkColour);
    // The degree/radian label sits at the lower left, and the expression label starts just right
    // of it at x 37.
    o.lDegRadMode = addLabel(*display, QRectF(7, 51, 28, 22), 13, ui::TextAlignment::Left);
    o.equationLabel =
        InterfaceParts::addEquationLabel(*display, QRectF(37, 50, 470, 24), 16, inkColour);
    o.lSciMemoryIndicator = addLabel(*display, QRectF(7, 9, 20, 20), 14, ui::TextAlignment::Left);
    o.lSciMemoryIndicator->setText(QStringLiteral("M"));
}

KeyButton* PhoneInterface::addKey(iPhoneViewController& owner, ui::View& keypad, const Key& key,
                                  const QRectF& frame, bool landscape) {
    auto* button = keypad.addSubview(std::make_unique<KeyButton>(frame));
    InterfaceParts::dressKey(*button, key.title, key.face, faceImage(key.face, landscape),
                             frame.height());
    using Handler = void (iPhoneViewController::*)(ui::Control&);
    // Indexed by Action's value, so the order must stay Press, ToggleRadian, ToggleInvert,
    // ToggleTrig, Backspace. A new action needs a handler at its position.
    static const std::array<Handler, 5> handlers = {
        &iPhoneViewController::press, &iPhoneViewController::toggleRadianMode,
        &iPhoneViewController::toggleInvertMode, &iPhoneViewController::toggleTrigMode,
        &iPhoneViewController::backspacePressed};
    const Handler handler = handlers[static_cast<std::size_t>(key.action)];
    // The lambda holds the owner by reference and the handler by value, so the owner must outlive
    // the button.
    button->addTarget(
        &owner, [&owner, handler](ui::Control& sender) { (owner.*handler)(sender); },
        ui::ControlEvent::TouchUpInside);
    return button;
}

void PhoneInterface::addSidePanels(ui::View& root, CalculatorOutlets& o) {
    // The notes and log panels get the same size, paper colour and closed position, and they clip
    // their subviews to their bounds.
    for (ui::View** panel : {&o.vNotes, &o.vLog}) {
        *panel = root.addSubview(std::make_unique<ui::View>(QRectF(QPointF(0, 0), sidePanel)));
        (*panel)->setCenter(QPointF(closedPanelX, sidePanel.height() / 2));
        (*panel)->setBackgroundColor(InterfaceParts::paperColour);
        (*panel)->setClipsToBounds(true);
    }
    // The screen fits the notes text to the open panel.
    o.vNotesPainting = o.vNotes->addSubview(std::make_unique<PaintingView>(o.vNotes->bounds()));
    // Tabs must be added after setCenter, because their x comes from the panel's moved frame.
    o.vNotesTab = addTab(root, *o.vNotes, notesTabY, o.lNotes);
    o.vLogTab = addTab(root, *o.vLog, logTabY, o.lLog);
}

void PhoneInterface::addLogTable(CalculatorViewController& owner, ui::View& panel) {
    // The table's frame is the panel's bounds less 10 above and 10 + 40 below: y 10, 252 x 283.
    InterfaceParts::addLogTable(
        owner, panel, panel.bounds().adjusted(0, logMargin, 0, -logMargin - panelButtonStrip));
}

ViewTab* PhoneInterface::addTab(ui::View& root, ui::View& panel, double centreY,
                                ui::Label*& caption) {
    QRectF frame(QPointF(0, 0), sideTab);
    // Centred half a tab right of the panel's edge. With the edge at 7.5, the tab spans x 7.5 to
    // 33.5, centred vertically at notesTabY or logTabY.
    frame.moveCenter(QPointF(panel.frame().right() + sideTab.width() / 2, centreY));
    return InterfaceParts::addTab(root, panel, frame, 12, caption);
}
