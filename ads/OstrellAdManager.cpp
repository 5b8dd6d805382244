/*
 * Places and drives one ad banner on a view controller's screen. The banner sits inside a wrapper
 * view that is moved on screen or off it and scaled to a configured height. The "hide ad" and
 * "remove ads" buttons are separate views in the parent, placed above the wrapper's top corners.
 * The remote configuration supplies launch thresholds, button chances, hide durations and height
 * limits. Loading starts once the app's launch count for its version is high enough. Banner
 * reports (loaded, failed) then drive showing and hiding, and rotation calls reposition and
 * rescale. A timer and a delayed call run later and are guarded against the manager being gone.
 */
#include "OstrellAdManager.h"

#include "AdBannerView.h"
#include "Button.h"
#include "DeploymentSettings.h"
#include "Device.h"
#include "Font.h"
#include "Label.h"
#include "LeadingNumber.h"
#include "MobileConfig.h"
#include "OstrellAdManagerDelegate.h"
#include "RunLoop.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "Timer.h"
#include "UpgradePopupShowing.h"
#include "ViewController.h"
#include "Window.h"

#include <QColor>
#include <QRandomGenerator>

#include <cmath>

namespace {

// Seconds for the animated reposition after an ad loads.
constexpr double kAdLoadedAnimation = 0.5;
// Seconds between hiding after a failed load and telling the delegate willHideAd.
constexpr double kWillHideAdDelay = 1.0;
// The ad buttons' white text on an opaque dark plate: a contrast of about 17 : 1
// whatever texture lies behind.
const QColor adButtonText(255, 255, 255);
const QColor adButtonPlate(28, 28, 28);
// Used when secondsToHideAds is absent or outside 0 to kLongestHide.
constexpr std::int32_t kDefaultSecondsToHide = 90;
// A hide longer than a day is no configuration anyone meant.
constexpr std::int32_t kLongestHide = 24 * 60 * 60;

// Selects the ad unit, the banner size (728×90 or 320×50) and the "tablet" or "phone" branch of
// the height configuration.
bool isPad() {
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
}

// False when either orientation is neither portrait nor landscape, which leads callers to
// transpose the size.
bool sameKind(ui::InterfaceOrientation a, ui::InterfaceOrientation b) {
    return (ui::isPortrait(a) && ui::isPortrait(b)) || (ui::isLandscape(a) && ui::isLandscape(b));
}

} // namespace

OstrellAdManager::OstrellAdManager(ui::ViewController* controller,
                                   OstrellAdManagerDelegate* delegate, RandomSource random)
    : m_parentController(controller), m_delegate(delegate), m_random(std::move(random)) {
    if (!m_random)
        m_random = [] { return static_cast<int>(QRandomGenerator::global()->bounded(100)); };
    auto created = MobileConfig::initWithConfigUrlAndDelegate(
        DeploymentSettings::configServerBaseAddress(), this);
    // When the configuration address is invalid, m_mobileConfig stays null and configInt returns
    // its defaults.
    if (auto* config = std::get_if<std::unique_ptr<MobileConfig>>(&created))
        m_mobileConfig = std::move(*config);
    // The fetch answers later through configFinishedFetching. The configInt calls below read the
    // shared configuration as it stands, which at launch is the cached one.
    refreshConfig();
    m_currentAdSize = requestedAdSize();

    ui::View* parent = m_parentController->view();
    const QSizeF parentSize = parent->bounds().size();
    m_bannerView = std::make_unique<AdBannerView>(adUnitKey(), m_currentAdSize);
    // Centred horizontally at the parent's bottom: a 768×1024 parent with a 728×90 banner gives x
    // = 20, y = 934.
    m_bannerView->setFrame(QRectF((parentSize.width() - m_currentAdSize.width()) / 2,
                                  parentSize.height() - m_currentAdSize.height(),
                                  m_currentAdSize.width(), m_currentAdSize.height()));
    m_bannerView->setDelegate(this);
    m_bannerView->rotateToOrientation(parentOrientation());
    m_adWrapper = std::make_unique<ui::View>();
    m_adWrapper->addSubview(m_bannerView.get());
    parent->addSubview(m_adWrapper.get());
    // Kept off screen and hidden until adViewDidLoadAd shows it.
    hideAdView();
    startLoadingWhenLaunchedOftenEnough(configInt("launchesBeforeAds", 1));
}

