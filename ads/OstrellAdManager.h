#pragma once

#include "AdBannerViewDelegate.h"
#include "MobileConfigDelegate.h"
#include "Orientation.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class AdBannerView;
class MobileConfig;
class OstrellAdManagerDelegate;
class Timer;

namespace ui {
class Button;
class View;
class ViewController;
} // namespace ui

// Puts one ad banner at the bottom (or top) of a screen: it loads once the app has been
// launched often enough, slides in when an ad has loaded and out when loading fails,
// is scaled down to a configured height, and may carry "remove ads" and "hide ad"
// buttons. The numbers that steer it come from the remote configuration.
class OstrellAdManager : public MobileConfigDelegate, public AdBannerViewDelegate {
public:
    // A number from 0 to 99 for the buttons' chances; tests choose it.
    using RandomSource = std::function<int()>;

    OstrellAdManager(ui::ViewController* controller, OstrellAdManagerDelegate* delegate,
                     RandomSource random = {});
    ~OstrellAdManager() override;
    OstrellAdManager(const OstrellAdManager&) = delete;
    OstrellAdManager& operator=(const OstrellAdManager&) = delete;

    [[nodiscard]] static QString adUnitKey();
    [[nodiscard]] static QSizeF requestedAdSize();

    void setLocation(std::int32_t location);
    void willAnimateRotationToInterfaceOrientationDuration(ui::InterfaceOrientation orientation,
                                                           double duration);
    void didRotateFromInterfaceOrientation(ui::InterfaceOrientation fromOrientation);
    void refreshConfig();

    // Configuration client and banner reports.
    void configFinishedFetching() override;
    void adViewDidLoadAd(AdBannerView& banner) override;
    void adViewDidFailToLoadAd(AdBannerView& banner) override;
    [[nodiscard]] ui::ViewController* viewControllerForPresentingModalView() override;

    // The buttons' actions.
    void showUpgradeWindow();
    void temporarilyHideAdView();
    void restartAds();

    void setMaxAdHeightPortrait(float height);
    void setMaxAdHeightLandscape(float height);

    [[nodiscard]] ui::View* getAdView() const { return m_adWrapper.get(); }
    [[nodiscard]] AdBannerView* bannerView() const { return m_bannerView.get(); }
    [[nodiscard]] bool bannerIsVisible() const { return m_bannerIsVisible; }
    [[nodiscard]] bool isRequestingAds() const { return m_isRequestingAds; }
    [[nodiscard]] QSizeF currentAdSize() const { return m_currentAdSize; }
    [[nodiscard]] ui::Button* hideAdButton() const { return m_hideAdButton.get(); }
    [[nodiscard]] ui::Button* removeAdButton() const { return m_removeAdButton.get(); }
    [[nodiscard]] float getAdScale() const;
    [[nodiscard]] MobileConfig* mobileConfig() const { return m_mobileConfig.get(); }

    // Geometry, with a parent size and a banner size.
    [[nodiscard]] QSizeF getWindowSizeWithOrientation(ui::InterfaceOrientation orientation) const;
    [[nodiscard]] QPointF getAdCenterInSizeWithAdSize(const QSizeF& size,
                                                      const QSizeF& adSize) const;
    [[nodiscard]] QPointF getHiddenAdCenterInSizeWithAdSize(const QSizeF& size,
                                                            const QSizeF& adSize) const;

private:
    void startLoadingWhenLaunchedOftenEnough(std::int32_t launchesBeforeAds);
    void hideAdView();
    void showAdView();
    [[nodiscard]] std::unique_ptr<ui::Button>
    getAdButtonWithTitleWithAction(const QString& title, void (OstrellAdManager::*action)());
    void showRemoveAdButton();
    void showHideButton();
    void showButton(std::unique_ptr<ui::Button>& button, const char* chanceKey,
                    const QString& title, void (OstrellAdManager::*action)(), bool atRight);
    void placeButton(ui::Button* button, bool atRight) const;
    void bringInFrontOfScreen(ui::View* view) const;
    void setWrapperTransform();
    void repositionAdForOrientation(ui::InterfaceOrientation orientation);
    void updateAdSize();
    [[nodiscard]] double buttonHeight() const;
    [[nodiscard]] ui::InterfaceOrientation parentOrientation() const;
    [[nodiscard]] std::int32_t configInt(const char* key, std::int32_t defaultValue) const;
    [[nodiscard]] float configMaxAdHeight(const char* orientation) const;

    std::int32_t m_location = 0;
    bool m_bannerIsVisible = false;
    ui::ViewController* m_parentController;
    OstrellAdManagerDelegate* m_delegate;
    std::unique_ptr<ui::Button> m_hideAdButton;
    std::unique_ptr<ui::Button> m_removeAdButton;
    bool m_isRequestingAds = false;
    float m_maxAdHeightPortrait = 0;
    float m_maxAdHeightLandscape = 0;
    std::unique_ptr<ui::View> m_adWrapper;
    std::unique_ptr<AdBannerView> m_bannerView;
    std::shared_ptr<Timer> m_hideTimer;
    std::unique_ptr<MobileConfig> m_mobileConfig;
    QSizeF m_currentAdSize;
    RandomSource m_random;
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};
