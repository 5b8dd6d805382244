/*
 * A controller that makes a full-screen TableView of the stored style as its view, and loads its
 * data on the first appearance.
 */
#include "TableViewController.h"

#include "Screen.h"

namespace ui {

TableViewController::TableViewController(TableStyle style) : m_style(style) {}

TableView* TableViewController::tableView() {
    return dynamic_cast<TableView*>(view());
}

void TableViewController::loadView() {
    setView(std::make_unique<TableView>(Screen::main().bounds(), m_style));
}

void TableViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Later appearances keep the loaded data.
    if (TableView* table = tableView(); table && !table->hasLoadedData())
        table->reloadData();
}

} // namespace ui
