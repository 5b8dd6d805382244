/*
 * Runs the life of the upgrade prompt. showPopupAnimatedWithDelegate makes a prompt, gives it to a
 * static KeptAlive list and presents it; only a successful presentation gets an observer and
 * becomes the newest prompt. loadView builds the view through PopupAlertInterface, and the texts
 * are set again on every appearance. Each answer button ignores taps during a dismissal, updates
 * the never-show setting where it has one, and goes through answer, which reports, dismisses and
 * posts the prompt's release to a later turn of the main run loop. Weak copies of m_lifeToken let
 * delayed callbacks notice a prompt that is already gone.
 */
#include "UpgradePopup.h"

#include "AnalyticsTracker.h"
#include "BarButtonItem.h"
#include "DeploymentSettings.h"
#include "Device.h"
#include "KeptAlive.h"
#include "Localization.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "PopupAlertInterface.h"
#include "RunLoop.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "TextView.h"
#include "UpgradePopupObserver.h"
#include "UrlOpener.h"
#include "View.h"
#include "Window.h"

namespace {

// The prompts on screen: each lives from its opening until its dismissal has ended.
KeptAlive<UpgradePopup>& livePrompts() {
    static KeptAlive<UpgradePopup> prompts;
    return prompts;
}

UpgradePopup*& newestPrompt() {
    static UpgradePopup* prompt = nullptr;
    return prompt;
}

QString localized(const char* key) {
    return Localization::localizedString(QString::fromUtf8(key));
}

void trackScreenView(const char* name) {
    if (AnalyticsTracker* tracker = AnalyticsTracker::defaultTracker()) {
        tracker->set(QString::fromLatin1(AnalyticsTracker::kScreenNameField),
                     QString::fromLatin1(name));
        tracker->sendScreenView();
    }
}

void trackEvent(const char* action, const char* label) {
    if (AnalyticsTracker* tracker = AnalyticsTracker::defaultTracker())
        tracker->sendEvent(QStringLiteral("Upgrade Popup"), QString::fromLatin1(action),
                           QString::fromLatin1(label), std::nullopt);
}

} // namespace

void UpgradePopup::showPopupAnimatedWithDelegate(ui::ViewController* controller, bool animated,
                                                 UpgradePopupObserver* observer) {
    trackScreenView("UpgradePopupView");
    // The screen view is tracked before the null check, so it is counted even when there is
    // nothing to present over.
    if (!controller)
        return;
    auto created = std::make_unique<UpgradePopup>();
    created->setModalPresentationStyle(ui::ModalPresentationStyle::FormSheet);
    created->setPresentingViewController(controller);
    UpgradePopup* popup = livePrompts().adopt(std::move(created));
    // The completion may run after the prompt was released, for instance by forgetAll. The weak
    // token expires with the prompt, so the completion then does nothing.
    const std::weak_ptr<int> alive = popup->m_lifeToken;
    controller->presentViewController(popup, animated, [popup, alive] {
        if (!alive.expired() && isPadDevice())
            popup->fitFormSheetToContentSize();
    });
    // On failure the prompt is destroyed at once, before any observer is set, so no answer is
    // reported for it. Its destructor leaves the newest pointer as it was.
    if (controller->presentedViewController() != popup) {
        // Nothing could be presented there (no window, or something else is up).
        livePrompts().release(popup);
        return;
    }
    popup->setObserver(observer);
    newestPrompt() = popup;
}

std::size_t UpgradePopup::liveCount() {
    return livePrompts().size();
}

UpgradePopup* UpgradePopup::current() {
    return newestPrompt();
}

void UpgradePopup::forgetAll() {
    livePrompts().clear();
    newestPrompt() = nullptr;
}

UpgradePopup::UpgradePopup() = default;

UpgradePopup::~UpgradePopup() {
    // The newest pointer is cleared only if it still names this prompt, so releasing an older
    // prompt leaves a newer one current.
    if (newestPrompt() == this)
        newestPrompt() = nullptr;
}

void UpgradePopup::loadView() {
    PopupAlertInterface::Outlets outlets;
    const PopupAlertInterface::Actions actions{[this] { yesButtonPressed(); },
                                               [this] { noButtonPressed(); },
                                               [this] { maybeButtonPressed(); }};
    // A tablet gets the sheet metrics; any other device gets the smaller phone metrics.
    setView(PopupAlertInterface::load(outlets, actions,
                                      isPadDevice() ? PopupAlertInterface::Screen::Sheet
                                                    : PopupAlertInterface::Screen::Phone));
    m_vUpgradeText = outlets.vUpgradeText;
    m_navUpgradeTitle = outlets.navUpgradeTitle;
    m_yesButton = outlets.yesButton;
    m_noButton = outlets.noButton;
    m_maybeButton = outlets.maybeButton;
    m_upgradeIcon = outlets.upgradeIcon;
}

