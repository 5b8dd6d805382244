#pragma once

#include "Orientation.h"
#include "View.h"

#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class AdBannerViewDelegate;
class Timer;

// Stand-in for the ad SDK's banner view. It serves no ads from a network: it shows the
// app's own house banner for its size, "loaded" a short while after it is asked and
// again at every automatic refresh, and a click on it opens the maker's page on the
// desktop. A deployment setting (or CALC_AD_BANNER_FAILS=1 for one run) makes every
// load fail, so the failure path can be seen; tests drive loads by hand instead.
class AdBannerView : public ui::View {
public:
    // How loads finish: by themselves after `loadDelay` (succeeding or failing by the
    // deployment setting), or only when a test calls finishLoading.
    enum class Mode { Automatic, Manual };

    AdBannerView(QString adUnitKey, const QSizeF& size);
    ~AdBannerView() override;

    // The mode of banners made from now on.
    static void setMode(Mode mode);
    [[nodiscard]] static Mode mode();
    [[nodiscard]] static bool loadsFail();

    void setDelegate(AdBannerViewDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] AdBannerViewDelegate* delegate() const { return m_delegate; }
    // The key is never shown or logged; it only picks the account's ads.
    [[nodiscard]] const QString& adUnitKey() const { return m_adUnitKey; }
    void rotateToOrientation(ui::InterfaceOrientation orientation) { m_orientation = orientation; }
    [[nodiscard]] ui::InterfaceOrientation orientation() const { return m_orientation; }
    // Starts loading, and decoding the banner's picture on a worker thread, so the
    // frame that first shows it does not wait for the decode; a second call does nothing.
    void loadAd();
    [[nodiscard]] bool isLoading() const { return m_loadRequested; }
    void stopAutomaticallyRefreshingContents();
    void startAutomaticallyRefreshingContents();
    [[nodiscard]] bool refreshesAutomatically() const { return m_refreshing; }
    // The size of the loaded ad's content: the requested size for a house banner.
    [[nodiscard]] QSizeF adContentViewSize() const { return m_requestedSize; }

    // Ends a pending load: shows the banner and tells the delegate, or tells it of
    // the failure.
    void finishLoading(bool success);

    void draw(QPainter& painter) const override;
    void touchesEndedWithEvent(const ui::TouchSet& touches, ui::Event* event) override;

    static constexpr double loadDelay = 0.5;
    static constexpr double refreshInterval = 30.0;

private:
    void scheduleLoad(double delay);
    [[nodiscard]] QString bannerImageName() const;

    QString m_adUnitKey;
    QSizeF m_requestedSize;
    AdBannerViewDelegate* m_delegate = nullptr;
    ui::InterfaceOrientation m_orientation = ui::InterfaceOrientation::Portrait;
    bool m_loadRequested = false;
    bool m_refreshing = true;
    bool m_loaded = false;
    std::shared_ptr<Timer> m_loadTimer;
};
