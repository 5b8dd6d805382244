/*
 * Tests the table view's layout, selection, scrolling and cell reuse through one Rows object that
 * serves as both data source and delegate. The test changes Rows' public fields and then calls
 * reloadData, and Rows counts made and reused cells and height queries and logs selection events.
 * A grouped 320 by 440 table sits at the root view's origin, so table and window coordinates agree
 * before scrolling. Rows default to 44 points, a grouped section adds an 18-point footer, and a
 * titled header takes 55.
 */
#include "ScreenFixture.h"

#include "Label.h"
#include "OffscreenRenderer.h"
#include "TableView.h"
#include "TableViewCell.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

#include <functional>
#include <map>
#include <vector>

namespace {

using namespace ui;

// Sections of rows named "s.r"; heights and titles from the tables below.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // Row count for each section; the section count is the size of this vector.
    std::vector<int> rows{3, 2};
    std::map<int, double> sectionRowHeight;
    // When set, every row's height, counted in heightsAsked.
    std::function<double(const IndexPath&)> heightOf;
    int heightsAsked = 0;
    std::map<int, QString> headers;
    std::map<int, QString> footers;
    // Cells are given only for rows below this; the rest come back as none.
    int cellLimit = 1000;
    int made = 0;
    // Counts of cells that came from the reuse queue and cells built new; together they show
    // whether scrolling reuses cells.
    int reused = 0;
    std::vector<std::string> events;

    int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(rows.size()); }
    int tableViewNumberOfRowsInSection(TableView&, int section) override {
        // A negative entry is passed on to the table as it stands; the last test uses this.
        return rows[static_cast<std::size_t>(section)];
    }
    std::unique_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table,
                                                                  const IndexPath& path) override {
        // Rows at or above cellLimit return no cell, to test that the table copes with a missing
        // cell.
        if (path.row >= cellLimit)
            return nullptr;
        std::unique_ptr<TableViewCell> cell =
            table.dequeueReusableCellWithIdentifier(QStringLiteral("Row"));
        if (cell) {
            ++reused;
        } else {
            cell =
                std::make_unique<TableViewCell>(TableViewCellStyle::Value1, QStringLiteral("Row"));
            ++made;
        }
        // Each cell shows "section.row", which textAt and the reload test read back.
        cell->textLabel()->setText(QString::number(path.section) + QLatin1Char('.') +
                                   QString::number(path.row));
        return cell;
    }
    std::optional<QString> tableViewTitleForHeaderInSection(TableView&, int section) override {
        return headers.contains(section) ? std::optional(headers[section]) : std::nullopt;
    }
    std::optional<QString> tableViewTitleForFooterInSection(TableView&, int section) override {
        return footers.contains(section) ? std::optional(footers[section]) : std::nullopt;
    }
    std::optional<double> tableViewHeightForRowAtIndexPath(TableView&,
                                                           const IndexPath& path) override {
        // heightOf takes precedence over sectionRowHeight; nullopt lets the table use its default
        // row height.
        if (heightOf) {
            ++heightsAsked;
            return heightOf(path);
        }
        return sectionRowHeight.contains(path.section)
                   ? std::optional(sectionRowHeight[path.section])
                   : std::nullopt;
    }
    std::optional<double> tableViewHeightForHeaderInSection(TableView&, int section) override {
        // Untitled sections get a 0-point header, so section 0 starts at y = 0.
        return headers.contains(section) ? std::optional(55.0) : std::optional(0.0);
    }
    void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& path) override {
        events.push_back("select " + std::to_string(path.section) + "." + std::to_string(path.row));
    }
    void tableViewDidDeselectRowAtIndexPath(TableView&, const IndexPath& path) override {
        events.push_back("deselect " + std::to_string(path.section) + "." +
                         std::to_string(path.row));
    }
};

class TableViewTest : public ScreenFixture {
protected:
    TableViewTest() {
        // Attached before the delegate and data source are set; the tests call reloadData
        // themselves once Rows is configured.
        m_table = m_root->view()->addSubview(
            std::make_unique<TableView>(QRectF(0, 0, 320, 440), TableStyle::Grouped));
        m_table->setDataSource(&m_rows);
        m_table->setDelegate(&m_rows);
    }

