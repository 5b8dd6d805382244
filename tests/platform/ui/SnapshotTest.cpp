// The controls as a user sees them, rendered offscreen: each check looks at a pixel
// that shows the control is drawn as intended. With CALC_SNAPSHOT_DIR set the
// pictures are kept there to look at.
#include "ScreenFixture.h"

#include "ActionSheet.h"
#include "AlertView.h"
#include "Label.h"
#include "MenuBarView.h"
#include "MenuController.h"
#include "NavigationBar.h"
#include "OffscreenRenderer.h"
#include "PageControl.h"
#include "PopoverController.h"
#include "PopoverFrameView.h"
#include "Switch.h"
#include "TableViewCell.h"
#include "TableViewController.h"
#include "TableViewDataSource.h"
#include "TextView.h"

namespace {

using namespace ui;

// Grouped table controller that is its own data source: a titled section of three rows and a
// one-row section with a footer.
class SettingsLike : public TableViewController, public TableViewDataSource {
public:
    SettingsLike() : TableViewController(TableStyle::Grouped) {}
    // The data source is attached once the table view has been loaded.
    void viewDidLoad() override { tableView()->setDataSource(this); }
    int numberOfSectionsInTableView(TableView&) override { return 2; }
    int tableViewNumberOfRowsInSection(TableView&, int section) override {
        return section == 0 ? 3 : 1;
    }
    std::optional<QString> tableViewTitleForHeaderInSection(TableView&, int section) override {
        return section == 0 ? std::optional(QStringLiteral("Leather Color")) : std::nullopt;
    }
    std::optional<QString> tableViewTitleForFooterInSection(TableView&, int section) override {
        return section == 1 ? std::optional(QStringLiteral("Footer text under the last section."))
                            : std::nullopt;
    }
    std::unique_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&,
                                                                  const IndexPath& path) override {
        // Each row gets a new cell with no reuse identifier; section 0 uses Value1, section 1
        // Default.
        auto cell = std::make_unique<TableViewCell>(path.section == 0 ? TableViewCellStyle::Value1
                                                                      : TableViewCellStyle::Default,
                                                    QString());
        const QStringList names{QStringLiteral("Add Separator"), QStringLiteral("Leather"),
                                QStringLiteral("Mocha")};
        // names is indexed by row, which stays within range because section 0 has exactly three
        // rows.
        cell->textLabel()->setText(path.section == 0 ? names[path.row]
                                                     : QStringLiteral("Download the paid version"));
        if (path.section == 0 && path.row == 0)
            cell->setAccessoryView(std::make_unique<Switch>(QRectF(0, 0, 51, 31)));
        if (path.section == 0 && path.row == 1) {
            cell->detailTextLabel()->setText(QStringLiteral("Mocha"));
            cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        }
        if (path.section == 0 && path.row == 2)
            cell->setAccessoryType(TableViewCellAccessoryType::Checkmark);
        return cell;
    }
};

class SnapshotTest : public ScreenFixture {};

TEST_F(SnapshotTest, PopoverWithArrowAndShadowOverATable) {
    SettingsLike settings;
    settings.setTitle(QStringLiteral("Settings"));
    PopoverController popover(&settings);
    // The content size is set before presenting, so the popover is sized to 420 by 400 from the
    // start.
    popover.setPopoverContentSize(QSizeF(420, 400), false);
    // A brown background makes the white arrow and the shadow distinguishable in the pixel checks.
    m_root->view()->setBackgroundColor(QColor(120, 80, 60));
    popover.presentPopoverFromRectInView(QRectF(40, 20, 40, 40), m_root->view(),
                                         PopoverArrowDirection::Up, false);
    m_clock.advance(1);
    const QImage image = OffscreenRenderer::render(m_window);
    keepSnapshot(image, QStringLiteral("popover"));
    const QRectF frame = popover.frameView()->frame();
    // x = 60 is the middle of the 40..80 target rect, where the Up arrow points; 10 points below
    // the frame's top is inside it.
    EXPECT_EQ(QColor(image.pixel(60, int(frame.top()) + 10)),
              QColor(Qt::white)); // inside the arrow
    // x = 20 lies left of the arrow, 5 points below the frame top, so the background shows
    // through.
    EXPECT_EQ(QColor(image.pixel(20, int(frame.top()) + 5)),
              QColor(120, 80, 60)); // beside the arrow: background
    // Sampled 4 points below the bubble; the background's red is 120, so under 118 means darker.
    const QColor shadow = image.pixel(int(frame.center().x()), int(frame.bottom()) + 4);
    EXPECT_LT(shadow.red(), 118); // darker than the background below the bubble
    // 5 points in from the left and arrowHeight + 10 below the top lands in the table content past
    // the arrow.
    const QColor grouped =
        image.pixel(int(frame.left()) + 5, int(frame.top()) + PopoverFrameView::arrowHeight + 10);
    EXPECT_EQ(grouped, QColor(239, 239, 244));
}

