#pragma once

// Told by MobileConfig when a fetch has been answered with status 200, on the
// main thread. Reads of the configuration made here already see that answer.
class MobileConfigDelegate {
public:
    virtual ~MobileConfigDelegate() = default;

    virtual void configFinishedFetching() {}

protected:
    MobileConfigDelegate() = default;
    MobileConfigDelegate(const MobileConfigDelegate&) = default;
    MobileConfigDelegate& operator=(const MobileConfigDelegate&) = default;
};
