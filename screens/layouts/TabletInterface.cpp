#include "TabletInterface.h"

#include "CalcDisplayLabel.h"
#include "CalculatorViewController.h"
#include "Device.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "InterfaceParts.h"
#include "KeyButton.h"
#include "Label.h"
#include "LogTableViewController.h"
#include "PaintingView.h"
#include "ViewTab.h"
#include "iPadViewController.h"

#include <Localization.h>

#include <algorithm>
#include <array>

namespace {

using Face = TabletInterface::Face;
using Action = TabletInterface::Action;
using Key = TabletInterface::Key;

// Key grids in points: the scientific keys are 64 x 48, the standard ones 88 x 64.
const QString sciFacePrefix = QStringLiteral("bEmpty");
const QString stdFacePrefix = QStringLiteral("bLEmpty");
const QString stitchShadowImage = QStringLiteral("leather-stitch-shadow.png");

constexpr QSizeF sciKey{64, 48};
constexpr QSizeF stdKey{88, 64};
constexpr double sciGap = 6;
constexpr double stdGap = 8;
constexpr double padding = 16;
constexpr double displayHeight = 110;
constexpr int sciColumns = 10;
constexpr int sciRows = 5;
constexpr int stdColumns = 4;
constexpr int stdRows = 6;

const QColor panelColour(38, 34, 32);

// Side panels rest with their centres at x -138 (closed: wholly off the screen, only
// the tab shows) or 138 (open). The tabs hang on their right edges, the notes tab above
// the log tab, in the band above the keypads' top edge in either orientation, so no tab
// lies over a key or the display; a closed tab ends left of where the open panel's
// notes text and buttons begin.
// Tall enough for the notes text frame (29, 7, 227, 562) above the strip of buttons.
constexpr QSizeF sidePanel{276, 620};
constexpr QSizeF sideTab{36, 66};
constexpr double sidePanelTop = 20;
constexpr double closedPanelX = -sidePanel.width() / 2;
// The log table's margin inside its panel; its rows start right of a closed tab.
constexpr double logInset = 8;
constexpr double logLeftInset = 32;
// The panels' buttons sit in a strip along the foot of each panel.
constexpr double buttonStrip = 44;
constexpr double panelButtonsRightMargin = 8;
constexpr double tabOffsetX = sidePanel.width() / 2 + 11;
constexpr double notesTabOffsetY = -sidePanel.height() / 2 + 2 + sideTab.height() / 2;
constexpr double logTabOffsetY = notesTabOffsetY + sideTab.height() + 4;
// Right of an open panel the organiser is scaled down when the window is too narrow for
// its keypads; they start this far into it.
constexpr double keypadInset = 7;
// A large screen's organiser ends this far left of the laid-out right edge.
constexpr double highResInset = 5;
const QColor screenColour(24, 22, 21);

// The leather organiser behind the keypads; its images are recoloured by the screen's
// theme, all but the stitching's shadow. The pocket covers its lower part and the
// settings ribbon hangs from its top edge near the right.
constexpr QSizeF organiser{740, 740};
constexpr QRectF pocketFrame{0, 540, 740, 200};
constexpr QRectF ribbonFrame{680, 0, 40, 140};
// In portrait the organiser sits 14 points in from the right edge, near the top; it keeps
// to the right as the screen turns, leaving room for the panels, and the ribbon stays
// where the tutorial points at it in either orientation.
constexpr QPointF organiserOrigin{14, 40};
constexpr QSizeF designSize{768, 1024};
// Both calculators rest here in the organiser, above the pocket, below the ribbon.
constexpr QPointF calculatorRest{370, 360};
// The settings hint: a note left of the ribbon, pointing at it.
constexpr QRectF touchMeFrame{530, 30, 140, 40};
const QColor touchMeColour(250, 246, 232);

// Functions on the left half, numbers and arithmetic on the right.
const std::array<Key, 48> scientificKeys = {{
    {"2nd", 0, 0, Face::Blue, 1, Action::ToggleInvert},
    {"Rad", 1, 0, Face::Blue, 1, Action::ToggleRadian},
    {"(", 2, 0, Face::Grey},
    {")", 3, 0, Face::Grey},
    {"%", 4, 0, Face::Grey},
    {"sind", 0, 1, Face::Grey},
    {"cosd", 1, 1, Face::Grey},
    {"tand", 2, 1, Face::Grey},
    {"x!", 3, 1, Face::Grey},
    {"π", 4, 1, Face::Grey},
    {"sinh", 0, 2, Face::Grey},
    {"cosh", 1, 2, Face::Grey},
    {"tanh", 2, 2, Face::Grey},
    {"Rand", 3, 2, Face::Grey},
    {"EE", 4, 2, Face::Grey},
    {"log₂", 0, 3, Face::Grey},
    {"ln", 1, 3, Face::Grey},
    {"log", 2, 3, Face::Grey},
    {"x²", 3, 3, Face::Grey},
    {"x³", 4, 3, Face::Grey},
    {"¹⁄ₓ", 0, 4, Face::Grey},
    {"xʸ", 1, 4, Face::Grey},
    {"ˣ√y", 2, 4, Face::Grey},
    {"√", 3, 4, Face::Grey},
    {"±", 4, 4, Face::Grey},
    {"MC", 5, 0, Face::Green},
    {"MR", 6, 0, Face::Green},
    {"MS", 7, 0, Face::Green},
    {"M+", 8, 0, Face::Green},
    {"M-", 9, 0, Face::Green},
    {"7", 5, 1, Face::White},
    {"8", 6, 1, Face::White},
    {"9", 7, 1, Face::White},
    {"AC", 8, 1, Face::Red},
    {"<-", 9, 1, Face::Red},
    {"4", 5, 2, Face::White},
    {"5", 6, 2, Face::White},
    {"6", 7, 2, Face::White},
    {"×", 8, 2, Face::Orange},
    {"÷", 9, 2, Face::Orange},
    {"1", 5, 3, Face::White},
    {"2", 6, 3, Face::White},
    {"3", 7, 3, Face::White},
    {"+", 8, 3, Face::Orange},
    {"−", 9, 3, Face::Orange},
    {"0", 5, 4, Face::White, 2},
    {".", 7, 4, Face::White},
    {"=", 8, 4, Face::Orange, 2},
}};

const std::array<Key, 23> standardKeys = {{
    {"MC", 0, 0, Face::Green}, {"MR", 1, 0, Face::Green}, {"M+", 2, 0, Face::Green},
    {"M-", 3, 0, Face::Green}, {"AC", 0, 1, Face::Red},   {"±", 1, 1, Face::Grey},
    {"%", 2, 1, Face::Grey},   {"÷", 3, 1, Face::Orange}, {"7", 0, 2, Face::White},
    {"8", 1, 2, Face::White},  {"9", 2, 2, Face::White},  {"×", 3, 2, Face::Orange},
    {"4", 0, 3, Face::White},  {"5", 1, 3, Face::White},  {"6", 2, 3, Face::White},
    {"−", 3, 3, Face::Orange}, {"1", 0, 4, Face::White},  {"2", 1, 4, Face::White},
    {"3", 2, 4, Face::White},  {"+", 3, 4, Face::Orange}, {"0", 0, 5, Face::White, 2},
    {".", 2, 5, Face::White},  {"=", 3, 5, Face::Orange},
}};

// Keys whose titles the fonts cannot show, and the clear keys, carry their glyph as an image.
std::optional<QString> glyphImage(const QString& title, bool scientific) {
    static const std::array<std::pair<const char*, const char*>, 3> glyphs = {{
        {"xʸ", "bPowXY.png"},
        {"¹⁄ₓ", "bReciprocal.png"},
        {"ˣ√y", "bRootXY.png"},
    }};
    if (title == QLatin1String("AC"))
        return scientific ? QStringLiteral("bAllClear.png") : QStringLiteral("bLAC.png");
    for (const auto& [name, image] : glyphs)
        if (title == QString::fromUtf8(name))
            return QString::fromLatin1(image);
    return std::nullopt;
}

QString faceImage(const QString& facePrefix, const Key& key) {
    return facePrefix + InterfaceParts::faceName(key.face) + QStringLiteral(".png");
}

QSizeF keypadSize(QSizeF key, double gap, int columns, int rows) {
    return {2 * padding + columns * key.width() + (columns - 1) * gap,
            2 * padding + displayHeight + rows * key.height() + (rows - 1) * gap};
}

QRectF keyFrame(const Key& key, QSizeF size, double gap) {
    const double x = padding + key.column * (size.width() + gap);
    const double y = padding + displayHeight + key.row * (size.height() + gap);
    return {x, y, key.columnSpan * size.width() + (key.columnSpan - 1) * gap, size.height()};
}

std::unique_ptr<ui::View> makePanel(QSizeF size) {
    auto panel = std::make_unique<ui::View>(QRectF(QPointF(0, 0), size));
    panel->setBackgroundColor(panelColour);
    panel->setCornerRadius(12);
    return panel;
}

// Keys whose controller changes title and image with the modes.
void bindOutlet(CalculatorOutlets& o, const QString& title, KeyButton* key, bool scientific) {
    const std::array<std::pair<const char*, ui::Button**>, 12> sci = {{
        {"2nd", &o.bShift},
        {"Rad", &o.bToggleRadMode},
        {"sind", &o.bSin},
        {"cosd", &o.bCos},
        {"tand", &o.bTan},
        {"sinh", &o.bSinh},
        {"cosh", &o.bCosh},
        {"tanh", &o.bTanh},
        {"log₂", &o.bLog2},
        {"ln", &o.bLn},
        {"log", &o.bLog},
        {"AC", &o.bClearSci},
    }};
    if (title == QLatin1String(".")) {
        (scientific ? o.bDecimalSci : o.bDecimalStd) = key;
        return;
    }
    if (!scientific) {
        if (title == QLatin1String("AC"))
            o.bClearStd = key;
        return;
    }
    for (const auto& [name, outlet] : sci)
        if (title == QString::fromUtf8(name))
            *outlet = key;
}

} // namespace

