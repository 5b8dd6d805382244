#pragma once

// A screen that can show the upgrade prompt; the ad banner's "remove ads" button asks
// its screen through this when the screen has it.
class UpgradePopupShowing {
public:
    virtual ~UpgradePopupShowing() = default;
    virtual void showUpgradePopup() = 0;
};
