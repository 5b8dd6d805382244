#pragma once

#include "InterfaceParts.h"
#include "KeypadPager.h"

#include <QRectF>
#include <QSizeF>

#include <memory>
#include <vector>

class CompactViewController;
class KeyButton;
struct CompactOutlets;

namespace ui {
class Label;
class View;
} // namespace ui

// The compact screen's interface file ("SplitViewController"): the display at the top,
// a horizontally paged scroller with the scientific keys on two pages, and below it
// the fixed keys (digits, arithmetic, clearing), five to a row. The fixed parts follow
// the root view's size here; the paged keys are placed by the controller.
class SplitViewInterface {
public:
    using Face = KeyFace;
    enum class Action { Press, Backspace, ToggleRadian, ToggleInvert };

    using Key = KeySpec<Action>;

    [[nodiscard]] std::unique_ptr<ui::View> load(CompactViewController& owner,
                                                 CompactOutlets& outlets);
    // Places the display, the scroller and the fixed keys for the root view's size.
    void layout(CompactOutlets& outlets, const QSizeF& size) const;

    [[nodiscard]] KeypadPager& pager() { return m_pager; }

    // Key height, margins and gaps in points; the key width follows the screen's width.
    static constexpr double keyHeight = 44;
    static constexpr double margin = 6;
    static constexpr double gap = 8;
    static constexpr double scrollerHeight = 251;
    static constexpr int columns = 5;
    static constexpr int fixedRows = 5;

private:
    void addDisplay(ui::View& root, CompactOutlets& outlets);
    void addPagedKeys(CompactViewController& owner, ui::View& root, CompactOutlets& outlets);
    void addFixedKeys(CompactViewController& owner, ui::View& root, CompactOutlets& outlets);
    static KeyButton* addKey(CompactViewController& owner, ui::View& parent, const Key& key,
                             const QRectF& frame);
    [[nodiscard]] static double keyWidth(double width);

    ui::View* m_display = nullptr;
    ui::View* m_keypad = nullptr;
    std::vector<std::pair<const Key*, KeyButton*>> m_fixedKeys;
    KeypadPager m_pager;
};