std::unique_ptr<ui::View> TabletInterface::load(CalculatorViewController& owner) {
    // Laid out for the portrait tablet; the window gives the real size and the views
    // follow it by their autoresizing.
    auto root = std::make_unique<ui::View>(QRectF(QPointF(0, 0), designSize));
    root->setBackgroundColor(screenColour);
    CalculatorOutlets& o = owner.outlets();
    addOrganizer(*root, o);
    // The side panels come first: meanwhile the keys' pictures, which the keypads take,
    // go on decoding on other threads. Each view's subviews keep their order.
    addSidePanels(*root, o);
    addLogTable(owner, *o.vLog);
    InterfaceParts::addPanelButtons(owner, o, panelButtonsRightMargin, buttonStrip);
    o.vStdCalculator = o.vOrganizer->addSubview(makeStandardKeypad(owner));
    o.vSciCalculator = o.vOrganizer->addSubview(makeScientificKeypad(owner));
    o.vStdCalculator->setCenter(calculatorRest);
    o.vSciCalculator->setCenter(calculatorRest);
    // The shift key carries the invert mode's look.
    o.bToggleInvertMode = o.bShift;
    o.vStdCalculator->setHidden(true);
    addSettingsRibbon(owner, *o.vOrganizer);
    return root;
}

void TabletInterface::preloadImages() {
    // The keys' pictures go first: building the keypads takes them. The two large pictures
    // follow; they are first needed when drawn.
    QStringList names;
    const auto addKeys = [&names](const auto& keys, const QString& facePrefix) {
        for (const Key& key : keys) {
            names << faceImage(facePrefix, key);
            if (const std::optional<QString> glyph =
                    glyphImage(QString::fromUtf8(key.title), facePrefix == sciFacePrefix))
                names << *glyph;
        }
    };
    // In the order the keypads are built.
    addKeys(standardKeys, stdFacePrefix);
    addKeys(scientificKeys, sciFacePrefix);
    names << stitchShadowImage << PaintingView::defaultImageFileName();
    names.removeDuplicates();
    ui::Image::preloadNamed(names);
}

