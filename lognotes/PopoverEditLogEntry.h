#pragma once

#include <TextViewDelegate.h>
#include <ViewController.h>

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

struct Notification;

namespace ui {
class NavigationBar;
class TextView;
} // namespace ui

// The expression editor: one multi-line text field under a bar with Cancel and Done.
// The user types plain ASCII ("/", "*", "-", "pi", "sqrt", "log2"); text going in and
// out is converted from and to the display symbols. Done (or Return, or an "=" typed at
// the end) and Cancel (or Escape) only run the owner's callbacks: the owner shows and
// hides the editor, which just keeps flags telling where it is in that cycle.
class PopoverEditLogEntry : public ui::ViewController, public ui::TextViewDelegate {
public:
    using Block = std::function<void()>;

    // Builds the tablet form on a tablet and the phone form otherwise.
    PopoverEditLogEntry(Block finished, Block cancelled);
    ~PopoverEditLogEntry() override;

    void doneEditing();
    void cancelEditing();
    [[nodiscard]] QString getPrettyEquationText() const;
    void setTextFromExpression(const QString& expression);
    [[nodiscard]] ui::TextView* textBox() const { return m_textBox; }
    [[nodiscard]] ui::NavigationBar* navigationBar() const { return m_navigationBar; }

    // ASCII operators to display symbols, and back (after dropping `groupingSeparator`).
    [[nodiscard]] static QString prettyFromAscii(QString text);
    [[nodiscard]] static QString asciiFromPretty(QString text, const QString& groupingSeparator);

    [[nodiscard]] bool allowPortrait() const { return m_allowPortrait; }
    void setAllowPortrait(bool allow) { m_allowPortrait = allow; }
    [[nodiscard]] bool isActive() const { return m_isActive; }
    [[nodiscard]] bool isDismissing() const { return m_isDismissing; }
    [[nodiscard]] bool isPresenting() const { return m_isPresenting; }
    [[nodiscard]] static bool isPadDevice();

    void keyboardButtonEscape();
    // Phone: the text field ends where the keyboard begins.
    void keyboardWillShow(const Notification& notification);

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    [[nodiscard]] QSizeF preferredContentSize() const override { return {600, 200}; }
    [[nodiscard]] ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    [[nodiscard]] bool shouldAutorotate() const override { return true; }
    [[nodiscard]] bool
    shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const override;
    [[nodiscard]] std::vector<ui::KeyCommand> keyCommands() const override;
    [[nodiscard]] bool textViewShouldChangeTextInRangeReplacementText(ui::TextView& textView,
                                                                      const ui::TextRange& range,
                                                                      const QString& text) override;

private:
    void initForPad();
    void initForPhone();
    void buildForm(const QRectF& root, double textHeight, double fontSize);
    void applyCommonTextFieldSettings();
    void holdKeyPresses(bool hold);

    bool m_allowPortrait = false;
    bool m_isActive = false;
    bool m_isDismissing = false;
    bool m_isPresenting = false;
    bool m_holdsKeyPresses = false;
    ui::TextView* m_textBox = nullptr;
    ui::NavigationBar* m_navigationBar = nullptr;
    Block m_editFinishedBlock;
    Block m_editCancelledBlock;
};
