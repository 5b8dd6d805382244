/*
 * Shows rows grouped in sections inside a scroll view, and makes cell views only for rows that lie
 * within the visible bounds. reloadData and size changes rebuild the TableLayout, put the first
 * visible row back at its old screen offset, then call tile. tile measures estimated rows now in
 * view, returns cells that left the view to per-identifier queues, and asks the data source for
 * cells for newly visible rows. Scrolling reaches tile through contentOffsetChanged, and
 * m_measuring stops that from re-entering while measurement moves the offset. Selection is one
 * optional path, mirrored onto whichever cell shows that row at the time.
 */
#include "TableView.h"

#include "Font.h"
#include "TableViewCell.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "WrappedText.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {
namespace {

const QColor groupedBackground(239, 239, 244);
const QColor groupedText(109, 109, 114);
const QColor plainHeaderBackground(247, 247, 247);

} // namespace

TableView::TableView(const QRectF& frame, TableStyle style) : ScrollView(frame), m_style(style) {
    setBackgroundColor(style == TableStyle::Grouped ? groupedBackground : QColor(Qt::white));
    setShowsHorizontalScrollIndicator(false);
}

TableView::~TableView() = default;

void TableView::setDelegate(TableViewDelegate* delegate) {
    m_delegate = delegate;
    // The typed pointer serves table calls, and the base class gets the same object for scroll
    // callbacks.
    ScrollView::setDelegate(delegate);
}

void TableView::setRowHeight(double height) {
    // NaN, infinite and negative heights are ignored and the old value stays; zero is accepted.
    if (std::isfinite(height) && height >= 0)
        m_rowHeight = height;
}

void TableView::setEstimatedRowHeight(double height) {
    // Zero is accepted and turns estimation off, because every measuring path returns early unless
    // the estimate is above 0.
    if (std::isfinite(height) && height >= 0)
        m_estimatedRowHeight = height;
}

void TableView::reloadData() {
    // Taken from the old layout before the rebuild, so the same row can be put back at the same
    // screen position; it is none before the first load or without estimation.
    const std::optional<Anchor> anchor = topRowInView();
    m_loaded = true;
    // A kept path could name a different row, or no row, once the data changes.
    m_selected.reset();
    // Every cell goes back to its queue first, so the data source can dequeue them for the new
    // rows in tile.
    recycleAll();
    m_layout.rebuild(*this);
    setContentSize(QSizeF(bounds().width(), m_layout.height()));
    restore(anchor);
    // Without an anchor nothing repositions the view, so an offset past the end of shorter content
    // is pulled back here: with a maximum of 100, an offset of 1200 becomes 100.
    const QPointF most = maximumContentOffset();
    if (contentOffset().y() > most.y())
        setContentOffset(QPointF(contentOffset().x(), most.y()));
    // Called directly so cells are placed even when the offset did not change.
    tile();
    setNeedsDisplay();
}

void TableView::boundsSizeChanged() {
    ScrollView::boundsSizeChanged();
    // Before the first reload there is no layout to rebuild or cells to move.
    if (!m_loaded)
        return;
    const std::optional<Anchor> anchor = topRowInView();
    // Heights may depend on the width (wrapped texts); cells take the new width.
    m_layout.rebuild(*this);
    setContentSize(QSizeF(bounds().width(), m_layout.height()));
    restore(anchor);
    // Kept cells take the new row rects here, because tile only reframes them after a measurement.
    for (const Visible& v : m_visible)
        v.cell->setFrame(m_layout.rectForRow(v.path, bounds().width()));
    tile();
}

std::optional<TableView::Anchor> TableView::topRowInView() const {
    if (m_estimatedRowHeight <= 0 || !m_loaded)
        return std::nullopt;
    const QRectF view = bounds();
    const std::vector<IndexPath> rows = m_layout.rowsBetween(view.top(), view.bottom());
    if (rows.empty())
        return std::nullopt;
    // The offset is the row top minus the view top, negative when the row is partly scrolled
    // above: a row top of 980 with a view top of 1000 gives -20.
    return Anchor{rows.front(), m_layout.rectForRow(rows.front(), view.width()).top() - view.top()};
}