std::unique_ptr<ui::View> TabletInterface::makeScientificKeypad(CalculatorViewController& owner) {
    auto keypad = makePanel(keypadSize(sciKey, sciGap, sciColumns, sciRows));
    CalculatorOutlets& o = owner.outlets();
    addDisplay(*keypad, keypad->bounds().width(), o.displayLabel, o.equationLabel,
               o.lSciMemoryIndicator, &o.lDegRadMode);
    for (const Key& key : scientificKeys) {
        KeyButton* button =
            addKey(owner, *keypad, key, keyFrame(key, sciKey, sciGap), sciFacePrefix);
        bindOutlet(o, QString::fromUtf8(key.title), button, true);
    }
    return keypad;
}

std::unique_ptr<ui::View> TabletInterface::makeStandardKeypad(CalculatorViewController& owner) {
    auto keypad = makePanel(keypadSize(stdKey, stdGap, stdColumns, stdRows));
    CalculatorOutlets& o = owner.outlets();
    addDisplay(*keypad, keypad->bounds().width(), o.displayLabelStd, o.equationLabelStd,
               o.lStdMemoryIndicator, nullptr);
    for (const Key& key : standardKeys) {
        KeyButton* button =
            addKey(owner, *keypad, key, keyFrame(key, stdKey, stdGap), stdFacePrefix);
        bindOutlet(o, QString::fromUtf8(key.title), button, false);
    }
    return keypad;
}

