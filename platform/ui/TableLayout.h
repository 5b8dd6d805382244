#pragma once

#include "IndexPath.h"

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace ui {

class TableView;

// Where a table's sections, headers, rows and footers lie from top to bottom, as the
// data source and delegate reported them at the last reload. A table with an estimated
// row height asks for a row's height only when the row is measured (once it comes into
// view); until then the row counts at the estimate.
class TableLayout {
public:
    struct Section {
        double top = 0;
        double headerHeight = 0;
        std::optional<QString> headerTitle;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
        std::vector<bool> rowMeasured;
        double footerTop = 0;
        double footerHeight = 0;
        std::optional<QString> footerTitle;
    };

    // Asks `table`'s data source and delegate for everything again.
    void rebuild(TableView& table);
    [[nodiscard]] bool isMeasured(const IndexPath& path) const;
    // Asks the delegate for the row's height; the change it made to the height. The rows
    // below move only at the next restack().
    double measure(TableView& table, const IndexPath& path);
    // Places every part again from the heights held.
    void restack();

    [[nodiscard]] const std::vector<Section>& sections() const { return m_sections; }
    [[nodiscard]] int numberOfSections() const { return static_cast<int>(m_sections.size()); }
    [[nodiscard]] int numberOfRowsInSection(int section) const;
    [[nodiscard]] bool contains(const IndexPath& path) const;
    [[nodiscard]] double height() const { return m_height; }
    // In content coordinates, `width` wide; empty for a row that does not exist.
    [[nodiscard]] QRectF rectForRow(const IndexPath& path, double width) const;
    [[nodiscard]] std::optional<IndexPath> rowAt(double y) const;
    // The rows that reach into [top, bottom), in order.
    [[nodiscard]] std::vector<IndexPath> rowsBetween(double top, double bottom) const;

private:
    [[nodiscard]] static double rowHeight(TableView& table, const IndexPath& path);

    std::vector<Section> m_sections;
    double m_height = 0;
};

} // namespace ui