OstrellAdManager::~OstrellAdManager() {
    // The banner is detached from this manager before views are torn down. The buttons live in the
    // parent view, not the wrapper, so they are removed from it explicitly.
    m_bannerView->setDelegate(nullptr);
    m_bannerView->removeFromSuperview();
    m_bannerView.reset();
    m_adWrapper->removeFromSuperview();
    m_adWrapper.reset();
    for (auto* button : {m_hideAdButton.get(), m_removeAdButton.get()})
        if (button)
            button->removeFromSuperview();
    // The timer's callback captures this, so it is stopped here. m_lifeToken dies with the
    // members, which makes any pending restartAds call a no-op.
    if (m_hideTimer)
        m_hideTimer->invalidate();
}

QString OstrellAdManager::adUnitKey() {
    return isPad() ? DeploymentSettings::tabletAdUnitKey() : DeploymentSettings::phoneAdUnitKey();
}

QSizeF OstrellAdManager::requestedAdSize() {
    return isPad() ? QSizeF(728, 90) : QSizeF(320, 50);
}

void OstrellAdManager::setLocation(std::int32_t location) {
    m_location = location;
}

void OstrellAdManager::refreshConfig() {
    if (m_mobileConfig)
        m_mobileConfig->fetchConfig();
}

// Reads the shared configuration through the client. Without a client, or for a missing key or "",
// the default is returned.
std::int32_t OstrellAdManager::configInt(const char* key, std::int32_t defaultValue) const {
    if (!m_mobileConfig)
        return defaultValue;
    return m_mobileConfig->getIntValueForKeyWithDefaultValueOf(QString::fromLatin1(key),
                                                               defaultValue);
}

float OstrellAdManager::configMaxAdHeight(const char* orientation) const {
    // Absent limits become "0", which getAdScale treats as no limit.
    const QVariant value =
        MobileConfig::getValue({QStringLiteral("maxadheight"),
                                isPad() ? QStringLiteral("tablet") : QStringLiteral("phone"),
                                QString::fromLatin1(orientation)})
            .value_or(QVariant(QStringLiteral("0")));
    bool isNumber = false;
    float height = value.typeId() == QMetaType::QString ? LeadingNumber::of(value.toString())
                                                        : value.toFloat(&isNumber);
    // A limit that cannot be a height (negative, not a number) means no limit, rather
    // than a banner turned upside down or shrunk to nothing.
    if (!std::isfinite(height) || height < 0)
        height = 0;
    return height;
}

// The test is strictly greater: with a threshold of 1, loading starts on the second counted
// launch.
void OstrellAdManager::startLoadingWhenLaunchedOftenEnough(std::int32_t launchesBeforeAds) {
    if (SettingsManager::getIntForSetting(launchCountForVersionKey()) > launchesBeforeAds) {
        m_bannerView->loadAd();
        m_isRequestingAds = true;
    }
}

// Height limits are applied on every answered fetch. Loading is retried with threshold 0 only if
// it has not started, and once started it is not started again.
void OstrellAdManager::configFinishedFetching() {
    setMaxAdHeightLandscape(configMaxAdHeight("landscape"));
    setMaxAdHeightPortrait(configMaxAdHeight("portrait"));
    if (!m_isRequestingAds)
        startLoadingWhenLaunchedOftenEnough(configInt("launchesBeforeAds", 0));
}

// Each setter repositions and rescales at once, so a new limit takes effect on the banner where it
// stands.
void OstrellAdManager::setMaxAdHeightPortrait(float height) {
    m_maxAdHeightPortrait = height;
    repositionAdForOrientation(parentOrientation());
    setWrapperTransform();
}

void OstrellAdManager::setMaxAdHeightLandscape(float height) {
    m_maxAdHeightLandscape = height;
    repositionAdForOrientation(parentOrientation());
    setWrapperTransform();
}

ui::InterfaceOrientation OstrellAdManager::parentOrientation() const {
    return m_parentController->interfaceOrientation();
}

// Transposes the parent's bounds when the asked orientation differs in kind: a 320×480 portrait
// view asked for landscape gives 480×320.
QSizeF OstrellAdManager::getWindowSizeWithOrientation(ui::InterfaceOrientation orientation) const {
    const QSizeF size = m_parentController->view()->bounds().size();
    return sameKind(orientation, parentOrientation()) ? size : size.transposed();
}

