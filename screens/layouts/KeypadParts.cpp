/*
 * Builds the calculator's shared view pieces: face names for key images, right-aligned display
 * labels, keys, the log table and a panel tab. Each add function puts its view into the given
 * parent and, except addLogTable, returns it for the caller to store.
 */
#include "KeypadParts.h"

#include "CalculatorViewController.h"
#include "Font.h"
#include "Image.h"
#include "KeyButton.h"
#include "Label.h"
#include "LogTableViewController.h"
#include "TableView.h"
#include "ViewTab.h"

#include <array>

QString KeypadParts::faceName(Face face) {
    static const std::array<const char*, 6> names = {"White",  "Grey", "Blue",
                                                     "Orange", "Red",  "Green"};
    // The array follows the enum's order, so Face::Blue (value 2) gives "Blue". A new face needs a
    // name at the same position.
    return QString::fromLatin1(names[static_cast<std::size_t>(face)]);
}

ui::Label* KeypadParts::addDisplayLabel(ui::View& parent, const QRectF& frame, double fontSize,
                                        const QColor& colour) {
    auto* label = parent.addSubview(std::make_unique<ui::Label>(frame));
    label->setFont(ui::Font::systemFontOfSize(fontSize));
    label->setTextColor(colour);
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(ui::TextAlignment::Right);
    label->setAdjustsFontSizeToFitWidth(true);
    // Fitting may shrink the text down to 30% of fontSize.
    label->setMinimumScaleFactor(0.3);
    return label;
}

KeyButton* KeypadParts::addKey(ui::View& keypad, const QRectF& frame, const QString& title,
                               Face face, const QString& faceImage) {
    auto* button = keypad.addSubview(std::make_unique<KeyButton>(frame));
    button->setBackgroundColor(Qt::transparent);
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(face == Face::White ? QColor(40, 40, 40) : QColor(Qt::white),
                          ui::ControlState::Normal);
    // The title font scales with the key, so a key 60 points high gets a 24-point title.
    button->setTitleFont(ui::Font::boldSystemFontOfSize(frame.height() * 0.4));
    button->setBackgroundImage(ui::Image::imageNamed(faceImage), ui::ControlState::Normal);
    return button;
}

void KeypadParts::addLogTable(CalculatorViewController& owner, ui::View& panel,
                              const QRectF& frame) {
    // The log controller is made only once. Later loads reuse its table and add it to the new
    // panel.
    if (!owner.logController())
        owner.setLogController(std::make_unique<LogTableViewController>());
    ui::TableView* table = owner.logController()->tableView();
    table->setFrame(frame);
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table->setBackgroundColor(Qt::transparent);
    panel.addSubview(table);
    table->reloadData();
}

ViewTab* KeypadParts::addTab(ui::View& root, ui::View& panel, const QRectF& frame,
                             double captionSize, ui::Label*& caption) {
    auto* tab = root.addSubview(std::make_unique<ViewTab>(frame));
    tab->setBackgroundColor(tabColour);
    tab->setCornerRadius(6);
    tab->setContentView(&panel);
    // The caption runs along the tab; the screen turns it upright.
    const QSizeF size = frame.size();
    // Width and height are swapped for the upright caption, less the insets. A 26 x 90 tab gets an
    // 80 x 18 caption, centred on the tab.
    caption = tab->addSubview(
        std::make_unique<ui::Label>(QRectF(0, 0, size.height() - 10, size.width() - 8)));
    caption->setCenter(tab->bounds().center());
    caption->setFont(ui::Font::boldSystemFontOfSize(captionSize));
    caption->setTextColor(paperColour);
    caption->setBackgroundColor(Qt::transparent);
    caption->setTextAlignment(ui::TextAlignment::Center);
    return tab;
}