void TabletInterface::addDisplay(ui::View& keypad, double width, CalcDisplayLabel*& display,
                                 CalcDisplayLabel*& equation, ui::Label*& memory,
                                 ui::Label** degRad) {
    const double inner = width - 2 * padding;
    auto* screen = keypad.addSubview(
        std::make_unique<ui::View>(QRectF(padding, padding, inner, displayHeight - 12)));
    screen->setBackgroundColor(QColor(206, 214, 196));
    screen->setCornerRadius(6);
    const QColor ink(30, 32, 28);
    equation = InterfaceParts::addEquationLabel(*screen, QRectF(12, 6, inner - 24, 28), 18,
                                                QColor(70, 74, 66));
    display = InterfaceParts::addLabel<CalcDisplayLabel>(*screen, QRectF(40, 34, inner - 52, 56),
                                                         44, ink);
    memory = InterfaceParts::addLabel(*screen, QRectF(10, 40, 30, 20), 14, ink);
    memory->setTextAlignment(ui::TextAlignment::Left);
    memory->setText(QStringLiteral("M"));
    if (degRad) {
        *degRad = InterfaceParts::addLabel(*screen, QRectF(10, 64, 40, 20), 14, ink);
        (*degRad)->setTextAlignment(ui::TextAlignment::Left);
    }
}

