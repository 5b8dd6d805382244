#pragma once

namespace ui {
class ViewController;
}
class AdBannerView;

// Told by the banner on the main thread when an ad has loaded or could not be loaded.
class AdBannerViewDelegate {
public:
    virtual ~AdBannerViewDelegate() = default;
    virtual void adViewDidLoadAd(AdBannerView& banner) = 0;
    virtual void adViewDidFailToLoadAd(AdBannerView& banner) = 0;
    // The controller that presents an ad's full-screen views.
    [[nodiscard]] virtual ui::ViewController* viewControllerForPresentingModalView() = 0;
};
