#pragma once

class CalcDisplayLabel;

namespace ui {
class Button;
class Label;
class PageControl;
class ScrollView;
class View;
} // namespace ui

// The views of the compact screen's interface file that its controller reaches by
// name. None is owned here: the view tree owns them.
struct CompactOutlets {
    // The entry and the expression.
    CalcDisplayLabel* displayLabel = nullptr;
    CalcDisplayLabel* equationLabel = nullptr;

    // The paged scientific keys: the container inside the horizontally paged scroller,
    // and one page indicator centred on each page.
    ui::View* vSciButtons = nullptr;
    ui::ScrollView* lScrollView = nullptr;
    ui::PageControl* vPageControl1 = nullptr;
    ui::PageControl* vPageControl2 = nullptr;

    // The backspace key also gives the key size and the left margin of the paged keys.
    ui::Button* bClear = nullptr;
    ui::Button* bBackspace = nullptr;
    ui::Button* bDecimal = nullptr;

    // The two inverse keys, one on each page, both showing the same state.
    ui::Button* bShift = nullptr;
    ui::Button* bShift2 = nullptr;

    // Keys whose titles follow the modes.
    ui::Button* bSin = nullptr;
    ui::Button* bCos = nullptr;
    ui::Button* bTan = nullptr;
    ui::Button* bSinh = nullptr;
    ui::Button* bCosh = nullptr;
    ui::Button* bTanh = nullptr;
    ui::Button* bLn = nullptr;
    ui::Button* bLog = nullptr;
    ui::Button* bLog2 = nullptr;

    ui::Button* bToggleRadMode = nullptr;
    ui::Label* lDegRadMode = nullptr;
    ui::Label* lMemoryIndicator = nullptr;
};
