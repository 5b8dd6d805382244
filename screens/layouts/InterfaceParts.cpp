/*
 * Builds the views the calculator interface files share: dressed keys, right-aligned display
 * labels, the log table, the side-panel tabs and the panels' menu buttons. Each add function makes
 * a view, passes it to the parent through addSubview, styles it and returns a raw pointer to it.
 * addTab attaches a tab to a panel that must already exist. addPanelButtons places five buttons
 * using the log and notes panels' current bounds, so both panels must be built and sized first,
 * and each button forwards its tap to a member function of the controller.
 */
#include "InterfaceParts.h"

#include "CalcDisplayLabel.h"
#include "CalculatorOutlets.h"
#include "CalculatorViewController.h"
#include "Image.h"
#include "KeyButton.h"
#include "LogTableViewController.h"
#include "TableView.h"
#include "ViewTab.h"

#include <array>

namespace {

// Every panel button is 56 by 30 points, with 6 points between neighbours and between the
// rightmost button and the margin.
constexpr QSizeF panelButtonSize{56, 30};
constexpr double panelButtonGap = 6;

} // namespace

// The array is indexed by the enum's order, so it must list the faces in that same order:
// KeyFace::Orange, value 3, gives Orange.
QString InterfaceParts::faceName(KeyFace face) {
    static const std::array<const char*, 6> names = {"White",  "Grey", "Blue",
                                                     "Orange", "Red",  "Green"};
    return QString::fromLatin1(names[static_cast<std::size_t>(face)]);
}

// The title is bold at 40% of the key's height, so a 50-point key gets a 20-point title.
void InterfaceParts::dressKey(KeyButton& key, const char* title, KeyFace face,
                              const QString& faceImage, double height) {
    key.setBackgroundColor(Qt::transparent);
    // The face first: a title set before it would be measured in the button's own font,
    // which the key never shows, and that font loaded for nothing.
    key.setTitleFont(ui::Font::boldSystemFontOfSize(height * 0.4));
    // An empty title leaves the key's title unset rather than setting an empty one.
    if (*title)
        key.setTitle(QString::fromUtf8(title), ui::ControlState::Normal);
    // White faces get dark grey text, and every other colour gets white text.
    key.setTitleColor(face == KeyFace::White ? QColor(40, 40, 40) : QColor(Qt::white),
                      ui::ControlState::Normal);
    key.setBackgroundImage(ui::Image::imageNamed(faceImage), ui::ControlState::Normal);
}

CalcDisplayLabel* InterfaceParts::addEquationLabel(ui::View& parent, const QRectF& frame,
                                                   double fontSize, const QColor& colour) {
    constexpr double minimumFontSize = 12;
    auto* equation = addLabel<CalcDisplayLabel>(parent, frame, fontSize, colour);
    equation->setContent(CalcDisplayLabel::Content::Expression);
    // This overrides addLabel's 0.3 so the text never shrinks below 12 points: a 24-point label
    // may shrink to half its size.
    equation->setMinimumScaleFactor(minimumFontSize / fontSize);
    equation->setLineBreakMode(ui::LineBreakMode::TruncateHead);
    return equation;
}

void InterfaceParts::addLogTable(CalculatorViewController& owner, ui::View& panel,
                                 const QRectF& frame) {
    // The controller is made only on the first load, and a later load reuses it together with its
    // log.
    if (!owner.logController())
        owner.setLogController(std::make_unique<LogTableViewController>());
    ui::TableView* table = owner.logController()->tableView();
    table->setFrame(frame);
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table->setBackgroundColor(Qt::transparent);
    panel.addSubview(table);
    // Reloading after insertion shows the entries the log already holds.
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
    // The caption's frame swaps the tab's width and height, minus margins, because it runs along
    // the tab: a 30 by 120 tab gets a 110 by 22 caption, which is then centred.
    caption = tab->addSubview(
        std::make_unique<ui::Label>(QRectF(0, 0, size.height() - 10, size.width() - 8)));
    caption->setCenter(tab->bounds().center());
    caption->setFont(ui::Font::boldSystemFontOfSize(captionSize));
    caption->setTextColor(paperColour);
    caption->setBackgroundColor(Qt::transparent);
    caption->setTextAlignment(ui::TextAlignment::Center);
    return tab;
}

void InterfaceParts::addPanelButtons(CalculatorViewController& owner, CalculatorOutlets& o,
                                     double rightMargin, double strip) {
    const QSizeF button = panelButtonSize;
    const double gap = panelButtonGap;
    using C = CalculatorViewController;
    // Slots are counted leftward from the right edge, one button plus one gap apart, and both
    // panels take them from the log panel's width: a width of 300 and a margin of 10 give x values
    // of 228, 166 and 104.
    const double right = o.vLog->bounds().width() - rightMargin - gap - button.width();
    const double middle = right - gap - button.width();
    const double left = middle - gap - button.width();
    const auto at = [&](const ui::View* panel, double x) {
        // Each button is centred in the bottom strip: with a strip of 40, the button spans from 35
        // to 5 points above the panel's bottom.
        return QPointF(x, panel->bounds().height() - (strip + button.height()) / 2);
    };
    o.bLogAction = addPanelButton(owner, *o.vLog, QStringLiteral("Actions"), at(o.vLog, left),
                                  &C::showLogActions);
    o.bLogDelete =
        addPanelButton(owner, *o.vLog, QStringLiteral("Erase"), at(o.vLog, right), &C::eraseLog);
    o.bNotesAction = addPanelButton(owner, *o.vNotes, QStringLiteral("Actions"), at(o.vNotes, left),
                                    &C::showNotesActions);
    o.bToggleTextNotes = addPanelButton(owner, *o.vNotes, QStringLiteral("Text"),
                                        at(o.vNotes, middle), &C::toggleTextNotes);
    o.bNotesDelete = addPanelButton(owner, *o.vNotes, QStringLiteral("Erase"), at(o.vNotes, right),
                                    &C::eraseNotes);
}

ui::Button* InterfaceParts::addPanelButton(CalculatorViewController& owner, ui::View& panel,
                                           const QString& title, QPointF origin,
                                           PanelAction action) {
    auto* button = panel.addSubview(std::make_unique<ui::Button>(QRectF(origin, panelButtonSize)));
    // A flexible top margin keeps the button in the bottom strip when the panel's height changes.
    button->setAutoresizingMask(ui::AutoresizingFlexibleTopMargin);
    button->setBackgroundColor(tabColour);
    button->setCornerRadius(6);
    // The font before the title, which is measured in it from then on.
    button->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(13));
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(paperColour, ui::ControlState::Normal);
    // The owner is captured by reference, and the action is called on it with the tapped control
    // as the sender.
    button->addTarget(
        &owner, [&owner, action](ui::Control& sender) { (owner.*action)(sender); },
        ui::ControlEvent::TouchUpInside);
    return button;
}
