/*
 * Hosts a navigation container as a child controller, seeded with the default settings screen. The
 * class acts as the container's delegate and forwards appearance calls to table screens as they
 * are shown. Both stored pointers point at objects owned through the container hierarchy. They
 * stay null until viewDidLoad has run.
 */
#include "PopoverSettingsViewController.h"

#include "SettingsViewController.h"

#include <Localization.h>
#include <NavigationController.h>
#include <View.h>

PopoverSettingsViewController::PopoverSettingsViewController() = default;

PopoverSettingsViewController::~PopoverSettingsViewController() {
    // The delegate link is cleared before the base destructor tears down children. This keeps the
    // container from calling back into a partly destroyed delegate.
    if (m_navigationController)
        m_navigationController->setDelegate(nullptr);
}

void PopoverSettingsViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setModalPresentationStyle(ui::ModalPresentationStyle::FormSheet);
    // A child, so that it and its screens hear when the popover appears.
    m_navigationController = static_cast<ui::NavigationController*>(
        addChildViewController(std::make_unique<ui::NavigationController>()));
    auto settings = SettingsViewController::initWithDefaultSections();
    settings->setTitle(Localization::localizedString(QStringLiteral("Settings")));
    // The raw pointer is taken before the unique_ptr moves into the stack; the object lives on
    // inside the container.
    m_settingsController = settings.get();
    std::vector<std::unique_ptr<ui::ViewController>> stack;
    stack.push_back(std::move(settings));
    m_navigationController->setViewControllers(std::move(stack), false);
    // The delegate is attached only after the first screen is set.
    m_navigationController->setDelegate(this);
    view()->addSubview(m_navigationController->view());
}

void PopoverSettingsViewController::viewWillLayoutSubviews() {
    ui::ViewController::viewWillLayoutSubviews();
    // Guards layout before the view has loaded. Afterwards the container always fills the popover.
    if (m_navigationController)
        m_navigationController->view()->setFrame(view()->bounds());
}

bool PopoverSettingsViewController::shouldAutorotateToInterfaceOrientation(
    ui::InterfaceOrientation orientation) const {
    // Every orientation other than portrait refuses rotation.
    return orientation == ui::InterfaceOrientation::Portrait;
}

void PopoverSettingsViewController::navigationControllerWillShowViewControllerAnimated(
    ui::NavigationController& /*navigation*/, ui::ViewController& controller, bool animated) {
    // Screens that are not tables get no forwarded call.
    if (auto* table = dynamic_cast<ui::TableViewController*>(&controller))
        table->viewDidAppear(animated);
}

void PopoverSettingsViewController::navigationControllerDidShowViewControllerAnimated(
    ui::NavigationController& /*navigation*/, ui::ViewController& controller, bool animated) {
    // Shows the store's current values again on the way back from a sub-screen.
    if (auto* table = dynamic_cast<ui::TableViewController*>(&controller))
        table->viewWillAppear(animated);
}