KeyButton* TabletInterface::addKey(CalculatorViewController& owner, ui::View& keypad,
                                   const Key& key, const QRectF& frame, const QString& facePrefix) {
    auto* button = keypad.addSubview(std::make_unique<KeyButton>(frame));
    InterfaceParts::dressKey(*button, key.title, key.face, faceImage(facePrefix, key),
                             frame.height());
    if (const std::optional<QString> glyph =
            glyphImage(button->currentTitle(), facePrefix == sciFacePrefix))
        button->setImage(ui::Image::imageNamed(*glyph), ui::ControlState::Normal);
    using Handler = void (CalculatorViewController::*)(ui::Control&);
    const Handler handler =
        key.action == Action::ToggleRadian   ? &CalculatorViewController::toggleRadianMode
        : key.action == Action::ToggleInvert ? &CalculatorViewController::toggleInvertMode
                                             : &CalculatorViewController::press;
    button->addTarget(
        &owner, [&owner, handler](ui::Control& sender) { (owner.*handler)(sender); },
        ui::ControlEvent::TouchUpInside);
    return button;
}

void TabletInterface::layout(CalculatorViewController& owner, const QSizeF& size) {
    // The background covers the screen in whatever turn it has.
    if (ui::View* background = owner.outlets().vBackground)
        background->setFrame(QRectF(QPointF(0, 0), size));
    placeOrganizer(owner.outlets(), size);
}

double TabletInterface::openPanelsRight(const CalculatorOutlets& o) {
    double right = 0;
    for (const ui::View* panel : {o.vNotes, o.vLog})
        if (panel && panel->center().x() > closedPanelX + 1)
            right = std::max(right, panel->frame().right());
    return right;
}

void TabletInterface::setOrganizerAway(bool away) {
    m_organizerAway = away;
}

// The keypads keep clear of an open panel: in a window too narrow for both the organiser
// is scaled down, its right edge and its middle kept where the interface file puts them,
// so the keypads stay below the tabs. Every size and every panel state has one place, so
// any sequence of resizes ends where a fresh layout at the last size puts it. Away, it
// waits one frame width to the left for its entrance.
void TabletInterface::placeOrganizer(const CalculatorOutlets& o, const QSizeF& size) const {
    ui::View* organizer = o.vOrganizer;
    if (!organizer)
        return;
    // Until the phone has a screen of its own, it shows the organiser scaled to fit.
    if (ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Phone) {
        const double scale =
            std::min(size.width() / organiser.width(), size.height() / organiser.height());
        organizer->setTransform(QTransform::fromScale(scale, scale));
        organizer->setCenter(QPointF(size.width() / 2, size.height() / 2));
        return;
    }
    const double room = size.width() - organiserOrigin.x() - 1 - openPanelsRight(o);
    double scale = std::min(1.0, room / (organiser.width() - keypadInset));
    const double freeHeight = designSize.height() - organiser.height();
    const double top = organiserOrigin.y() * (size.height() - organiser.height()) / freeHeight;
    const double right = size.width() - organiserOrigin.x();
    // On a large screen the organiser grows from its top right corner, its right edge
    // a little left of the laid-out one.
    QPointF centre(right - scale * organiser.width() / 2, top + organiser.height() / 2);
    if (m_highResScale > 1) {
        scale = m_highResScale;
        centre = QPointF(right - highResInset - scale * organiser.width() / 2,
                         top + scale * organiser.height() / 2);
    }
    const double away = m_organizerAway ? scale * organiser.width() : 0.0;
    organizer->setTransform(QTransform::fromScale(scale, scale));
    organizer->setCenter(centre - QPointF(away, 0));
}

void TabletInterface::setHighResScale(float scale) {
    m_highResScale = scale;
}

