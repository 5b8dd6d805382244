#pragma once

#include <memory>

class ThrobberViewController;

namespace ui {
class ActivityIndicator;
class View;
} // namespace ui

// The activity overlay's interface file: a dark sheet with a large white spinner.
class ThrobberInterface {
public:
    ThrobberInterface() = delete;

    [[nodiscard]] static std::unique_ptr<ui::View> load(ui::ActivityIndicator*& throbber);
    // Keeps the spinner in the middle of a sheet that was given a new frame.
    static void centreThrobber(ui::View& sheet, ui::ActivityIndicator& throbber);
};
