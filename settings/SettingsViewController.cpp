/*
 * Builds one settings screen and keeps its table wired to a SettingDataSource. The constructor
 * passes its sections to useSections, which makes a data source bound to this controller and, if
 * the view already exists, hooks it up as the table's data source and delegate. loadView does the
 * same hookup once the table exists, and viewWillAppear reloads the table each time the screen is
 * shown. Sub-screens come from pushScreenWithSections, and the destructor unhooks the table before
 * the data source is destroyed.
 */
#include "SettingsViewController.h"

#include "SettingDataSource.h"

#include <ColorPickerViewController.h>
#include <Localization.h>
#include <NavigationController.h>
#include <TableView.h>

SettingsViewController::SettingsViewController(SettingsSectionList sections)
    : ui::TableViewController(ui::TableStyle::Grouped) {
    // The view is normally not loaded yet, so this only stores the data source; loadView attaches
    // it later.
    useSections(std::move(sections));
}

SettingsViewController::~SettingsViewController() {
    // The table may still refer to the data source until the view goes.
    if (ui::TableView* table = isViewLoaded() ? tableView() : nullptr) {
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
}

std::unique_ptr<SettingsViewController>
SettingsViewController::initWithSections(SettingsSectionList sections) {
    return std::make_unique<SettingsViewController>(std::move(sections));
}

std::unique_ptr<SettingsViewController> SettingsViewController::initWithDefaultSections() {
    // The controller is built with an empty list first because settingsArray is a member that
    // stores the four pickers in this controller. The data source made from the empty list is then
    // replaced.
    auto controller = std::make_unique<SettingsViewController>(SettingsSectionList{});
    controller->useSections(controller->settingsArray());
    return controller;
}

void SettingsViewController::useSections(SettingsSectionList sections) {
    // Assigning destroys the previous data source, so a loaded table must be re-pointed straight
    // away below or it would keep the old pointer.
    m_dataSource = SettingDataSource::initWithSectionsAndController(std::move(sections), *this);
    if (ui::TableView* table = isViewLoaded() ? tableView() : nullptr) {
        table->setDataSource(m_dataSource.get());
        table->setDelegate(m_dataSource.get());
    }
}

QString SettingsViewController::paidVersionLabel() {
    return QStringLiteral("(%1)").arg(
        Localization::localizedString(QStringLiteral("Paid Version")));
}

ui::ColorPickerViewController* SettingsViewController::leatherPicker() const {
    return m_leatherPicker.get();
}

ui::ColorPickerViewController* SettingsViewController::pocketPicker() const {
    return m_pocketPicker.get();
}

ui::ColorPickerViewController* SettingsViewController::stitchPicker() const {
    return m_stitchPicker.get();
}

ui::ColorPickerViewController* SettingsViewController::ribbonPicker() const {
    return m_ribbonPicker.get();
}

void SettingsViewController::pushScreenWithSections(const SettingsSectionList& sections) {
    // The push happens only when this screen sits in a navigation controller; otherwise the call
    // does nothing. The new screen's ownership passes to the navigation controller.
    if (ui::NavigationController* navigation = ui::NavigationController::of(*this))
        navigation->pushViewController(initWithSections(sections), true);
}

void SettingsViewController::loadView() {
    ui::TableViewController::loadView();
    ui::TableView* table = tableView();
    // The container lays the table out.
    table->setFrame(QRectF());
    // The data source may have been made in the constructor, before any table existed, so it is
    // attached here.
    table->setDataSource(m_dataSource.get());
    table->setDelegate(m_dataSource.get());
}

void SettingsViewController::viewWillAppear(bool animated) {
    ui::TableViewController::viewWillAppear(animated);
    // A value changed on a pushed sub-screen shows here once the user comes back.
    tableView()->reloadData();
}

void SettingsViewController::setView(std::unique_ptr<ui::View> view) {
    if (view)
        ui::TableViewController::setView(std::move(view));
}
