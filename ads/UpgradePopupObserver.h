#pragma once

#include <cstdint>

// Hears how the upgrade prompt was closed: 0 after "Yes", 1 after "Maybe", 2 after "No".
class UpgradePopupObserver {
public:
    virtual ~UpgradePopupObserver() = default;
    virtual void upgradePopupDismissed(std::int32_t result) = 0;
};
