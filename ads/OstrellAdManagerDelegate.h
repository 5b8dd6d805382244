#pragma once

#include <QSizeF>

// Told how much room the ad banner takes, so a screen can make room for it. Every
// operation is optional; the manager sends only the first two.
class OstrellAdManagerDelegate {
public:
    virtual ~OstrellAdManagerDelegate() = default;

    // The banner is about to show, or was laid out again, at this size on screen.
    virtual void willShowAdOfSizeWithButtonHeight(const QSizeF& /*size*/, double /*buttonHeight*/) {
    }
    // The banner was hidden after a failed load.
    virtual void willHideAd() {}
    [[nodiscard]] virtual bool respondsToWillHideAd() const { return false; }
    virtual void adWillPresentFullScreenModal() {}
    virtual void adDidDismissFullScreenModal() {}
};
