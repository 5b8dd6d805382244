/*
 * Builds the compact split-view calculator: a display, a two-page scroller of function keys and a
 * fixed keypad below it. It binds each named key to an outlet and each key's action to a
 * controller handler. load must run before layout, because it creates the display and keypad views
 * and records every fixed key with its table entry. layout then sizes the views from the bottom
 * up: fixed keys against the bottom margin, the scroller above them, and the display filling the
 * space that is left. m_pager keeps the page indicators in step with the scroller.
 */
#include "SplitViewInterface.h"

#include "CalcDisplayLabel.h"
#include "CompactOutlets.h"
#include "CompactViewController.h"
#include "Font.h"
#include "Image.h"
#include "KeyButton.h"
#include "Label.h"
#include "PageControl.h"
#include "ScrollView.h"

#include <array>

namespace {

using Face = SplitViewInterface::Face;
using Action = SplitViewInterface::Action;
using Key = SplitViewInterface::Key;

const QColor screenColour(24, 22, 21);
const QColor displayColour(206, 214, 196);
const QColor inkColour(30, 32, 28);
const QColor equationInk(70, 74, 66);

// Rows of the paged keys, in content coordinates; the first five of a row lie on the
// first page, the rest on the second. The x the controller gives them.
constexpr std::array<double, 3> pagedRowY = {20, 84, 148};
// The width the paged keys are first laid out for, before the controller places them.
constexpr double referenceWidth = 320;
// Room above the display's texts and between the display and the keys.
constexpr double displayInset = 12;

// Columns 0-4 are the first page, 5-9 the second.
const std::array<Key, 26> pagedKeys = {{
    {"", 0, 0, Face::Blue, 1, Action::ToggleInvert},
    {"Rad", 1, 0, Face::Blue, 1, Action::ToggleRadian},
    {"x²", 2, 0, Face::Grey},
    {"xʸ", 3, 0, Face::Grey},
    {"√", 4, 0, Face::Grey},
    {"", 5, 0, Face::Blue, 1, Action::ToggleInvert},
    {"sinh", 6, 0, Face::Grey},
    {"cosh", 7, 0, Face::Grey},
    {"tanh", 8, 0, Face::Grey},
    {"Rand", 9, 0, Face::Grey},
    {"sind", 0, 1, Face::Grey},
    {"cosd", 1, 1, Face::Grey},
    {"tand", 2, 1, Face::Grey},
    {"x³", 3, 1, Face::Grey},
    {"ˣ√y", 4, 1, Face::Grey},
    {"MC", 5, 1, Face::Green},
    {"MR", 6, 1, Face::Green},
    {"MS", 7, 1, Face::Green},
    {"M+", 8, 1, Face::Green},
    {"M-", 9, 1, Face::Green},
    {"ln", 0, 2, Face::Grey},
    {"log", 1, 2, Face::Grey},
    {"log₂", 2, 2, Face::Grey},
    {"¹⁄ₓ", 3, 2, Face::Grey},
    {"x!", 4, 2, Face::Grey},
    {"EE", 5, 2, Face::Grey},
}};

// Five columns and five rows. The 0 and = keys each span two columns, so row 4 has three keys
// filling all five cells.
const std::array<Key, 23> fixedKeys = {{
    {"<-", 0, 0, Face::Red, 1, Action::Backspace},
    {"AC", 1, 0, Face::Red},
    {"%", 2, 0, Face::Grey},
    {"±", 3, 0, Face::Grey},
    {"÷", 4, 0, Face::Orange},
    {"(", 0, 1, Face::Grey},
    {"7", 1, 1, Face::White},
    {"8", 2, 1, Face::White},
    {"9", 3, 1, Face::White},
    {"×", 4, 1, Face::Orange},
    {")", 0, 2, Face::Grey},
    {"4", 1, 2, Face::White},
    {"5", 2, 2, Face::White},
    {"6", 3, 2, Face::White},
    {"−", 4, 2, Face::Orange},
    {"π", 0, 3, Face::Grey},
    {"1", 1, 3, Face::White},
    {"2", 2, 3, Face::White},
    {"3", 3, 3, Face::White},
    {"+", 4, 3, Face::Orange},
    {"0", 0, 4, Face::White, 2},
    {".", 2, 4, Face::White},
    {"=", 3, 4, Face::Orange, 2},
}};

// One image per face, named bEmpty, then the face's name, then -Split.png.
QString faceImage(Face face) {
    return QStringLiteral("bEmpty%1-Split.png").arg(InterfaceParts::faceName(face));
}

// Keys the controller reaches by name.
void bindOutlet(CompactOutlets& o, const Key& key, KeyButton* button) {
    const std::array<std::pair<const char*, ui::Button**>, 13> named = {{
        {"Rad", &o.bToggleRadMode},
        {"sind", &o.bSin},
        {"cosd", &o.bCos},
        {"tand", &o.bTan},
        {"sinh", &o.bSinh},
        {"cosh", &o.bCosh},
        {"tanh", &o.bTanh},
        {"ln", &o.bLn},
        {"log", &o.bLog},
        {"log₂", &o.bLog2},
        {"AC", &o.bClear},
        {"<-", &o.bBackspace},
        {".", &o.bDecimal},
    }};
    // Both invert keys have an empty title, so they are told apart by order. The first
    // ToggleInvert key in pagedKeys (column 0) becomes bShift and the second (column 5) becomes
    // bShift2. This relies on bShift being null before load.
    if (key.action == Action::ToggleInvert) {
        (o.bShift ? o.bShift2 : o.bShift) = button;
        return;
    }
    // Other keys bind by exact title. A title with no entry, such as 7, leaves every outlet alone.
    for (const auto& [title, outlet] : named)
        if (QString::fromUtf8(key.title) == QString::fromUtf8(title))
            *outlet = button;
}

} // namespace