void TabletInterface::addOrganizer(ui::View& root, CalculatorOutlets& o) {
    o.vBackground = root.addSubview(std::make_unique<ui::ImageView>());
    o.vOrganizer = root.addSubview(std::make_unique<ui::View>(QRectF(organiserOrigin, organiser)));
    o.vOrganizer->setBackgroundColor(Qt::transparent);
    o.vOrganizer->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin |
                                      ui::AutoresizingFlexibleTopMargin |
                                      ui::AutoresizingFlexibleBottomMargin);
    const QRectF whole(QPointF(0, 0), organiser);
    o.vOrganizerLeather = o.vOrganizer->addSubview(std::make_unique<ui::ImageView>(whole));
    // The shadow's decode, started ahead, is taken only when it is first drawn.
    auto shadow = std::make_unique<ui::ImageView>(whole);
    shadow->setImageNamed(stitchShadowImage);
    o.vOrganizerStitchingShadow = o.vOrganizer->addSubview(std::move(shadow));
    o.vOrganizerStitching = o.vOrganizer->addSubview(std::make_unique<ui::ImageView>(whole));
    o.vOrganizerLeatherPocket =
        o.vOrganizer->addSubview(std::make_unique<ui::ImageView>(pocketFrame));
}

void TabletInterface::addSettingsRibbon(CalculatorViewController& owner, ui::View& organizer) {
    CalculatorOutlets& o = owner.outlets();
    o.bSettingsRibbon = organizer.addSubview(std::make_unique<ui::Button>(ribbonFrame));
    o.bSettingsRibbon->setBackgroundColor(Qt::transparent);
    if (auto* tablet = dynamic_cast<iPadViewController*>(&owner))
        o.bSettingsRibbon->addTarget(
            tablet, [tablet](ui::Control& sender) { tablet->showPopoverSettings(sender); },
            ui::ControlEvent::TouchUpInside);
    o.vTouchMe = organizer.addSubview(std::make_unique<ui::View>(touchMeFrame));
    o.vTouchMe->setBackgroundColor(touchMeColour);
    o.vTouchMe->setCornerRadius(touchMeFrame.height() / 2);
    o.vTouchMe->setUserInteractionEnabled(false);
    o.vTouchMe->setHidden(true);
    auto* caption = o.vTouchMe->addSubview(std::make_unique<ui::Label>(
        QRectF(QPointF(0, 0), touchMeFrame.size()).adjusted(8, 0, -8, 0)));
    caption->setText(Localization::localizedString(QStringLiteral("Settings")) +
                     QStringLiteral(" \u2192"));
    caption->setFont(ui::Font::boldSystemFontOfSize(17));
    caption->setTextColor(InterfaceParts::tabColour);
    caption->setBackgroundColor(Qt::transparent);
    caption->setTextAlignment(ui::TextAlignment::Center);
}

void TabletInterface::addSidePanels(ui::View& root, CalculatorOutlets& o) {
    for (ui::View** panel : {&o.vNotes, &o.vLog}) {
        *panel = root.addSubview(std::make_unique<ui::View>(QRectF(QPointF(0, 0), sidePanel)));
        (*panel)->setCenter(QPointF(closedPanelX, sidePanelTop + sidePanel.height() / 2));
        (*panel)->setBackgroundColor(InterfaceParts::paperColour);
        (*panel)->setCornerRadius(8);
        (*panel)->setClipsToBounds(true);
    }
    o.vNotesPainting = o.vNotes->addSubview(std::make_unique<PaintingView>(o.vNotes->bounds()));
    o.vNotesTab = addTab(root, *o.vNotes, notesTabOffsetY, o.lNotes);
    o.vLogTab = addTab(root, *o.vLog, logTabOffsetY, o.lLog);
}

void TabletInterface::addLogTable(CalculatorViewController& owner, ui::View& panel) {
    InterfaceParts::addLogTable(
        owner, panel,
        panel.bounds().adjusted(logLeftInset, logInset, -logInset, -logInset - buttonStrip));
}

ViewTab* TabletInterface::addTab(ui::View& root, ui::View& panel, double offsetY,
                                 ui::Label*& caption) {
    QRectF frame(QPointF(0, 0), sideTab);
    frame.moveCenter(panel.center() + QPointF(tabOffsetX, offsetY));
    ViewTab* tab = InterfaceParts::addTab(root, panel, frame, 15, caption);
    tab->setViewMinX(closedPanelX);
    return tab;
}