TEST_F(SnapshotTest, SheetAlertAndMenu) {
    ActionSheet sheet(QStringLiteral("Notes"));
    sheet.setDestructiveButtonIndex(sheet.addButtonWithTitle(QStringLiteral("Erase")));
    (void)sheet.addButtonWithTitle(QStringLiteral("Undo Drawing"));
    sheet.setActionSheetStyle(ActionSheetStyle::BlackOpaque);
    // Shown without animation, so the window can be rendered at once without advancing the clock.
    sheet.showFromRectInView(QRectF(600, 900, 40, 40), m_root->view(), false);
    QImage image = OffscreenRenderer::render(m_window);
    keepSnapshot(image, QStringLiteral("action-sheet"));
    // The sheet's bounds converted with a null target view give its rect in the rendered window's
    // pixel space.
    const QRectF sheetFrame = sheet.convertRectToView(sheet.bounds(), nullptr);
    EXPECT_EQ(QColor(image.pixel(int(sheetFrame.left()) + 4, int(sheetFrame.center().y()))),
              QColor(34, 34, 36));
    // Dismissed without animation, so the sheet is gone before the alert is shown.
    sheet.dismissWithClickedButtonIndexAnimated(-1, false);

    AlertView alert(QStringLiteral("Error"),
                    QStringLiteral("Email is not configured on this device"), nullptr,
                    QStringLiteral("Close"));
    alert.show();
    m_clock.advance(1);
    image = OffscreenRenderer::render(m_window);
    keepSnapshot(image, QStringLiteral("alert"));
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(153, 153, 153)); // white dimmed by 40 % black
    // x = 384 is the middle of the 768-point window, 6 points below the alert's top.
    EXPECT_EQ(QColor(image.pixel(384, int(alert.frame().top()) + 6)), QColor(248, 248, 248));
    alert.dismissWithClickedButtonIndexAnimated(0, false);

    Label label(QRectF(300, 500, 160, 40));
    label.setText(QStringLiteral("1,234.5"));
    m_root->view()->addSubview(&label);
    MenuController::shared().setMenuItems({{QStringLiteral("Copy"), "copy:"}});
    // The menu bar is built directly with two items and the label's rect as target, and added to
    // the window by hand.
    MenuBarView menu(m_window.bounds(),
                     {{QStringLiteral("Copy"), "copy:"}, {QStringLiteral("Paste"), "paste:"}},
                     QRectF(300, 500, 160, 40), [](const MenuItem&) {}, {});
    m_window.addSubview(&menu);
    image = OffscreenRenderer::render(m_window);
    keepSnapshot(image, QStringLiteral("edit-menu"));
    const QRectF bar = menu.bar()->frame();
    // Under 40 lightness 3 points inside the bar's left edge means the bar is drawn dark.
    EXPECT_LT(QColor(image.pixel(int(bar.left()) + 3, int(bar.center().y()))).lightness(), 40);
    // x = 380 is the centre of the 300..460 target rect, where the arrow below the bar points.
    EXPECT_LT(QColor(image.pixel(380, int(bar.bottom()) + 4)).lightness(), 40); // the arrow
    // The shared menu controller is cleared so its items do not reach other tests.
    MenuController::shared().setMenuItems({});
}

TEST_F(SnapshotTest, NavigationBarPageControlAndText) {
    View canvas(QRectF(0, 0, 600, 300));
    canvas.setBackgroundColor(QColor(60, 60, 60));
    auto* bar = canvas.addSubview(std::make_unique<NavigationBar>(QRectF(0, 0, 600, 44)));
    auto item = std::make_unique<NavigationItem>(QStringLiteral("Upgrade to Paid?"));
    item->setLeftBarButtonItem(std::make_unique<BarButtonItem>(BarButtonSystemItem::Cancel, [] {}));
    item->setRightBarButtonItem(std::make_unique<BarButtonItem>(BarButtonSystemItem::Done, [] {}));
    bar->pushNavigationItem(std::move(item), false);
    auto* text = canvas.addSubview(std::make_unique<TextView>(QRectF(0, 44, 600, 156)));
    text->setText(QStringLiteral("sqrt(2)+pi*3"));
    text->setTextColor(QColor(153, 153, 153));
    auto* pages = canvas.addSubview(std::make_unique<PageControl>(QRectF(250, 230, 100, 37)));
    pages->setNumberOfPages(2);
    pages->setCurrentPage(1);
    // The canvas is rendered on its own, outside any window.
    const QImage image = OffscreenRenderer::render(canvas);
    keepSnapshot(image, QStringLiteral("navigation-text-pages"));
    EXPECT_EQ(QColor(image.pixel(300, 2)), QColor(247, 247, 247));
    // The page control spans x 250..350 with centre 300; the dots at 292 and 308 are sampled at y
    // 248, near its vertical middle, and page 1 is the right-hand dot.
    EXPECT_EQ(QColor(image.pixel(308, 248)), QColor(Qt::white)); // the current page's dot
    EXPECT_NE(QColor(image.pixel(292, 248)), QColor(Qt::white)); // the other one is faint
}

} // namespace