double SplitViewInterface::keyWidth(double width) {
    // The width, less both margins and the gaps between columns, is shared equally among the
    // columns.
    return (width - 2 * margin - (columns - 1) * gap) / columns;
}

std::unique_ptr<ui::View> SplitViewInterface::load(CompactViewController& owner,
                                                   CompactOutlets& outlets) {
    // The 320 x 1024 root is a reference size. layout at the end sets the frames that are created
    // empty here.
    auto root = std::make_unique<ui::View>(QRectF(0, 0, referenceWidth, 1024));
    root->setBackgroundColor(screenColour);
    addDisplay(*root, outlets);
    addPagedKeys(owner, *root, outlets);
    addFixedKeys(owner, *root, outlets);
    // The labels, keypad and fixed keys are created with empty frames and get their size only
    // here.
    layout(outlets, root->bounds().size());
    return root;
}

void SplitViewInterface::addDisplay(ui::View& root, CompactOutlets& o) {
    m_display = root.addSubview(std::make_unique<ui::View>());
    m_display->setBackgroundColor(displayColour);
    m_display->setCornerRadius(6);
    o.equationLabel =
        InterfaceParts::addLabel<CalcDisplayLabel>(*m_display, QRectF(), 18, equationInk);
    o.equationLabel->setContent(CalcDisplayLabel::Content::Expression);
    o.displayLabel =
        InterfaceParts::addLabel<CalcDisplayLabel>(*m_display, QRectF(), 44, inkColour);
    o.lMemoryIndicator = InterfaceParts::addLabel(*m_display, QRectF(), 14, inkColour);
    o.lMemoryIndicator->setTextAlignment(ui::TextAlignment::Left);
    o.lMemoryIndicator->setText(QStringLiteral("M"));
    o.lDegRadMode = InterfaceParts::addLabel(*m_display, QRectF(), 14, inkColour);
    o.lDegRadMode->setTextAlignment(ui::TextAlignment::Left);
}

void SplitViewInterface::addPagedKeys(CompactViewController& owner, ui::View& root,
                                      CompactOutlets& o) {
    o.lScrollView = root.addSubview(std::make_unique<ui::ScrollView>());
    // Paging lets the scroller settle on whole pages, whose offsets KeypadPager compares with half
    // the width.
    o.lScrollView->setPaging(ui::Paging::On);
    o.lScrollView->setBounce(ui::Bounce::Off);
    o.lScrollView->setShowsHorizontalScrollIndicator(false);
    o.lScrollView->setShowsVerticalScrollIndicator(false);
    // Twice the reference width: one page for each five columns.
    o.vSciButtons = o.lScrollView->addSubview(
        std::make_unique<ui::View>(QRectF(0, 0, 2 * referenceWidth, scrollerHeight)));
    const double width = keyWidth(referenceWidth);
    for (const Key& key : pagedKeys) {
        // x depends only on the column, so columns 5–9 continue to the right of columns 0–4.
        // layout does not move these keys.
        const double x = margin + key.column * (width + gap);
        bindOutlet(
            o, key,
            addKey(owner, *o.vSciButtons, key,
                   QRectF(x, pagedRowY[static_cast<std::size_t>(key.row)], width, keyHeight)));
    }
    // Both indicators get the page count and their fitted size, placed at y 225 in the keys'
    // content view. attach sets the count again and links them to the scroller.
    for (ui::PageControl** indicator : {&o.vPageControl1, &o.vPageControl2}) {
        *indicator = o.vSciButtons->addSubview(std::make_unique<ui::PageControl>());
        (*indicator)->setNumberOfPages(KeypadPager::pageCount);
        (*indicator)->sizeToFit();
        (*indicator)->setFrame(QRectF(QPointF(0, 225), (*indicator)->bounds().size()));
    }
    // attach syncs both indicators with the scroller's current offset right away.
    m_pager.attach(*o.lScrollView, *o.vPageControl1, *o.vPageControl2);
}