QPointF OstrellAdManager::getAdCenterInSizeWithAdSize(const QSizeF& size,
                                                      const QSizeF& adSize) const {
    // A location of 0 puts the banner at the top, anything else at the bottom. For a 320×480 size
    // and a 320×50 ad: bottom gives (160, 455), top gives (160, 25).
    return {size.width() / 2,
            m_location != 0 ? size.height() - adSize.height() / 2 : adSize.height() / 2};
}

QPointF OstrellAdManager::getHiddenAdCenterInSizeWithAdSize(const QSizeF& size,
                                                            const QSizeF& adSize) const {
    // Off the chosen edge. Bottom gives (160, 505), half a banner below. Top gives (160, -50), a
    // full banner height above y = 0.
    return {size.width() / 2,
            m_location != 0 ? size.height() + adSize.height() / 2 : -adSize.height()};
}

float OstrellAdManager::getAdScale() const {
    const float limit =
        ui::isLandscape(parentOrientation()) ? m_maxAdHeightLandscape : m_maxAdHeightPortrait;
    const QSizeF content = m_bannerView->adContentViewSize();
    float scale = 1.0f;
    // Example: limit 45 with content 728×90 gives 0.5 (width 364). A 320-wide view then multiplies
    // by 320/364, giving about 0.44. A limit of 0 leaves the scale at 1.
    if (limit != 0 && static_cast<float>(content.height()) > limit)
        scale = limit / static_cast<float>(content.height());
    // An ad's picture cannot be narrowed: in a window narrower than the banner it is
    // scaled down to the window's width, so nothing of it or its buttons is cut off.
    const auto room = static_cast<float>(m_parentController->view()->bounds().width());
    const auto width = static_cast<float>(content.width()) * scale;
    if (width > room && room > 0)
        scale *= room / width;
    return scale;
}

void OstrellAdManager::updateAdSize() {
    // The stored size is the scaled one, which positioning and the delegate use.
    m_currentAdSize = m_bannerView->adContentViewSize() * getAdScale();
}

void OstrellAdManager::setWrapperTransform() {
    const double scale = getAdScale();
    m_adWrapper->setTransform(QTransform::fromScale(scale, scale));
    // Buttons on screen follow the banner wherever it goes, whether or not they are drawn
    // again.
    placeButton(m_hideAdButton.get(), true);
    placeButton(m_removeAdButton.get(), false);
}

// In front of the screen's own views, but behind every overlay another controller has put
// on the screen (the tutorial, the activity overlay).
void OstrellAdManager::bringInFrontOfScreen(ui::View* view) const {
    // Views without a controller, and views of this manager's controller, are passed over. The
    // view ends just below the first view owned by another controller, or at the front if there is
    // none.
    ui::View* parent = view->superview();
    if (!parent)
        return;
    parent->bringSubviewToFront(view);
    const std::vector<ui::View*>& order = parent->subviews();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const ui::ViewController* owner = order[i]->viewController();
        if (order[i] != view && owner && owner != m_parentController) {
            parent->insertSubviewAtIndex(view, i);
            return;
        }
    }
}

void OstrellAdManager::repositionAdForOrientation(ui::InterfaceOrientation orientation) {
    const QSizeF content = m_bannerView->adContentViewSize();
    // The transform is reset before the frame is set, and callers apply the scale again with
    // setWrapperTransform.
    m_adWrapper->setTransform(QTransform());
    m_adWrapper->setFrame(QRectF(QPointF(0, 0), content));
    // The frame uses the unscaled content size, but the centre uses the scaled m_currentAdSize, so
    // a 45-high scaled banner at the bottom of 480 is centred at y = 457.5.
    m_adWrapper->setCenter(
        getAdCenterInSizeWithAdSize(getWindowSizeWithOrientation(orientation), m_currentAdSize));
    m_bannerView->setFrame(m_adWrapper->bounds());
}

double OstrellAdManager::buttonHeight() const {
    // The hide button takes precedence. A created button counts even while faded to alpha 0, and 0
    // is returned only when neither exists.
    if (m_hideAdButton)
        return m_hideAdButton->frame().height();
    if (m_removeAdButton)
        return m_removeAdButton->frame().height();
    return 0;
}