void UpgradePopup::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // This runs on every appearance, after loadView has filled the outlets that localizeText
    // dereferences.
    localizeText();
}

void UpgradePopup::localizeText() {
    m_vUpgradeText->setText(localized("Upgrade Text"));
    if (ui::NavigationItem* item = m_navUpgradeTitle->topItem())
        item->setTitle(localized("Upgrade to Paid?"));
    m_yesButton->setTitle(localized("Upgrade Yes"));
    m_noButton->setTitle(localized("Upgrade No"));
    m_maybeButton->setTitle(localized("Upgrade Maybe"));
}

void UpgradePopup::yesButtonPressed() {
    // A tap while the sheet is closing is ignored, so it reports nothing and opens nothing.
    if (isBeingDismissed())
        return;
    // Yes leaves the never-show setting as it was and reports 0 before the store page opens.
    answer("Yes", "Yes button touched", 0);
    UrlOpener::current().openURL(DeploymentSettings::linkForStoreId(
        DeploymentSettings::storeLinkTemplate(), DeploymentSettings::paidEditionStoreId()));
}

void UpgradePopup::noButtonPressed() {
    if (isBeingDismissed())
        return;
    SettingsManager::setSettingWithBool(NeverShowUpgradeKey, true);
    answer("No", "No button touched", 2);
}

void UpgradePopup::maybeButtonPressed() {
    if (isBeingDismissed())
        return;
    SettingsManager::setSettingWithBool(NeverShowUpgradeKey, false);
    answer("Maybe", "Maybe button touched", 1);
}

void UpgradePopup::answer(const char* action, const char* label, std::int32_t result) {
    trackEvent(action, label);
    const std::weak_ptr<int> alive = m_lifeToken;
    // Without a presenting controller, the prompt asks itself to dismiss.
    ui::ViewController* presenter = m_presentingController ? m_presentingController : this;
    presenter->dismissViewControllerAnimated(true, [this, alive] {
        // Still inside the platform's dismissal here: the prompt goes on the next turn.
        RunLoop::main().post([this, alive] {
            if (!alive.expired())
                livePrompts().release(this);
        });
    });
    // The observer hears the result right after the dismissal starts, not when it ends.
    if (m_observer)
        m_observer->upgradePopupDismissed(result);
}

void UpgradePopup::fitFormSheetToContentSize() {
    ui::View* content = view();
    ui::View* holder = content->superview();
    ui::Window* window = content->window();
    if (!holder || !window)
        return;
    // The preferred size, 750 by 660, is converted out of the content view's coordinates before it
    // is compared with the window's bounds.
    const QRectF size =
        content->convertRectToView(QRectF(QPointF(0, 0), preferredContentSize()), nullptr);
    const QRectF area = window->bounds();
    // A window narrower or lower than the sheet gets the sheet narrowed to fit it: its bar
    // and text follow the width, so nothing is cut off at the window's edge.
    const QSizeF fitted = size.size().boundedTo(area.size());
    // For example, a 1024 by 768 window gives the 750 by 660 sheet the frame (137, 54, 750, 660).
    // A 700 by 500 window bounds it to 700 by 500 at (0, 0).
    const QRectF frame((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2,
                       fitted.width(), fitted.height());
    ui::View::animateWithDuration(
        resizeDuration, 0.0, {ui::AnimationCurve::EaseInOut, ui::AnimationStart::FromCurrentState},
        [holder, frame] { holder->setFrame(frame); });
}

ui::InterfaceOrientationMask UpgradePopup::supportedInterfaceOrientations() const {
    // A phone keeps the prompt in landscape only; shouldAutorotateToInterfaceOrientation below
    // gives the same answer.
    return isPadDevice() ? ui::orientationMaskAllButUpsideDown : ui::orientationMaskLandscape;
}

bool UpgradePopup::shouldAutorotateToInterfaceOrientation(
    ui::InterfaceOrientation orientation) const {
    return isPadDevice() || ui::isLandscape(orientation);
}

bool UpgradePopup::isPadDevice() {
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
}
