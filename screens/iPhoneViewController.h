#pragma once

#include "CalculatorViewController.h"

#include <QRectF>
#include <QSizeF>

namespace ui {
class Button;
class ImageView;
class View;
} // namespace ui

// The phone's views beyond those every calculator screen has. The view tree owns them.
struct PhoneOutlets {
    ui::Button* bToggleTrig = nullptr;
    ui::Button* bSquare = nullptr;
    ui::Button* bFactorial = nullptr;
    ui::Button* bPow = nullptr;
    // The scientific layer's keys and display: the part squeezed for a banner.
    ui::View* vSciCalcButtonsAndDisplay = nullptr;
    // The landscape display, with the image whose width fixes where its labels end.
    ui::View* vDisplay = nullptr;
    ui::ImageView* landscapeDisplayImage = nullptr;
};

// The calculator screen on phones: the standard keypad in portrait and the scientific
// one in landscape, cross-faded when the device turns; a trig key that swaps six
// function keys for six others in the same places; the notes and log panels fitted to
// the screen height once; and room at the bottom for the ad banner.
class iPhoneViewController : public CalculatorViewController {
public:
    iPhoneViewController();

    [[nodiscard]] PhoneOutlets& phoneOutlets() { return m_phone; }
    [[nodiscard]] bool isTrigMode() const { return m_modeTrig; }
    [[nodiscard]] double initialTabYScale() const { return m_initialTabYScale; }
    [[nodiscard]] QSizeF mostRecentAdSize() const { return m_mostRecentAdSize; }

    void syncCalculatorsWithOrientationWithAnimationDuration(ui::InterfaceOrientation orientation,
                                                             double duration);
    void willAnimateRotationToInterfaceOrientationDuration(ui::InterfaceOrientation orientation,
                                                           double duration) override;
    void willRotateToInterfaceOrientationDuration(ui::InterfaceOrientation orientation,
                                                  double duration) override;
    void didRotateFromInterfaceOrientation(ui::InterfaceOrientation fromOrientation) override;

    // Keypad: degree-mode function names are formed here, not in the key titles.
    [[nodiscard]] QString getInputForButton(const ui::Button& button) const;
    void press(ui::Control& sender) override;
    void backspacePressed(ui::Control& sender);
    void updateClearButtons() override;
    void resolveDecimalSeparatorButtons() override;
    void toggleTrigMode(ui::Control& sender);
    void refreshUIButtons() override;

    // The landscape display narrows while a side panel is open.
    void adjustDisplayForTabs();
    void viewMovedToMinX(ui::View* view) override;
    void viewMovedToMaxX(ui::View* view) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void viewDidUnload() override;
    [[nodiscard]] bool prefersStatusBarHidden() const override { return true; }

    // The ad banner: the layers squeeze up to free the band it takes at the bottom.
    void willShowAdOfSizeWithButtonHeight(const QSizeF& size, double buttonHeight) override;
    void willHideAd() override;
    [[nodiscard]] bool respondsToWillHideAd() const override { return true; }

    // The panels are fitted to the screen once in the life of the process; tests that
    // start the screen afresh forget that it was done.
    static void forgetOneTimeLayout();

private:
    void layOutPanelsOnce();
    void fitPanelContents();
    void setTabsScaling(bool enabled);
    void setTabsScale(double scale);
    void refreshFunctionGroups();
    void refreshFunctionTitles();
    [[nodiscard]] QRectF displayLabelRect(double rightMargin) const;
    [[nodiscard]] QRectF equationLabelRect(double rightMargin) const;

    PhoneOutlets m_phone;
    bool m_modeTrig = false;
    QSizeF m_mostRecentAdSize;
    double m_initialTabYScale = 1.0;
};
