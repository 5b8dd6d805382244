#pragma once

#include "ViewController.h"

#include <memory>

namespace ui {
class ActivityIndicator;
}

// The activity overlay laid over the window while work runs: a dimmed sheet with a
// spinner. While shown it keeps itself alive, so a caller need not hold it; hiding
// gives that reference up.
class ThrobberViewController : public ui::ViewController,
                               public std::enable_shared_from_this<ThrobberViewController> {
public:
    // Shows a new overlay over the window of the parent's view.
    static std::shared_ptr<ThrobberViewController> showThrobberAnimated(ui::ViewController& parent,
                                                                        bool animated);
    void hide(bool animated);

    [[nodiscard]] bool
    shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation) const override {
        return true;
    }
    void loadView() override;
    [[nodiscard]] ui::ActivityIndicator* throbber() const { return m_throbber; }
    // Made only through showThrobberAnimated, which needs it shared.
    struct Token {
        explicit Token() = default;
    };
    explicit ThrobberViewController(Token) {}

    static constexpr double fadeDuration = 0.5;
    static constexpr double shownAlpha = 0.5;

private:
    void removeFromWindow();

    ui::ActivityIndicator* m_throbber = nullptr;
    std::shared_ptr<ThrobberViewController> m_self;
};