void OstrellAdManager::hideAdView() {
    ui::View::beginAnimations(std::string("animateAdBannerOff"));
    m_adWrapper->setCenter(getHiddenAdCenterInSizeWithAdSize(
        getWindowSizeWithOrientation(parentOrientation()), m_currentAdSize));
    // The wrapper is hidden and sent behind the parent's other subviews. The buttons are faded
    // rather than removed, so showButton can reuse them.
    m_adWrapper->setHidden(true);
    if (ui::View* parent = m_adWrapper->superview())
        parent->sendSubviewToBack(m_adWrapper.get());
    for (auto* button : {m_hideAdButton.get(), m_removeAdButton.get()})
        if (button)
            button->setAlpha(0);
    ui::View::commitAnimations();
}

void OstrellAdManager::showAdView() {
    const QSizeF size = getWindowSizeWithOrientation(parentOrientation());
    // The wrapper jumps to its hidden position first, so it always slides in from the edge,
    // whatever position it had.
    ui::View::performWithoutAnimation(
        [&] { m_adWrapper->setCenter(getHiddenAdCenterInSizeWithAdSize(size, m_currentAdSize)); });
    ui::View::beginAnimations(std::string("animateAdBannerOn"));
    m_adWrapper->setCenter(getAdCenterInSizeWithAdSize(size, m_currentAdSize));
    m_adWrapper->setHidden(false);
    showHideButton();
    showRemoveAdButton();
    bringInFrontOfScreen(m_adWrapper.get());
    ui::View::commitAnimations();
    // Told once the buttons are there, so the screen makes room for them as well.
    if (m_delegate)
        m_delegate->willShowAdOfSizeWithButtonHeight(m_currentAdSize, buttonHeight());
}

