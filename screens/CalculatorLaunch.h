#pragma once

#include <memory>

namespace ui {
class AlertView;
class AlertViewDelegate;
} // namespace ui

// What happens at each launch: the launch counts, and the offer to open the paid
// edition when it is installed (until the offer has been declined three times).
class CalculatorLaunch {
public:
    CalculatorLaunch();
    ~CalculatorLaunch();
    CalculatorLaunch(const CalculatorLaunch&) = delete;
    CalculatorLaunch& operator=(const CalculatorLaunch&) = delete;

    static constexpr const char* paidEditionURL = "CalculatorOstrell://open";

    void incrementLaunchCount();
    // Shows the offer with `delegate` told of the answer.
    void checkForPaidVersion(ui::AlertViewDelegate* delegate);
    // The answer to the offer, by button index.
    void paidVersionAnswered(int index);
    [[nodiscard]] ui::AlertView* paidVersionAlert() const { return m_paidVersionAlert.get(); }

private:
    std::unique_ptr<ui::AlertView> m_paidVersionAlert;
};