void TableView::restore(const std::optional<Anchor>& anchor) {
    if (!anchor || !m_layout.contains(anchor->path))
        return;
    // Rows from the anchor down are measured first, so its new rect and the content height use
    // real heights.
    measureRowsToShow(anchor->path, TableScrollPosition::Top);
    // With the anchor row now at 1100 and an offset of -20, the view top becomes 1120.
    const double top = m_layout.rectForRow(anchor->path, bounds().width()).top() - anchor->offset;
    // Raising m_measuring makes the tile from contentOffsetChanged return early; std::exchange
    // keeps the old value, so a call made during tile stays guarded.
    const bool measuring = std::exchange(m_measuring, true); // the tile comes after
    setContentOffset(
        QPointF(contentOffset().x(), std::clamp(top, 0.0, maximumContentOffset().y())));
    m_measuring = measuring;
}

bool TableView::measureRowsInView() {
    if (m_estimatedRowHeight <= 0)
        return false;
    bool measuredAny = false;
    // Measuring can shrink rows and pull more unmeasured rows into view, so passes repeat until
    // one finds nothing left to measure.
    for (;;) {
        const QRectF view = bounds();
        const std::vector<IndexPath> rows = m_layout.rowsBetween(view.top(), view.bottom());
        // The first row in view that is measured already stays put on screen: rows above
        // it that change their height move the offset with them.
        const auto anchor = std::find_if(rows.begin(), rows.end(), [this](const IndexPath& path) {
            return m_layout.isMeasured(path);
        });
        double aboveAnchor = 0;
        bool measured = false;
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            if (m_layout.isMeasured(*it))
                continue;
            const double change = m_layout.measure(*this, *it);
            measured = true;
            // Only rows above the anchor move it on screen; if no row in view was measured yet,
            // there is no anchor and the offset stays.
            if (anchor != rows.end() && it < anchor)
                aboveAnchor += change;
        }
        if (!measured)
            return measuredAny;
        measuredAny = true;
        // Restacking before the next pass lets rowsBetween see the new positions.
        relayout();
        // If measure reports changes of +16 and -14 above the anchor, the offset moves down 2 and
        // the anchor stays put; during tile this shift does not re-tile.
        if (aboveAnchor != 0)
            shiftContentOffset(QPointF(0, aboveAnchor));
    }
}

void TableView::measureRowsToShow(const IndexPath& path, TableScrollPosition position) {
    if (m_estimatedRowHeight <= 0 || !m_layout.contains(path))
        return;
    const double height = bounds().height();
    const int rows = m_layout.numberOfRowsInSection(path.section);
    double above = 0;
    // Top measures only downward from the row and Bottom only upward; Middle and None measure both
    // ways. Each side stays within the row's section and stops once its sum reaches the view
    // height: with a view height of 400 and rows 100 high, Top measures four rows.
    for (int r = path.row; position != TableScrollPosition::Top && r >= 0 && above < height; --r)
        above += measuredRowHeight({path.section, r});
    double below = 0;
    for (int r = path.row; position != TableScrollPosition::Bottom && r < rows && below < height;
         ++r)
        below += measuredRowHeight({path.section, r});
    relayout();
}

double TableView::measuredRowHeight(const IndexPath& path) {
    if (!m_layout.isMeasured(path))
        (void)m_layout.measure(*this, path);
    // A width of 0 is passed because only the height is read.
    return m_layout.rectForRow(path, 0).height();
}

void TableView::relayout() {
    // restack takes no table, so unlike rebuild it works only from the heights already stored.
    m_layout.restack();
    setContentSize(QSizeF(bounds().width(), m_layout.height()));
}

