#pragma once

#include "ViewController.h"

#include <cstddef>
#include <memory>

class UpgradePopupObserver;

namespace ui {
class BarButtonItem;
class ImageView;
class NavigationBar;
class TextView;
} // namespace ui

// The sheet that offers the paid edition: a text, a title and three answers. "Yes"
// opens the paid edition's store page, "No" stops further offers ("Never Show
// Upgrade"), "Maybe" allows them again. Every answer is reported to analytics and to
// the observer, and closes the sheet. One prompt is made per opening and kept alive
// from its showing until its dismissal has ended.
class UpgradePopup : public ui::ViewController {
public:
    // Opens a new prompt over `controller`, which presents and later dismisses it.
    static void showPopupAnimatedWithDelegate(ui::ViewController* controller, bool animated,
                                              UpgradePopupObserver* observer);

    UpgradePopup();
    ~UpgradePopup() override;

    void yesButtonPressed();
    void noButtonPressed();
    void maybeButtonPressed();
    // Escape chooses nothing: the offer may come again, as after "Maybe".
    void escapeFromFormSheet() override { maybeButtonPressed(); }

    void setObserver(UpgradePopupObserver* observer) { m_observer = observer; }
    // The controller that dismisses the prompt on an answer; not owned.
    void setPresentingViewController(ui::ViewController* controller) {
        m_presentingController = controller;
    }
    void localizeText();

    void loadView() override;
    void viewWillAppear(bool animated) override;
    [[nodiscard]] QSizeF preferredContentSize() const override { return contentSize; }
    [[nodiscard]] ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    [[nodiscard]] bool
    shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const override;
    [[nodiscard]] static bool isPadDevice();

    [[nodiscard]] ui::TextView* upgradeText() const { return m_vUpgradeText; }
    [[nodiscard]] ui::NavigationBar* upgradeTitleBar() const { return m_navUpgradeTitle; }
    [[nodiscard]] ui::BarButtonItem* yesButton() const { return m_yesButton; }
    [[nodiscard]] ui::BarButtonItem* noButton() const { return m_noButton; }
    [[nodiscard]] ui::BarButtonItem* maybeButton() const { return m_maybeButton; }

    // The prompts now open (shown or being dismissed); for tests.
    [[nodiscard]] static std::size_t liveCount();
    // The most recently opened prompt still alive, or none.
    [[nodiscard]] static UpgradePopup* current();
    // Drops every open prompt at once, without reports; for tests.
    static void forgetAll();

    static constexpr QSizeF contentSize{750, 660};
    static constexpr double resizeDuration = 0.15;

private:
    // Sends the answer's event, dismisses the prompt and tells the observer.
    void answer(const char* action, const char* label, std::int32_t result);
    void fitFormSheetToContentSize();

    ui::TextView* m_vUpgradeText = nullptr;
    ui::NavigationBar* m_navUpgradeTitle = nullptr;
    ui::BarButtonItem* m_yesButton = nullptr;
    ui::BarButtonItem* m_noButton = nullptr;
    ui::BarButtonItem* m_maybeButton = nullptr;
    ui::ImageView* m_upgradeIcon = nullptr;
    UpgradePopupObserver* m_observer = nullptr;
    ui::ViewController* m_presentingController = nullptr;
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};
