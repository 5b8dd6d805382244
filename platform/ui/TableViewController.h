#pragma once

#include "TableView.h"
#include "ViewController.h"

namespace ui {

// A controller whose view is one table of the given style; the table loads its data
// the first time the controller appears.
class TableViewController : public ViewController {
public:
    explicit TableViewController(TableStyle style);

    [[nodiscard]] TableView* tableView();
    [[nodiscard]] TableStyle style() const { return m_style; }

    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    TableStyle m_style;
};

} // namespace ui
