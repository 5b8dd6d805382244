#include "InterfaceParts.h"

#include "CalcDisplayLabel.h"
#include "CalculatorViewController.h"
#include "Image.h"
#include "KeyButton.h"
#include "LogTableViewController.h"
#include "TableView.h"
#include "ViewTab.h"

#include <array>

QString InterfaceParts::faceName(KeyFace face) {
    static const std::array<const char*, 6> names = {"White",  "Grey", "Blue",
                                                     "Orange", "Red",  "Green"};
    return QString::fromLatin1(names[static_cast<std::size_t>(face)]);
}

void InterfaceParts::dressKey(KeyButton& key, const char* title, KeyFace face,
                              const QString& faceImage, double height) {
    key.setBackgroundColor(Qt::transparent);
    if (*title)
        key.setTitle(QString::fromUtf8(title), ui::ControlState::Normal);
    key.setTitleColor(face == KeyFace::White ? QColor(40, 40, 40) : QColor(Qt::white),
                      ui::ControlState::Normal);
    key.setTitleFont(ui::Font::boldSystemFontOfSize(height * 0.4));
    key.setBackgroundImage(ui::Image::imageNamed(faceImage), ui::ControlState::Normal);
}

CalcDisplayLabel* InterfaceParts::addEquationLabel(ui::View& parent, const QRectF& frame,
                                                   double fontSize, const QColor& colour) {
    constexpr double minimumFontSize = 12;
    auto* equation = addLabel<CalcDisplayLabel>(parent, frame, fontSize, colour);
    equation->setContent(CalcDisplayLabel::Content::Expression);
    equation->setMinimumScaleFactor(minimumFontSize / fontSize);
    equation->setLineBreakMode(ui::LineBreakMode::TruncateHead);
    return equation;
}

void InterfaceParts::addLogTable(CalculatorViewController& owner, ui::View& panel,
                                 const QRectF& frame) {
    if (!owner.logController())
        owner.setLogController(std::make_unique<LogTableViewController>());
    ui::TableView* table = owner.logController()->tableView();
    table->setFrame(frame);
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table->setBackgroundColor(Qt::transparent);
    panel.addSubview(table);
    table->reloadData();
}

ViewTab* InterfaceParts::addTab(ui::View& root, ui::View& panel, const QRectF& frame,
                                double captionSize, ui::Label*& caption) {
    auto* tab = root.addSubview(std::make_unique<ViewTab>(frame));
    tab->setBackgroundColor(tabColour);
    tab->setCornerRadius(6);
    tab->setContentView(&panel);
    // The caption runs along the tab; the screen turns it upright.
    const QSizeF size = frame.size();
    caption = tab->addSubview(
        std::make_unique<ui::Label>(QRectF(0, 0, size.height() - 10, size.width() - 8)));
    caption->setCenter(tab->bounds().center());
    caption->setFont(ui::Font::boldSystemFontOfSize(captionSize));
    caption->setTextColor(paperColour);
    caption->setBackgroundColor(Qt::transparent);
    caption->setTextAlignment(ui::TextAlignment::Center);
    return tab;
}
