#pragma once

#include <QSizeF>

#include <functional>
#include <memory>

class Calculator;
class CompactViewController;

namespace ui {
class ViewController;
}

// Shows the compact screen over a calculator screen while its window is narrow, and
// takes it away when the window is wide again. The compact screen is handed the
// screen's engine; each narrowing makes a new one.
class CompactScreenSwitch {
public:
    // Told true once the compact screen is shown and false once it has gone.
    using Shown = std::function<void(bool)>;

    CompactScreenSwitch(ui::ViewController& screen, Shown shown);
    ~CompactScreenSwitch();
    CompactScreenSwitch(const CompactScreenSwitch&) = delete;
    CompactScreenSwitch& operator=(const CompactScreenSwitch&) = delete;

    void checkIfNeedsCompactViewControllerForSize(const QSizeF& size, Calculator* calculator);
    // Narrower than the compact width and than the screen.
    [[nodiscard]] static bool needsCompactScreen(const QSizeF& size);
    void showCompactViewController(Calculator* calculator);
    void hideCompactViewController();
    [[nodiscard]] CompactViewController* compactViewController() const { return m_compact.get(); }

    // Narrower than this, and narrower than the screen, the compact screen shows.
    static constexpr double compactWidth = 690;

private:
    ui::ViewController& m_screen;
    Shown m_shown;
    std::unique_ptr<CompactViewController> m_compact;
    // The last call's wish, and whether a dismissal is still to end: a narrowing that
    // comes before it ends shows the compact screen again once it has.
    bool m_wanted = false;
    bool m_dismissing = false;
    Calculator* m_calculator = nullptr;
    // Lets a presentation's report check that this switch still exists.
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};
