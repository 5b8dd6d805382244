/*
 * Shows a house banner whose loading is simulated by timers. loadAd preloads the picture and
 * schedules a single-shot timer. When the timer fires, finishLoading runs with success unless
 * loadsFail() is set. finishLoading redraws, schedules the next refresh if refreshing is on, and
 * tells the delegate. Manual mode schedules no timers, so finishLoading must be called directly.
 */
#include "AdBannerView.h"

#include "AdBannerViewDelegate.h"
#include "Application.h"
#include "DeploymentSettings.h"
#include "Image.h"
#include "Timer.h"

#include <QPainter>

namespace {

// Shared by all banners and read each time a load is scheduled, so a change also affects existing
// banners at their next scheduling.
AdBannerView::Mode g_mode = AdBannerView::Mode::Automatic;

} // namespace

AdBannerView::AdBannerView(QString adUnitKey, const QSizeF& size)
    : ui::View(QRectF(QPointF(0, 0), size)), m_adUnitKey(std::move(adUnitKey)),
      m_requestedSize(size) {}

AdBannerView::~AdBannerView() {
    // The timer's callback captures a raw this, so it must not fire after destruction.
    if (m_loadTimer)
        m_loadTimer->invalidate();
}

void AdBannerView::setMode(Mode mode) {
    g_mode = mode;
}

AdBannerView::Mode AdBannerView::mode() {
    return g_mode;
}

bool AdBannerView::loadsFail() {
    return DeploymentSettings::adBannerLoadsFail();
}

void AdBannerView::loadAd() {
    if (m_loadRequested)
        return;
    m_loadRequested = true;
    ui::Image::preloadNamed({bannerImageName()});
    scheduleLoad(loadDelay);
}

void AdBannerView::scheduleLoad(double delay) {
    if (g_mode == Mode::Manual)
        return;
    // Keeps at most one pending load per banner.
    if (m_loadTimer)
        m_loadTimer->invalidate();
    m_loadTimer = Timer::scheduledTimerWithTimeInterval(
        delay, TimerRepeat::Once, [this](Timer&) { finishLoading(!loadsFail()); });
}

void AdBannerView::stopAutomaticallyRefreshingContents() {
    m_refreshing = false;
    // A first load that is still pending is left to finish; only a timer scheduled after a
    // successful load is cancelled.
    if (m_loadTimer && m_loaded)
        m_loadTimer->invalidate();
}

void AdBannerView::startAutomaticallyRefreshingContents() {
    if (m_refreshing)
        return;
    m_refreshing = true;
    // Before loadAd there is nothing to refresh; loadAd schedules the first load itself.
    if (m_loadRequested)
        scheduleLoad(loadDelay);
}

void AdBannerView::finishLoading(bool success) {
    // A failed refresh also hides a banner that was shown before.
    m_loaded = success;
    setNeedsDisplay();
    // Reschedules after a failure too, so a failed banner retries every 30 seconds.
    if (m_refreshing)
        scheduleLoad(refreshInterval);
    if (!m_delegate)
        return;
    if (success)
        m_delegate->adViewDidLoadAd(*this);
    else
        m_delegate->adViewDidFailToLoadAd(*this);
}

void AdBannerView::draw(QPainter& painter) const {
    if (!m_loaded)
        return;
    if (const std::optional<ui::Image> image = ui::Image::imageNamed(bannerImageName()))
        painter.drawImage(bounds(), image->qimage());
    else
        painter.fillRect(bounds(), QColor(40, 40, 40));
}

// For example, a size of 320.4 by 49.6 rounds to "house-banner-320x50.png".
QString AdBannerView::bannerImageName() const {
    return QStringLiteral("house-banner-%1x%2.png")
        .arg(qRound(m_requestedSize.width()))
        .arg(qRound(m_requestedSize.height()));
}

void AdBannerView::touchesEndedWithEvent(const ui::TouchSet& /*touches*/, ui::Event* /*event*/) {
    // Taps do nothing until a load has succeeded.
    if (m_loaded)
        ui::Application::shared().openURL(DeploymentSettings::latestAppsLink());
}
