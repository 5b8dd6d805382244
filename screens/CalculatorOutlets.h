#pragma once

class CalcDisplayLabel;
class PaintingView;
class ViewTab;

namespace ui {
class Button;
class ImageView;
class Label;
class View;
} // namespace ui

// The views of the calculator's interface file that its controller reaches by name.
// None is owned here: the view tree owns them. A view the interface does not have
// stays null, and the controller leaves it alone.
struct CalculatorOutlets {
    // Entry and expression labels of the scientific and the standard keypad.
    CalcDisplayLabel* displayLabel = nullptr;
    CalcDisplayLabel* equationLabel = nullptr;
    CalcDisplayLabel* displayLabelStd = nullptr;
    CalcDisplayLabel* equationLabelStd = nullptr;

    ui::Button* bShift = nullptr;
    ui::Button* bSin = nullptr;
    ui::Button* bCos = nullptr;
    ui::Button* bTan = nullptr;
    ui::Button* bSinh = nullptr;
    ui::Button* bCosh = nullptr;
    ui::Button* bTanh = nullptr;
    ui::Button* bToggleRadMode = nullptr;
    ui::Button* bToggleInvertMode = nullptr;
    ui::Button* bLn = nullptr;
    ui::Button* bLog = nullptr;
    ui::Button* bLog2 = nullptr;
    ui::Button* bDecimalStd = nullptr;
    ui::Button* bDecimalSci = nullptr;
    ui::Button* bClearStd = nullptr;
    ui::Button* bClearSci = nullptr;

    ui::Label* lStdMemoryIndicator = nullptr;
    ui::Label* lSciMemoryIndicator = nullptr;
    ui::Label* lDegRadMode = nullptr;

    ui::View* vStdCalculator = nullptr;
    ui::View* vSciCalculator = nullptr;

    // The notes and log side panels, the tabs that drag them and the tabs' captions.
    ui::View* vNotes = nullptr;
    ui::View* vLog = nullptr;
    ViewTab* vNotesTab = nullptr;
    ViewTab* vLogTab = nullptr;
    ui::Label* lNotes = nullptr;
    ui::Label* lLog = nullptr;

    // The panels' buttons: the notes text toggle, and the action and erase buttons
    // that the panels' menus are shown from.
    ui::Button* bToggleTextNotes = nullptr;
    ui::Button* bNotesAction = nullptr;
    ui::Button* bNotesDelete = nullptr;
    ui::Button* bLogAction = nullptr;
    ui::Button* bLogDelete = nullptr;

    // The tablet's leather organiser, the background texture behind it and the settings
    // ribbon hanging from it; the stitching's shadow is the one part not recoloured.
    ui::View* vOrganizer = nullptr;
    ui::ImageView* vOrganizerLeather = nullptr;
    ui::ImageView* vOrganizerLeatherPocket = nullptr;
    ui::ImageView* vOrganizerStitching = nullptr;
    ui::ImageView* vOrganizerStitchingShadow = nullptr;
    ui::ImageView* vBackground = nullptr;
    ui::Button* bSettingsRibbon = nullptr;
    // The notes' drawing view, inside the notes panel.
    PaintingView* vNotesPainting = nullptr;
    // The hint that points at the ribbon until the settings have been opened once.
    ui::View* vTouchMe = nullptr;
};