void SplitViewInterface::addFixedKeys(CompactViewController& owner, ui::View& root,
                                      CompactOutlets& o) {
    // The keys sit in a box at the left margin; the backspace key's own x (0) is also
    // the paged keys' left margin, which the controller measures through both.
    m_keypad = root.addSubview(std::make_unique<ui::View>());
    for (const Key& key : fixedKeys) {
        KeyButton* button = addKey(owner, *m_keypad, key, QRectF());
        bindOutlet(o, key, button);
        // The pointer into the static fixedKeys table stays valid for the program's whole run, so
        // layout can read each key's grid place later.
        m_fixedKeys.emplace_back(&key, button);
    }
}

KeyButton* SplitViewInterface::addKey(CompactViewController& owner, ui::View& parent,
                                      const Key& key, const QRectF& frame) {
    auto* button = parent.addSubview(std::make_unique<KeyButton>(frame));
    InterfaceParts::dressKey(*button, key.title, key.face, faceImage(key.face), keyHeight);
    using Handler = void (CompactViewController::*)(ui::Control&);
    // Actions other than the three named ones map to press.
    const Handler handler =
        key.action == Action::ToggleRadian   ? &CompactViewController::toggleRadianMode
        : key.action == Action::ToggleInvert ? &CompactViewController::toggleInvertMode
        : key.action == Action::Backspace    ? &CompactViewController::backspacePressed
                                             : &CompactViewController::press;
    button->addTarget(
        &owner, [&owner, handler](ui::Control& sender) { (owner.*handler)(sender); },
        ui::ControlEvent::TouchUpInside);
    return button;
}

void SplitViewInterface::layout(CompactOutlets& o, const QSizeF& size) const {
    const double width = size.width();
    // The fixed keypad's top is the size's height, less the bottom margin and fixedRows rows of
    // keys with the gaps between them.
    const double keysTop = size.height() - margin - fixedRows * keyHeight - (fixedRows - 1) * gap;
    // The scroller ends one margin above the keypad.
    const double scrollerTop = keysTop - margin - scrollerHeight;
    const double bw = keyWidth(width);
    m_keypad->setFrame(
        QRectF(margin, keysTop, width - 2 * margin, fixedRows * keyHeight + (fixedRows - 1) * gap));
    // Each fixed key's frame is relative to m_keypad and comes from its grid place and the width
    // bw for this size. A span of 2 covers two keys and one gap.
    for (const auto& [key, button] : m_fixedKeys)
        button->setFrame(QRectF(key->column * (bw + gap), key->row * (keyHeight + gap),
                                key->columnSpan * bw + (key->columnSpan - 1) * gap, keyHeight));
    o.lScrollView->setFrame(QRectF(0, scrollerTop, width, scrollerHeight));
    // The content stays two scroller widths wide, so each page is exactly one scroller width.
    o.vSciButtons->setFrame(QRectF(0, 0, 2 * width, scrollerHeight));

    // The display takes the space from the top margin down to one margin above the scroller.
    const QRectF display(margin, margin, width - 2 * margin, scrollerTop - 2 * margin);
    m_display->setFrame(display);
    const double inner = display.width() - 2 * displayInset;
    const double bottom = display.height() - displayInset;
    // Labels are placed upward from the display's inner bottom. The entry text takes the last 56
    // points, right of a left strip that holds the memory indicator (52 to 32 up) and the mode
    // label (28 to 8 up). The expression sits above it, from 88 to 60 up.
    o.displayLabel->setFrame(QRectF(displayInset + 24, bottom - 56, inner - 24, 56));
    o.equationLabel->setFrame(QRectF(displayInset, bottom - 88, inner, 28));
    o.lMemoryIndicator->setFrame(QRectF(displayInset, bottom - 52, 30, 20));
    o.lDegRadMode->setFrame(QRectF(displayInset, bottom - 28, 40, 20));
}