std::unique_ptr<TableViewCell>
TableView::dequeueReusableCellWithIdentifier(const QString& identifier) {
    auto it = m_reuseQueues.find(identifier);
    // None when the identifier has no queue or its queue is empty; the data source then makes a
    // new cell.
    if (it == m_reuseQueues.end() || it->second.empty())
        return nullptr;
    // Takes the most recently queued cell; prepareForReuse clears its selection and highlight.
    std::unique_ptr<TableViewCell> cell = std::move(it->second.back());
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

void TableView::recycle(TableViewCell* cell) {
    // Ownership comes back from the superview; a cell not in one yields nothing and is not queued.
    std::unique_ptr<View> owned = cell->removeFromSuperview();
    // A cell with an empty identifier is destroyed when owned goes out of scope.
    if (!owned || cell->reuseIdentifier().isEmpty())
        return; // dropped here
    m_reuseQueues[cell->reuseIdentifier()].push_back(
        std::unique_ptr<TableViewCell>(static_cast<TableViewCell*>(owned.release())));
}

void TableView::recycleAll() {
    // The list is moved out before recycling, and clear puts the moved-from member in a known
    // empty state.
    const std::vector<Visible> visible = std::move(m_visible);
    m_visible.clear();
    for (const Visible& v : visible)
        recycle(v.cell);
}

void TableView::tile() {
    // Nothing happens without a data source, before the first load, or when called again while
    // measuring.
    if (!m_dataSource || !m_loaded || m_measuring)
        return;
    m_measuring = true;
    // Measurement runs first so the wanted rows come from measured positions.
    const bool measured = measureRowsInView();
    m_measuring = false;
    const QRectF visibleRect = bounds();
    const std::vector<IndexPath> wanted =
        m_layout.rowsBetween(visibleRect.top(), visibleRect.bottom());
    std::vector<Visible> keep;
    std::vector<TableViewCell*> gone;
    for (const Visible& v : m_visible) {
        // binary_search needs wanted to be ordered by IndexPath's operator<.
        if (std::binary_search(wanted.begin(), wanted.end(), v.path))
            keep.push_back(v);
        else
            gone.push_back(v.cell);
    }
    m_visible = std::move(keep);
    // Kept cells only need new frames when a measurement moved rows.
    if (measured)
        for (const Visible& v : m_visible)
            v.cell->setFrame(m_layout.rectForRow(v.path, visibleRect.width()));
    // Cells that left are queued before any new ones are placed, so the data source can reuse them
    // at once.
    for (TableViewCell* cell : gone)
        recycle(cell);
    for (const IndexPath& path : wanted)
        if (!cellForRowAtIndexPath(path))
            placeCell(path);
}

void TableView::placeCell(const IndexPath& path) {
    std::unique_ptr<TableViewCell> cell = m_dataSource->tableViewCellForRowAtIndexPath(*this, path);
    // A missing cell becomes an empty default-style cell with no identifier, which is dropped
    // rather than queued when it leaves.
    if (!cell)
        cell = std::make_unique<TableViewCell>(TableViewCellStyle::Default, QString());
    cell->setFrame(m_layout.rectForRow(path, bounds().width()));
    // A cell placed for the selected row shows its selection at once.
    cell->setSelectedAnimated(m_selected == path, false);
    cell->setNeedsLayout();
    TableViewCell* raw = insertSubviewAtIndex(std::move(cell), 0);
    m_visible.push_back({path, raw});
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& path) const {
    for (const Visible& v : m_visible)
        if (v.path == path)
            return v.cell;
    return nullptr;
}

std::vector<TableViewCell*> TableView::visibleCells() const {
    // m_visible is in insertion order, so a sorted copy gives cells in path order.
    std::vector<Visible> sorted = m_visible;
    std::sort(sorted.begin(), sorted.end(),
              [](const Visible& a, const Visible& b) { return a.path < b.path; });
    std::vector<TableViewCell*> cells;
    for (const Visible& v : sorted)
        cells.push_back(v.cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> paths;
    for (const Visible& v : m_visible)
        paths.push_back(v.path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    // Only cells on screen are searched; a queued or unknown cell gives none.
    for (const Visible& v : m_visible)
        if (v.cell == cell)
            return v.path;
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF& point) const {
    // Points left or right of the table give none; the y coordinate is left to the layout.
    if (point.x() < 0 || point.x() >= bounds().width())
        return std::nullopt;
    return m_layout.rowAt(point.y());
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath& path) const {
    return m_layout.rectForRow(path, bounds().width());
}

void TableView::selectRowAtIndexPath(const IndexPath& path, bool animated,
                                     TableScrollPosition position) {
    if (!m_layout.contains(path))
        return;
    // One row at most is selected: the previous one is deselected without animation.
    if (m_selected && *m_selected != path)
        deselectRowAtIndexPath(*m_selected, false);
    m_selected = path;
    // A row out of sight has no cell; placeCell shows its selection when it appears.
    if (TableViewCell* cell = cellForRowAtIndexPath(path))
        cell->setSelectedAnimated(true, animated);
    if (position != TableScrollPosition::None)
        scrollToRowAtIndexPath(path, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& path, bool animated) {
    // Only the selected path can be deselected, and nothing matches when no row is selected.
    if (m_selected != path)
        return;
    m_selected.reset();
    if (TableViewCell* cell = cellForRowAtIndexPath(path))
        cell->setSelectedAnimated(false, animated);
}

void TableView::scrollToRowAtIndexPath(const IndexPath& path, TableScrollPosition position,
                                       bool animated) {
    // Heights around the target are measured first, so the row rect and the clamp use real
    // heights.
    measureRowsToShow(path, position);
    const QRectF row = rectForRowAtIndexPath(path);
    // A null rect gives nothing to scroll to.
    if (row.isNull())
        return;
    const double height = bounds().height();
    double y = contentOffset().y();
    switch (position) {
    case TableScrollPosition::Top:
        y = row.top();
        break;
    case TableScrollPosition::Middle:
        // A row centre at 500 in a view 400 high gives an offset of 300.
        y = row.center().y() - height / 2;
        break;
    case TableScrollPosition::Bottom:
        y = row.bottom() - height;
        break;
    case TableScrollPosition::None:
        scrollRectToVisible(row, animated);
        return;
    }
    // The clamp keeps rows near either end from scrolling past the content.
    y = std::clamp(y, 0.0, maximumContentOffset().y());
    setContentOffset(QPointF(contentOffset().x(), y), animated);
}

void TableView::tappedAt(const QPointF& point) {
    const std::optional<IndexPath> path = indexPathForRowAtPoint(point);
    if (!path)
        return;
    // The previous row is deselected here, not inside selectRowAtIndexPath, so the delegate hears
    // of it before the new selection.
    if (m_selected && *m_selected != *path) {
        const IndexPath previous = *m_selected;
        deselectRowAtIndexPath(previous, false);
        if (m_delegate)
            m_delegate->tableViewDidDeselectRowAtIndexPath(*this, previous);
    }
    // Tapping the selected row again tells the delegate of it again, without a deselection.
    selectRowAtIndexPath(*path, false, TableScrollPosition::None);
    if (m_delegate)
        m_delegate->tableViewDidSelectRowAtIndexPath(*this, *path);
}

QFont TableView::headerFont(TableStyle style) {
    return style == TableStyle::Plain ? Font::boldSystemFontOfSize(17) : Font::systemFontOfSize(14);
}

QFont TableView::footerFont() {
    return Font::systemFontOfSize(13);
}

void TableView::draw(QPainter& painter) const {
    const QRectF visible = bounds();
    // Only sections that overlap the view, from their top to the bottom of their footer, are
    // drawn.
    for (const TableLayout::Section& section : m_layout.sections())
        if (section.footerTop + section.footerHeight >= visible.top() &&
            section.top <= visible.bottom())
            drawSectionTexts(painter, section);
}

void TableView::drawSectionTexts(QPainter& painter, const TableLayout::Section& section) const {
    const double width = bounds().width();
    const QRectF header(textInset, section.top, width - 2 * textInset, section.headerHeight);
    // No header is drawn for a missing or empty title or a zero height.
    if (section.headerTitle && !section.headerTitle->isEmpty() && section.headerHeight > 0) {
        if (m_style == TableStyle::Plain) {
            painter.fillRect(QRectF(0, section.top, width, section.headerHeight),
                             plainHeaderBackground);
            painter.setPen(Qt::black);
            painter.setFont(Font::forDevice(headerFont(m_style), painter.device()));
            painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, *section.headerTitle);
        } else {
            painter.setPen(groupedText);
            painter.setFont(Font::forDevice(headerFont(m_style), painter.device()));
            painter.drawText(header.adjusted(0, 0, 0, -7), Qt::AlignLeft | Qt::AlignBottom,
                             section.headerTitle->toUpper());
        }
    }
    if (section.footerTitle && !section.footerTitle->isEmpty() && section.footerHeight > 0) {
        // The footer text starts 7 below the footer top and wraps to the width inside the insets.
        const QRectF footer(textInset, section.footerTop + 7, width - 2 * textInset,
                            section.footerHeight - 7);
        painter.setPen(groupedText);
        WrappedText(*section.footerTitle, footerFont(), footer.width())
            .draw(painter, footer.topLeft());
    }
}

} // namespace ui
