/*
 * Builds the upgrade prompt's view tree in code. load is the only entry: it makes a root of fixed
 * size, then runs addBar and addIconAndText in that order. Each of these puts its views into the
 * tree and hands raw pointers to them back through the caller's Outlets. The button actions are
 * stored in the bar's items, and the Screen choice only picks the Metrics that size the margins,
 * icon and font.
 */
#include "PopupAlertInterface.h"

#include "Autoresizing.h"
#include "BarButtonItem.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "TextView.h"

#include <QImage>
#include <QPainter>

namespace {

// The root's size in points, the same as UpgradePopup::contentSize, which the sheet is later
// fitted to.
constexpr double width = 750;
constexpr double height = 660;
constexpr double iconSide = 120;

// The sheet's margins, icon and text size as laid out at its own size on a tablet.
constexpr PopupAlertInterface::Metrics sheetMetrics{32, 120, 22};
// A phone shows the prompt as its whole screen, less than half the sheet's height: a
// smaller icon and text keep the whole offer, its closing question too, in view.
constexpr PopupAlertInterface::Metrics phoneMetrics{16, 60, 17};
const QColor sheetColour(248, 246, 240);

// The app's icon: a calculator key in the organiser's leather brown.
ui::Image iconImage() {
    // The icon is drawn at twice its side, 240 by 240 pixels, and handed to ui::Image with scale
    // 2.0, so it stands for 120 by 120 points; the 40-pixel inset of the inner key is 20 points.
    QImage image(static_cast<int>(iconSide) * 2, static_cast<int>(iconSide) * 2,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(122, 74, 42));
    painter.drawRoundedRect(QRectF(0, 0, image.width(), image.height()), 48, 48);
    painter.setBrush(QColor(246, 242, 228));
    painter.drawRoundedRect(QRectF(40, 40, image.width() - 80, image.height() - 80), 24, 24);
    painter.setPen(QColor(122, 74, 42));
    QFont font = ui::Font::boldSystemFontOfSize(96);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, image.width(), image.height()), Qt::AlignCenter,
                     QStringLiteral("+"));
    painter.end();
    return ui::Image(image, 2.0);
}

} // namespace

std::unique_ptr<ui::View> PopupAlertInterface::load(Outlets& outlets, const Actions& actions,
                                                    Screen screen) {
    auto root = std::make_unique<ui::View>(QRectF(0, 0, width, height));
    root->setBackgroundColor(sheetColour);
    addBar(*root, outlets, actions);
    addIconAndText(*root, outlets, screen == Screen::Phone ? phoneMetrics : sheetMetrics);
    return root;
}

void PopupAlertInterface::addBar(ui::View& root, Outlets& outlets, const Actions& actions) {
    auto* bar = root.addSubview(
        std::make_unique<ui::NavigationBar>(QRectF(0, 0, width, ui::NavigationBar::height)));
    bar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    auto item = std::make_unique<ui::NavigationItem>();
    auto no =
        std::make_unique<ui::BarButtonItem>(QString(), ui::BarButtonItemStyle::Plain, actions.no);
    auto maybe = std::make_unique<ui::BarButtonItem>(QString(), ui::BarButtonItemStyle::Plain,
                                                     actions.maybe);
    auto yes =
        std::make_unique<ui::BarButtonItem>(QString(), ui::BarButtonItemStyle::Done, actions.yes);
    // The raw pointers are taken before the items are moved into the navigation item. Moving a
    // unique_ptr leaves its object where it is, so the pointers still name the buttons the bar
    // holds.
    outlets.noButton = no.get();
    outlets.maybeButton = maybe.get();
    outlets.yesButton = yes.get();
    std::vector<std::unique_ptr<ui::BarButtonItem>> left;
    left.push_back(std::move(no));
    left.push_back(std::move(maybe));
    item->setLeftBarButtonItems(std::move(left));
    item->setRightBarButtonItem(std::move(yes));
    bar->pushNavigationItem(std::move(item), false);
    outlets.navUpgradeTitle = bar;
}

void PopupAlertInterface::addIconAndText(ui::View& root, Outlets& outlets, const Metrics& m) {
    // Icon and text share one top, a margin below the bar. With the sheet metrics the text starts
    // at x = 2*32+120 = 184 and is 750-184-32 = 534 wide; with the phone metrics it starts at 92
    // and is 642 wide.
    const double top = ui::NavigationBar::height + m.margin;
    auto icon = std::make_unique<ui::ImageView>(iconImage());
    icon->setFrame(QRectF(m.margin, top, m.iconSide, m.iconSide));
    outlets.upgradeIcon = root.addSubview(std::move(icon));
    const double textX = 2 * m.margin + m.iconSide;
    auto* text = root.addSubview(std::make_unique<ui::TextView>(
        QRectF(textX, top, width - textX - m.margin, height - top - m.margin)));
    text->setEditable(false);
    text->setSelectable(false);
    text->setFont(ui::Font::systemFontOfSize(m.fontSize));
    text->setTextColor(QColor(40, 36, 32));
    text->setBackgroundColor(Qt::transparent);
    // Only the text follows the root's size; the icon keeps its fixed frame at the top left.
    text->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    outlets.vUpgradeText = text;
}