    // Returns "(none)" when the row has no cell, as for rows scrolled out of view.
    [[nodiscard]] QString textAt(const IndexPath& path) const {
        const TableViewCell* cell = m_table->cellForRowAtIndexPath(path);
        return cell ? cell->textLabel()->text() : QStringLiteral("(none)");
    }

    Rows m_rows;
    TableView* m_table = nullptr;
};

TEST_F(TableViewTest, SectionsRowsAndHeightsPlaceEveryRow) {
    m_rows.headers[1] = QStringLiteral("Second");
    m_rows.sectionRowHeight[1] = 60;
    m_table->reloadData();
    ASSERT_EQ(m_table->numberOfSections(), 2);
    EXPECT_EQ(m_table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(m_table->numberOfRowsInSection(1), 2);
    // Section 0: no header, rows of 44; grouped footer 18; section 1: header 55, rows of 60.
    EXPECT_EQ(m_table->rectForRowAtIndexPath({0, 2}), QRectF(0, 88, 320, 44));
    // Section 0 ends at 3 × 44 = 132, plus the 18-point footer and the 55-point header gives y =
    // 205.
    EXPECT_EQ(m_table->rectForRowAtIndexPath({1, 0}), QRectF(0, 132 + 18 + 55, 320, 60));
    // 205 plus two 60-point rows and the second 18-point footer gives 343.
    EXPECT_EQ(m_table->contentSize().height(), 132 + 18 + 55 + 120 + 18);
    EXPECT_EQ(textAt({1, 1}), QStringLiteral("1.1"));
    EXPECT_EQ(m_table->cellForRowAtIndexPath({1, 1})->frame(),
              m_table->rectForRowAtIndexPath({1, 1}));
    // y = 210 is 5 points into row 1.0, which spans 205..265.
    EXPECT_EQ(m_table->indexPathForRowAtPoint({10, 210}), (IndexPath{1, 0}));
    EXPECT_EQ(m_table->indexPathForRowAtPoint({10, 140}), std::nullopt); // the footer
    // A section that does not exist gives a null rect.
    EXPECT_TRUE(m_table->rectForRowAtIndexPath({2, 0}).isNull());
}

TEST_F(TableViewTest, TappingRowsSelectsThemAndTellsTheDelegate) {
    m_table->reloadData();
    // y = 50 falls in row 0.1 (44..88).
    tap({100, 50});
    // Without headers, section 1 starts at 132 + 18 = 150, so y = 160 is in row 1.0.
    tap({100, 132 + 18 + 10});
    EXPECT_EQ(m_rows.events,
              (std::vector<std::string>{"select 0.1", "deselect 0.1", "select 1.0"}));
    EXPECT_EQ(m_table->indexPathForSelectedRow(), (IndexPath{1, 0}));
    EXPECT_TRUE(m_table->cellForRowAtIndexPath({1, 0})->isSelected());
    EXPECT_FALSE(m_table->cellForRowAtIndexPath({0, 1})->isSelected());

    // Selection by code does not tell the delegate; deselecting clears the cell.
    m_table->deselectRowAtIndexPath({1, 0}, true);
    m_table->selectRowAtIndexPath({0, 0}, false, TableScrollPosition::None);
    EXPECT_EQ(m_rows.events.size(), 3u);
    EXPECT_FALSE(m_table->cellForRowAtIndexPath({1, 0})->isSelected());
    EXPECT_EQ(m_table->indexPathForSelectedRow(), (IndexPath{0, 0}));

    // A drag scrolls instead of selecting.
    m_rows.rows = {40};
    m_table->reloadData();
    m_rows.events.clear();
    drag({100, 400}, {100, 200});
    EXPECT_TRUE(m_rows.events.empty());
    // Dragging from y 400 up to 200 moves the offset by exactly the 200 points dragged.
    EXPECT_EQ(m_table->contentOffset(), QPointF(0, 200));
}

TEST_F(TableViewTest, CellsScrolledOutAreReusedByIdentifier) {
    m_rows.rows = {100};
    m_table->reloadData();
    const int visible = static_cast<int>(m_table->visibleCells().size());
    // 440 / 44 = 10 rows fill the view exactly.
    EXPECT_EQ(visible, 10); // 440 points of 44-point rows
    EXPECT_EQ(m_rows.made, visible);
    // Jumping to row 50 makes rows 50..59 visible; each takes a cell queued from rows 0..9.
    m_table->setContentOffset({0, 44 * 50});
    EXPECT_EQ(m_rows.made, visible); // every new row took a queued cell
    EXPECT_EQ(m_rows.reused, visible);
    EXPECT_EQ(textAt({0, 50}), QStringLiteral("0.50"));
    EXPECT_EQ(textAt({0, 0}), QStringLiteral("(none)"));
}

TEST_F(TableViewTest, AReloadKeepsNoStaleCell) {
    m_rows.rows = {5};
    m_table->reloadData();
    // Row 4 is selected and then falls outside the two-row table after the reload.
    m_table->selectRowAtIndexPath({0, 4}, false, TableScrollPosition::None);
    m_rows.rows = {2};
    m_table->reloadData();
    EXPECT_EQ(m_table->visibleCells().size(), 2u);
    EXPECT_EQ(m_table->cellForRowAtIndexPath({0, 4}), nullptr);
    EXPECT_EQ(m_table->indexPathForSelectedRow(), std::nullopt);
    // Every cell in the table shows its own row again and none is still selected.
    int cellsInTable = 0;
    // Subviews are scanned directly, so any leftover cell the visible list missed would still be
    // counted.
    for (View* subview : m_table->subviews())
        if (auto* cell = dynamic_cast<TableViewCell*>(subview)) {
            ++cellsInTable;
            const std::optional<IndexPath> path = m_table->indexPathForCell(cell);
            ASSERT_TRUE(path);
            EXPECT_EQ(cell->textLabel()->text(), QStringLiteral("0.") + QString::number(path->row));
            EXPECT_FALSE(cell->isSelected());
        }
    EXPECT_EQ(cellsInTable, 2);
}

TEST_F(TableViewTest, ScrollingToTheLastRowPutsItAtTheBottom) {
    m_rows.rows = {30};
    m_table->reloadData();
    m_table->scrollToRowAtIndexPath({0, 29}, TableScrollPosition::Bottom, true);
    // 30 × 44 = 1320, and 1320 − 440 = 880 puts row 29's bottom at the view's bottom; the offset
    // is set at once even though the scroll is animated.
    EXPECT_EQ(m_table->contentOffset(), QPointF(0, 30 * 44 - 440));
    ASSERT_NE(m_table->cellForRowAtIndexPath({0, 29}), nullptr);
    // Advancing lets the animated scroll settle before the cell's position is read.
    m_clock.advance(1.0);
    EXPECT_EQ(m_table->cellForRowAtIndexPath({0, 29})
                  ->convertRectToView(m_table->cellForRowAtIndexPath({0, 29})->bounds(),
                                      m_table->superview())
                  .bottom(),
              440);

    // A table shorter than its view does not scroll.
    m_rows.rows = {2};
    m_table->reloadData();
    m_table->scrollToRowAtIndexPath({0, 1}, TableScrollPosition::Bottom, false);
    // Two rows, 88 points, fit in 440, so the offset stays at 0.
    EXPECT_EQ(m_table->contentOffset(), QPointF(0, 0));
}

// A long table whose rows count at an estimate until they come into view: only those are
// measured, a scroll to the last row ends exactly on it, and the rows shown stay where they
// are while rows coming into view above them are measured.
TEST_F(TableViewTest, WithAnEstimateOnlyRowsInViewAreMeasured) {
    m_rows.rows = {1000};
    // Heights cycle 60, 90, 120, 150 by row % 4, none equal to the 44-point estimate.
    m_rows.heightOf = [](const IndexPath& path) { return 60.0 + (path.row % 4) * 30; };
    m_table->setEstimatedRowHeight(44);
    m_table->reloadData();
    // The reload may measure only the rows that fit by estimate: 440 / 44 + 1 = 11.
    EXPECT_LE(m_rows.heightsAsked, 440 / 44 + 1);
    // Row 0 is measured at 60, so row 1 starts at 60 with its own height of 90.
    EXPECT_EQ(m_table->cellForRowAtIndexPath({0, 1})->frame(), QRectF(0, 60, 320, 90));

    m_table->scrollToRowAtIndexPath({0, 999}, TableScrollPosition::Bottom, false);
    EXPECT_EQ(m_table->rectForRowAtIndexPath({0, 999}).bottom(),
              m_table->contentOffset().y() + 440);
    // Reaching row 999 must not measure all thousand rows; the bound is 16 queries.
    EXPECT_LE(m_rows.heightsAsked, 16);

    for (int step = 0; step < 20; ++step) {
        const IndexPath shown = m_table->indexPathsForVisibleRows().back();
        const double top =
            m_table->rectForRowAtIndexPath(shown).top() - m_table->contentOffset().y();
        // Scrolling up 100 points per step brings unmeasured rows above into view; measuring them
        // must not move the rows already shown.
        m_table->setContentOffset(m_table->contentOffset() - QPointF(0, 100));
        // The last visible row's on-screen top must move down by exactly the 100 points scrolled.
        EXPECT_EQ(m_table->rectForRowAtIndexPath(shown).top() - m_table->contentOffset().y(),
                  top + 100)
            << "step " << step;
        for (const IndexPath& path : m_table->indexPathsForVisibleRows())
            EXPECT_EQ(m_table->cellForRowAtIndexPath(path)->frame(),
                      m_table->rectForRowAtIndexPath(path));
    }
    // The twenty steps cover 2000 points; at most 30 more rows may be measured along the way.
    EXPECT_LE(m_rows.heightsAsked, 16 + 30);
}

TEST_F(TableViewTest, BadDataSourcesDoNotBreakTheTable) {
    // More rows than cells: the missing ones show as empty rows.
    m_rows.rows = {6};
    m_rows.cellLimit = 3;
    m_table->reloadData();
    // Rows 3..5 get no cell from the data source yet still count as visible cells.
    EXPECT_EQ(m_table->visibleCells().size(), 6u);
    // y = 186 is in row 4 (176..220), one of the rows without a data-source cell, and selecting it
    // is still reported.
    tap({100, 44 * 4 + 10});
    EXPECT_EQ(m_rows.events, (std::vector<std::string>{"select 0.4"}));

    // Nothing at all, and a negative count.
    m_rows.rows = {};
    m_table->reloadData();
    EXPECT_EQ(m_table->numberOfSections(), 0);
    m_rows.rows = {-3};
    m_table->reloadData();
    // A count of -3 is read as no rows.
    EXPECT_EQ(m_table->numberOfRowsInSection(0), 0);
    // Tapping, scrolling and selecting with no rows must leave the table without cells and still
    // renderable.
    tap({100, 10});
    m_table->scrollToRowAtIndexPath({0, 5}, TableScrollPosition::Bottom, true);
    m_table->selectRowAtIndexPath({0, 0}, true, TableScrollPosition::Middle);
    EXPECT_TRUE(m_table->visibleCells().empty());
    EXPECT_FALSE(OffscreenRenderer::render(*m_table).isNull());
}

TEST_F(TableViewTest, CellStylesPlaceTheirLabels) {
    TableViewCell value1(TableViewCellStyle::Value1, {});
    value1.setFrame(QRectF(0, 0, 320, 44));
    value1.textLabel()->setText(QStringLiteral("Leather"));
    value1.detailTextLabel()->setText(QStringLiteral("Mocha"));
    value1.setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    value1.layoutIfNeeded();
    EXPECT_LT(value1.textLabel()->frame().right(), value1.detailTextLabel()->frame().left());
    // The detail label must end before the 15-point right margin with the disclosure indicator.
    EXPECT_LT(value1.detailTextLabel()->frame().right(), 320 - 15);

    TableViewCell subtitle(TableViewCellStyle::Subtitle, {});
    subtitle.setFrame(QRectF(0, 0, 320, 60));
    subtitle.textLabel()->setText(QStringLiteral("1+2"));
    subtitle.detailTextLabel()->setText(QStringLiteral("= 3"));
    subtitle.setAccessoryView(std::make_unique<View>(QRectF(0, 0, 30, 30)));
    subtitle.layoutIfNeeded();
    EXPECT_LE(subtitle.textLabel()->frame().bottom(), subtitle.detailTextLabel()->frame().top());
    // The accessory sits 15 points from the right edge, and (60 − 30) / 2 = 15 centres it
    // vertically.
    EXPECT_EQ(subtitle.accessoryView()->frame(), QRectF(320 - 15 - 30, 15, 30, 30));

    TableViewCell plain(TableViewCellStyle::Default, {});
    // The Default style has no detail label, so the getter returns null.
    EXPECT_EQ(plain.detailTextLabel(), nullptr);
}

} // namespace
