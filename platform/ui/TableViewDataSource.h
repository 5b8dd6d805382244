#pragma once

#include "IndexPath.h"

#include <QString>

#include <memory>
#include <optional>

namespace ui {

class TableView;
class TableViewCell;

// Tells a table what it shows. Sections and header and footer titles are optional.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    [[nodiscard]] virtual int numberOfSectionsInTableView(TableView& /*tableView*/) { return 1; }
    [[nodiscard]] virtual int tableViewNumberOfRowsInSection(TableView& tableView, int section) = 0;
    // A cell for a row, new or taken from the table's reuse queue; the table owns it.
    // A missing cell shows as an empty row.
    [[nodiscard]] virtual std::unique_ptr<TableViewCell>
    tableViewCellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) = 0;
    [[nodiscard]] virtual std::optional<QString>
    tableViewTitleForHeaderInSection(TableView& /*tableView*/, int /*section*/) {
        return std::nullopt;
    }
    [[nodiscard]] virtual std::optional<QString>
    tableViewTitleForFooterInSection(TableView& /*tableView*/, int /*section*/) {
        return std::nullopt;
    }
};

} // namespace ui
