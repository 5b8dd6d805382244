/*
 * Computes a table's vertical layout from its data source and delegate. rebuild stores each
 * section's titles and heights, then restack runs down the table once turning heights into tops.
 * With an estimated row height rows start at the estimate and measure later replaces one row's
 * height; restack must run again before rowAt, rowsBetween and rectForRow see rows below it move.
 */
#include "TableLayout.h"

#include "Font.h"
#include "TableView.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

double sane(double height) {
    // Non-finite, zero and negative heights all count as 0, so a bad value collapses the part
    // instead of breaking the stacking.
    return std::isfinite(height) && height > 0 ? height : 0.0;
}

double defaultHeaderHeight(TableStyle style, const std::optional<QString>& title) {
    const bool titled = title && !title->isEmpty();
    // Plain tables give untitled headers no height; grouped ones keep 18 points between sections.
    if (style == TableStyle::Plain)
        return titled ? 22.0 : 0.0;
    return titled ? 38.0 : 18.0;
}

double defaultFooterHeight(TableStyle style, const std::optional<QString>& title, double width) {
    if (!title || title->isEmpty())
        return style == TableStyle::Plain ? 0.0 : 18.0;
    if (style == TableStyle::Plain)
        return 22.0;
    // A grouped footer grows with its text wrapped inside both insets: text 33.2 high gives
    // ceil(33.2) + 16 = 50.
    const double text =
        Font::textSize(*title, TableView::footerFont(), width - 2 * TableView::textInset, true)
            .height();
    return std::ceil(text) + 16.0;
}

} // namespace

void TableLayout::rebuild(TableView& table) {
    m_sections.clear();
    m_height = 0;
    TableViewDataSource* source = table.dataSource();
    // Without a data source the layout stays empty with height 0.
    if (!source)
        return;
    TableViewDelegate* delegate = table.delegate();
    const bool estimated = table.estimatedRowHeight() > 0;
    // Negative counts from the data source count as 0 sections or rows.
    const int count = std::max(0, source->numberOfSectionsInTableView(table));
    for (int s = 0; s < count; ++s) {
        Section section;
        section.headerTitle = source->tableViewTitleForHeaderInSection(table, s);
        const std::optional<double> header =
            delegate ? delegate->tableViewHeightForHeaderInSection(table, s) : std::nullopt;
        section.headerHeight =
            sane(header.value_or(defaultHeaderHeight(table.style(), section.headerTitle)));
        const auto rows =
            static_cast<std::size_t>(std::max(0, source->tableViewNumberOfRowsInSection(table, s)));
        section.rowTops.resize(rows);
        // Rows start at the estimate; without an estimate each row is asked for its height now and
        // marked measured.
        section.rowHeights.assign(rows, sane(table.estimatedRowHeight()));
        section.rowMeasured.assign(rows, !estimated);
        if (!estimated)
            for (std::size_t r = 0; r < rows; ++r)
                section.rowHeights[r] = rowHeight(table, {s, static_cast<int>(r)});
        section.footerTitle = source->tableViewTitleForFooterInSection(table, s);
        const std::optional<double> footer =
            delegate ? delegate->tableViewHeightForFooterInSection(table, s) : std::nullopt;
        section.footerHeight = sane(footer.value_or(
            defaultFooterHeight(table.style(), section.footerTitle, table.bounds().width())));
        m_sections.push_back(std::move(section));
    }
    restack();
}

double TableLayout::rowHeight(TableView& table, const IndexPath& path) {
    TableViewDelegate* delegate = table.delegate();
    const std::optional<double> height =
        delegate ? delegate->tableViewHeightForRowAtIndexPath(table, path) : std::nullopt;
    // A delegate that gives no height leaves the table's rowHeight.
    return sane(height.value_or(table.rowHeight()));
}

bool TableLayout::isMeasured(const IndexPath& path) const {
    return contains(path) && m_sections[static_cast<std::size_t>(path.section)]
                                 .rowMeasured[static_cast<std::size_t>(path.row)];
}

double TableLayout::measure(TableView& table, const IndexPath& path) {
    if (!contains(path))
        return 0;
    Section& section = m_sections[static_cast<std::size_t>(path.section)];
    const auto r = static_cast<std::size_t>(path.row);
    const double before = section.rowHeights[r];
    section.rowHeights[r] = rowHeight(table, path);
    section.rowMeasured[r] = true;
    // Example: a row held at an estimate of 44 that measures 60 returns +16; a row that does not
    // exist returns 0.
    return section.rowHeights[r] - before;
}

void TableLayout::restack() {
    // Example: header 22 and rows 44, 44 give row tops 22 and 66 and a footer top of 110.
    double y = 0;
    for (Section& section : m_sections) {
        section.top = y;
        y += section.headerHeight;
        for (std::size_t r = 0; r < section.rowHeights.size(); ++r) {
            section.rowTops[r] = y;
            y += section.rowHeights[r];
        }
        section.footerTop = y;
        y += section.footerHeight;
    }
    m_height = y;
}

int TableLayout::numberOfRowsInSection(int section) const {
    if (section < 0 || section >= numberOfSections())
        return 0;
    return static_cast<int>(m_sections[static_cast<std::size_t>(section)].rowTops.size());
}

bool TableLayout::contains(const IndexPath& path) const {
    return path.row >= 0 && path.row < numberOfRowsInSection(path.section);
}

QRectF TableLayout::rectForRow(const IndexPath& path, double width) const {
    if (!contains(path))
        return {};
    const Section& s = m_sections[static_cast<std::size_t>(path.section)];
    const auto r = static_cast<std::size_t>(path.row);
    return {0, s.rowTops[r], width, s.rowHeights[r]};
}

std::optional<IndexPath> TableLayout::rowAt(double y) const {
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& section = m_sections[static_cast<std::size_t>(s)];
        // Only a y in the header or rows is searched; a y in the header finds no row below.
        if (y < section.top || y >= section.footerTop)
            continue;
        // upper_bound finds the first row starting below y; the row before it is the one that can
        // hold y.
        const auto it = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), y);
        if (it == section.rowTops.begin())
            return std::nullopt;
        const auto r = static_cast<std::size_t>(it - section.rowTops.begin() - 1);
        if (y < section.rowTops[r] + section.rowHeights[r])
            return IndexPath{s, static_cast<int>(r)};
    }
    return std::nullopt;
}

std::vector<IndexPath> TableLayout::rowsBetween(double top, double bottom) const {
    std::vector<IndexPath> rows;
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& section = m_sections[static_cast<std::size_t>(s)];
        // Sections wholly above top or at or below bottom are skipped.
        if (section.footerTop <= top || section.top >= bottom)
            continue;
        // Rows are in order: start at the first one that ends below `top`.
        auto it = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), top);
        // Stepping back from upper_bound starts at the row holding top; a top in the header starts
        // at row 0.
        auto r = static_cast<std::size_t>(
            it == section.rowTops.begin() ? 0 : it - section.rowTops.begin() - 1);
        for (; r < section.rowTops.size() && section.rowTops[r] < bottom; ++r)
            if (section.rowTops[r] + section.rowHeights[r] > top || section.rowHeights[r] == 0)
                rows.push_back({s, static_cast<int>(r)});
    }
    return rows;
}

} // namespace ui
