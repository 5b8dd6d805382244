#pragma once

#include "IndexPath.h"
#include "ScrollView.h"
#include "TableLayout.h"

#include <QFont>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

enum class TableStyle { Plain, Grouped };
enum class TableScrollPosition { None, Top, Middle, Bottom };

// A scrolling list of rows in sections. It asks its data source for the rows and
// their cells and its delegate for heights, and makes cells only for the rows in
// sight: cells that scroll out (and all cells at a reload) go to a queue per reuse
// identifier, from which the data source takes them again; cells without an
// identifier are dropped. A tap on a row selects it and tells the delegate.
//
// Stand-in limits: cells are made for where an animated scroll ends (rows passed on
// the way show the background), and plain-style headers do not stick to the top.
class TableView : public ScrollView {
public:
    TableView(const QRectF& frame, TableStyle style);
    ~TableView() override;

    [[nodiscard]] TableStyle style() const { return m_style; }
    [[nodiscard]] TableViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    [[nodiscard]] TableViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(TableViewDelegate* delegate);
    [[nodiscard]] double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    // Above 0: rows count at this height until they come into view, and only then is the
    // delegate asked for theirs, so a long table with costly heights is laid out only
    // where it is seen. The first row in view stays where it is while rows are measured.
    [[nodiscard]] double estimatedRowHeight() const { return m_estimatedRowHeight; }
    void setEstimatedRowHeight(double height);

    // Asks for everything again; the selection is cleared.
    void reloadData();
    [[nodiscard]] bool hasLoadedData() const { return m_loaded; }
    [[nodiscard]] int numberOfSections() const { return m_layout.numberOfSections(); }
    [[nodiscard]] int numberOfRowsInSection(int section) const {
        return m_layout.numberOfRowsInSection(section);
    }

    [[nodiscard]] std::unique_ptr<TableViewCell>
    dequeueReusableCellWithIdentifier(const QString& identifier);
    // The cell showing a row, none when the row is out of sight or does not exist.
    [[nodiscard]] TableViewCell* cellForRowAtIndexPath(const IndexPath& path) const;
    [[nodiscard]] std::vector<TableViewCell*> visibleCells() const;
    [[nodiscard]] std::vector<IndexPath> indexPathsForVisibleRows() const;
    [[nodiscard]] std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    [[nodiscard]] std::optional<IndexPath> indexPathForRowAtPoint(const QPointF& point) const;
    [[nodiscard]] QRectF rectForRowAtIndexPath(const IndexPath& path) const;

    [[nodiscard]] std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    // By code: the delegate is not told.
    void selectRowAtIndexPath(const IndexPath& path, bool animated, TableScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& path, bool animated);
    void scrollToRowAtIndexPath(const IndexPath& path, TableScrollPosition position, bool animated);

    void draw(QPainter& painter) const override;
    [[nodiscard]] static QFont headerFont(TableStyle style);
    [[nodiscard]] static QFont footerFont();
    static constexpr double textInset = 15.0;

protected:
    void tappedAt(const QPointF& point) override;
    void contentOffsetChanged() override { tile(); }
    void boundsSizeChanged() override;

private:
    struct Visible {
        IndexPath path;
        TableViewCell* cell;
    };

    // Where the first row in view lies, to keep it there across a new layout.
    struct Anchor {
        IndexPath path;
        double offset = 0; // its top from the top of the view
    };

    void tile();
    // Measures the rows in view (and those that come into view as rows shrink); whether
    // any was measured.
    bool measureRowsInView();
    // Measures the rows a scroll to the row at that position ends on.
    void measureRowsToShow(const IndexPath& path, TableScrollPosition position);
    // The row's height, measured first when it is not yet.
    double measuredRowHeight(const IndexPath& path);
    void relayout();
    [[nodiscard]] std::optional<Anchor> topRowInView() const;
    void restore(const std::optional<Anchor>& anchor);
    void placeCell(const IndexPath& path);
    void recycle(TableViewCell* cell);
    void recycleAll();
    void drawSectionTexts(QPainter& painter, const TableLayout::Section& section) const;

    TableStyle m_style;
    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    double m_rowHeight = 44.0;
    double m_estimatedRowHeight = 0;
    bool m_measuring = false;
    bool m_loaded = false;
    TableLayout m_layout;
    std::vector<Visible> m_visible;
    std::map<QString, std::vector<std::unique_ptr<TableViewCell>>> m_reuseQueues;
    std::optional<IndexPath> m_selected;
};

} // namespace ui
