#pragma once

#include "CompactOutlets.h"
#include "ExpressionLimit.h"
#include "KeyboardEntryTarget.h"
#include "ViewController.h"

#include <QString>

#include <memory>
#include <optional>

class Calculator;
class SplitViewInterface;

namespace ui {
class Control;
}

// The small calculator shown while the tablet app runs in a narrow window. It shares
// only the engine object with the screen that made it, so a calculation in progress
// carries over both ways; its angle and inverse modes are its own and start afresh
// with every new compact screen. One display and one expression label sit above a
// keypad whose scientific keys lie on two horizontal pages. Typed keys act on it
// through the presenting screen's keyboard entry.
class CompactViewController : public ui::ViewController, public KeyboardEntryTarget {
public:
    // The engine is not owned: the screen that presents this one keeps it.
    explicit CompactViewController(Calculator* calculator);
    ~CompactViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void viewDidLayoutSubviews() override;

    // Keys.
    void press(ui::Control& sender);
    void backspacePressed(ui::Control& sender);
    void pressWithInput(const QString& input);
    void updateClearButtons();
    // The display, the expression line and the memory sign as the engine has them now
    // (after another screen acted on it).
    void showCalculatorState();
    void resolveDecimalSeparatorButtons();
    void refreshUIButtons();
    void toggleRadianMode(ui::Control& sender);
    void toggleInvertMode(ui::Control& sender);
    [[nodiscard]] bool isRadianMode() const { return m_modeRadian; }
    [[nodiscard]] bool isInvertMode() const { return m_modeInvert; }

    // Copy and paste on the two labels.
    [[nodiscard]] bool canCopyEquation(const void* sender) const;
    void copyEquation(const void* sender);
    [[nodiscard]] bool canPasteEquation(const void* sender) const;
    void pasteDisplay(const void* sender);
    void pasteDisplayValue(const std::optional<QString>& text);
    void appendExpression(const std::optional<QString>& text);

    // Typed keys, through the presenting screen's keyboard entry.
    [[nodiscard]] ui::View* keyboardEntryAnchor() const override;
    [[nodiscard]] CalcDisplayLabel* keyboardEntryDisplayLabel() const override {
        return m_outlets.displayLabel;
    }
    [[nodiscard]] ui::View* keyboardEntryRootView() const override { return viewIfLoaded(); }
    [[nodiscard]] bool keepsKeyboardFocus(const ui::View& responder) const override;
    void keyboardEntryEvaluate() override;
    void keyboardEntryClear() override;
    [[nodiscard]] bool keyboardEntryUsesRadians() const override { return m_modeRadian; }

    [[nodiscard]] CompactOutlets& outlets() { return m_outlets; }
    [[nodiscard]] Calculator* calculator() const { return m_calculator; }

private:
    void refreshLabels();
    void updateMemoryIndicator();
    void layoutPagedKeys();
    [[nodiscard]] QString equationText() const;

    Calculator* m_calculator; // not owned
    ExpressionLimit m_expressionLimit;
    bool m_modeInvert = false;
    bool m_modeRadian = false;
    CompactOutlets m_outlets;
    std::unique_ptr<SplitViewInterface> m_interface;
};