std::unique_ptr<ui::Button>
OstrellAdManager::getAdButtonWithTitleWithAction(const QString& title,
                                                 void (OstrellAdManager::*action)()) {
    // The frame is only a start: sizeToFit below sets the size, and placeButton sets the final
    // position.
    auto button = std::make_unique<ui::Button>(m_adWrapper->frame());
    button->setTitle(title, ui::ControlState::Normal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
    // Light text on a dark plate of its own reads on every background texture.
    button->setTitleColor(adButtonText, ui::ControlState::Normal);
    button->setBackgroundColor(adButtonPlate);
    // The member pointer is bound to this, so each button calls back into this manager.
    button->addTarget(
        this, [this, action](ui::Control&) { (this->*action)(); }, ui::ControlEvent::TouchUpInside);
    m_parentController->view()->addSubview(button.get());
    button->sizeToFit();
    return button;
}

void OstrellAdManager::showButton(std::unique_ptr<ui::Button>& button, const char* chanceKey,
                                  const QString& title, void (OstrellAdManager::*action)(),
                                  bool atRight) {
    // A chance of 100 always shows the button and a negative one never does. The default 0 still
    // shows it when the roll is 0, once in 100. When not chosen, an existing button keeps its
    // current alpha.
    const std::int32_t chance = configInt(chanceKey, 0);
    if (!(chance >= m_random()))
        return;
    if (!button)
        button = getAdButtonWithTitleWithAction(title, action);
    button->setAlpha(1);
    bringInFrontOfScreen(button.get());
    placeButton(button.get(), atRight);
}

// Directly above the banner's top-left or top-right corner.
void OstrellAdManager::placeButton(ui::Button* button, bool atRight) const {
    if (!button)
        return;
    // The label is measured with no width limit, so the title stays on one line.
    const QSizeF label = button->titleLabel()->sizeThatFits(QSizeF(1e6, 1e6));
    const QPointF centre = m_adWrapper->center();
    const QSizeF shown = m_adWrapper->bounds().size() * getAdScale();
    // Example: centre (160, 455), shown 320×50, label 60×16. The right button gets x = 260, y =
    // 414, and the left one gets x = 0.
    const double x =
        atRight ? centre.x() + shown.width() / 2 - label.width() : centre.x() - shown.width() / 2;
    button->setFrame(
        QRectF(x, centre.y() - shown.height() / 2 - label.height(), label.width(), label.height()));
}

void OstrellAdManager::showRemoveAdButton() {
    showButton(m_removeAdButton, "showRemoveAdButtonChance", QStringLiteral("remove ads"),
               &OstrellAdManager::showUpgradeWindow, false);
}

void OstrellAdManager::showHideButton() {
    showButton(m_hideAdButton, "showAdHideButtonChance", QStringLiteral("hide ad"),
               &OstrellAdManager::temporarilyHideAdView, true);
}

void OstrellAdManager::adViewDidLoadAd(AdBannerView& /*banner*/) {
    // A pending willHideAd from an earlier failure is cancelled, since an ad is back.
    if (m_hideTimer) {
        m_hideTimer->invalidate();
        m_hideTimer.reset();
    }
    updateAdSize();
    // The animated reposition is followed by showAdView, which slides the banner in from the
    // hidden position.
    ui::View::animateWithDuration(kAdLoadedAnimation, [this] {
        repositionAdForOrientation(parentOrientation());
        setWrapperTransform();
    });
    showAdView();
    m_bannerIsVisible = true;
}

void OstrellAdManager::adViewDidFailToLoadAd(AdBannerView& /*banner*/) {
    // Failures while nothing is shown do nothing, so repeated failures neither hide twice nor
    // start more timers.
    if (!m_bannerIsVisible)
        return;
    m_bannerIsVisible = false;
    hideAdView();
    if (!m_delegate || !m_delegate->respondsToWillHideAd())
        return;
    if (m_hideTimer)
        m_hideTimer->invalidate();
    // The delegate hears willHideAd after kWillHideAdDelay. Any earlier timer is replaced.
    m_hideTimer =
        Timer::scheduledTimerWithTimeInterval(kWillHideAdDelay, TimerRepeat::Once, [this](Timer&) {
            if (m_delegate)
                m_delegate->willHideAd();
        });
}

ui::ViewController* OstrellAdManager::viewControllerForPresentingModalView() {
    ui::Window* window = m_parentController->view()->window();
    // Null when the parent view is not in a window.
    return window ? window->rootViewController() : nullptr;
}

void OstrellAdManager::willAnimateRotationToInterfaceOrientationDuration(
    ui::InterfaceOrientation orientation, double duration) {
    m_bannerView->rotateToOrientation(orientation);
    // The size is updated even while hidden, so the next show uses the new orientation.
    updateAdSize();
    if (!m_bannerIsVisible)
        return;
    // The height is read before the animation block and reported with the new size.
    const double height = buttonHeight();
    ui::View::animateWithDuration(duration, [this, orientation, height] {
        repositionAdForOrientation(orientation);
        setWrapperTransform();
        if (m_delegate)
            m_delegate->willShowAdOfSizeWithButtonHeight(m_currentAdSize, height);
    });
}

void OstrellAdManager::didRotateFromInterfaceOrientation(ui::InterfaceOrientation) {
    // After each rotation both chances are rolled again.
    showHideButton();
    showRemoveAdButton();
}

void OstrellAdManager::showUpgradeWindow() {
    // Does nothing when the parent controller does not implement UpgradePopupShowing.
    if (auto* screen = dynamic_cast<UpgradePopupShowing*>(m_parentController))
        screen->showUpgradePopup();
}

void OstrellAdManager::temporarilyHideAdView() {
    std::int32_t seconds = configInt("secondsToHideAds", kDefaultSecondsToHide);
    // Example: 100000 exceeds a day and -5 is negative, so both give 90 seconds.
    if (seconds < 0 || seconds > kLongestHide)
        seconds = kDefaultSecondsToHide;
    hideAdView();
    // m_bannerIsVisible stays true here.
    m_bannerView->stopAutomaticallyRefreshingContents();
    // The delayed call holds only a weak reference, so it is skipped if the manager has been
    // destroyed before it runs.
    const std::weak_ptr<int> alive = m_lifeToken;
    RunLoop::main().performAfterDelay(seconds, [this, alive] {
        if (!alive.expired())
            restartAds();
    });
}

void OstrellAdManager::restartAds() {
    // Only refreshing resumes. The banner comes back on screen when adViewDidLoadAd reports the
    // next ad.
    if (m_bannerView)
        m_bannerView->startAutomaticallyRefreshingContents();
}
