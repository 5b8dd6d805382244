#pragma once

#include "IndexPath.h"
#include "ScrollViewDelegate.h"

#include <optional>

namespace ui {

class TableView;

// Sizes and selection of a table; every operation is optional. Heights left to the
// table are its row height and the style's header and footer heights.
class TableViewDelegate : public ScrollViewDelegate {
public:
    [[nodiscard]] virtual std::optional<double>
    tableViewHeightForRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {
        return std::nullopt;
    }
    [[nodiscard]] virtual std::optional<double>
    tableViewHeightForHeaderInSection(TableView& /*tableView*/, int /*section*/) {
        return std::nullopt;
    }
    [[nodiscard]] virtual std::optional<double>
    tableViewHeightForFooterInSection(TableView& /*tableView*/, int /*section*/) {
        return std::nullopt;
    }
    // A tap selected the row (not told for selection made by code).
    virtual void tableViewDidSelectRowAtIndexPath(TableView& /*tableView*/,
                                                  const IndexPath& /*indexPath*/) {}
    virtual void tableViewDidDeselectRowAtIndexPath(TableView& /*tableView*/,
                                                    const IndexPath& /*indexPath*/) {}
};

} // namespace ui
