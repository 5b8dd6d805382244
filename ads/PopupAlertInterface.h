#pragma once

#include <functional>
#include <memory>

namespace ui {
class BarButtonItem;
class ImageView;
class NavigationBar;
class TextView;
class View;
} // namespace ui

// The upgrade prompt's interface file: a navigation bar across the top with "No" and
// "Maybe" on the left and "Yes" on the right, the app's icon, and the offer's text
// beside it. The texts are filled in by the prompt.
class PopupAlertInterface {
public:
    struct Outlets {
        ui::TextView* vUpgradeText = nullptr;
        ui::NavigationBar* navUpgradeTitle = nullptr;
        ui::BarButtonItem* yesButton = nullptr;
        ui::BarButtonItem* noButton = nullptr;
        ui::BarButtonItem* maybeButton = nullptr;
        ui::ImageView* upgradeIcon = nullptr;
    };
    struct Actions {
        std::function<void()> yes;
        std::function<void()> no;
        std::function<void()> maybe;
    };

    // Where the prompt shows: as a sheet of its own size, or as a phone's whole screen.
    enum class Screen { Sheet, Phone };
    struct Metrics {
        double margin;
        double iconSide;
        double fontSize;
    };

    PopupAlertInterface() = delete;

    [[nodiscard]] static std::unique_ptr<ui::View> load(Outlets& outlets, const Actions& actions,
                                                        Screen screen);

private:
    static void addBar(ui::View& root, Outlets& outlets, const Actions& actions);
    static void addIconAndText(ui::View& root, Outlets& outlets, const Metrics& metrics);
};
