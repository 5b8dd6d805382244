#pragma once

#include <QSizeF>

#include "CalculatorInterface.h"
#include "InterfaceParts.h"

#include <QRectF>
#include <QString>

class CalcDisplayLabel;
class KeyButton;
class ViewTab;
struct CalculatorOutlets;

namespace ui {
class Button;
class Control;
class Label;
class View;
} // namespace ui

// The tablet's interface file: the leather organiser on its background, holding the
// standard and the scientific keypad in one place (each with its display labels, memory
// indicator and keys), the settings ribbon and its hint; the notes and log panels at the
// left edge with the tabs that drag them open (the log table fills the log panel). The
// scientific keypad shows until the screen arranges the keypads by orientation.
class TabletInterface : public CalculatorInterface {
public:
    [[nodiscard]] std::unique_ptr<ui::View> load(CalculatorViewController& owner) override;
    void layout(CalculatorViewController& owner, const QSizeF& size) override;
    // The organiser's stitching shadow and the keys' faces and glyphs.
    void preloadImages() override;
    // Puts the organiser where it rests at this size, beside the open panels; or, while it
    // is away, one frame width left of there.
    void placeOrganizer(const CalculatorOutlets& outlets, const QSizeF& size) const;
    // Away from the appearance until the entrance brings it in.
    void setOrganizerAway(bool away);
    // The scale of a screen larger than the tablet's (1 for the tablet's own size).
    void setHighResScale(float scale);

    // How a key looks before the controller sets its mode images.
    using Face = KeyFace;
    // What a key does when it is pressed.
    enum class Action { Press, ToggleRadian, ToggleInvert };

    using Key = KeySpec<Action>;

private:
    std::unique_ptr<ui::View> makeScientificKeypad(CalculatorViewController& owner);
    std::unique_ptr<ui::View> makeStandardKeypad(CalculatorViewController& owner);
    // Adds the entry and expression labels, the memory indicator and, on the
    // scientific keypad, the angle-mode label across the keypad's top.
    static void addDisplay(ui::View& keypad, double width, CalcDisplayLabel*& display,
                           CalcDisplayLabel*& equation, ui::Label*& memory, ui::Label** degRad);
    static KeyButton* addKey(CalculatorViewController& owner, ui::View& keypad, const Key& key,
                             const QRectF& frame, const QString& facePrefix);
    // The background texture and the leather organiser, behind everything else.
    static void addOrganizer(ui::View& root, CalculatorOutlets& outlets);
    // The ribbon that opens the settings, with its hint, in front of the keypads.
    static void addSettingsRibbon(CalculatorViewController& owner, ui::View& organizer);
    // The notes and log panels, closed, with their tabs in front of both.
    static void addSidePanels(ui::View& root, CalculatorOutlets& outlets);
    // The screen's log (made on the first load) fills the log panel.
    static void addLogTable(CalculatorViewController& owner, ui::View& panel);
    // The menu and erase buttons along the foot of each panel, and the notes text toggle.
    static ViewTab* addTab(ui::View& root, ui::View& panel, double offsetY, ui::Label*& caption);
    // The right edge of the open panels (0 with both closed).
    [[nodiscard]] static double openPanelsRight(const CalculatorOutlets& outlets);

    bool m_organizerAway = false;
    float m_highResScale = 1.0F;
};
