#pragma once

#include "ChoiceListView.h"

#include <QString>

#include <memory>
#include <vector>

namespace ui {

class ActionSheetDelegate;
class ChoiceButton;
class Label;
class PopoverFrameView;

enum class ActionSheetStyle { Default, BlackOpaque };

// A list of choices shown from a rectangle of a view: on a tablet in a bubble
// pointing at it (without the cancel button; a touch outside closes it with the
// cancel index, −1 when there is none), on a phone rising from the bottom edge over
// a dimmed screen with the cancel button apart at the bottom. While shown it holds
// the keyboard focus, and Escape closes it as a touch outside does. Its subviews are
// the title label and then the buttons in index order. The caller owns the sheet;
// destroying a shown sheet takes it away without reports.
class ActionSheet : public ChoiceListView {
public:
    explicit ActionSheet(QString title, ActionSheetDelegate* delegate = nullptr);
    ~ActionSheet() override;

    [[nodiscard]] const QString& title() const { return m_title; }
    [[nodiscard]] ActionSheetDelegate* delegate() const { return m_delegate; }
    void setDelegate(ActionSheetDelegate* delegate) { m_delegate = delegate; }
    void setCancelButtonIndex(int index);
    [[nodiscard]] int destructiveButtonIndex() const { return m_destructiveIndex; }
    void setDestructiveButtonIndex(int index);
    [[nodiscard]] ActionSheetStyle actionSheetStyle() const { return m_style; }
    void setActionSheetStyle(ActionSheetStyle style);

    void showFromRectInView(const QRectF& rect, View* view, bool animated);
    // Reports the index to the delegate (will-dismiss now, did-dismiss at the end).
    void dismissWithClickedButtonIndexAnimated(int index, bool animated) override;

    void layoutSubviews() override;
    void draw(QPainter& painter) const override;
    [[nodiscard]] bool canBecomeFirstResponder() const override { return isShown(); }
    [[nodiscard]] std::vector<KeyCommand> keyCommands() const override;

    static constexpr double width = 272.0;
    static constexpr double buttonHeight = 44.0;
    static constexpr double duration = 0.25;

protected:
    [[nodiscard]] std::unique_ptr<ChoiceButton> makeButton(const QString& title) const override;
    void buttonsChanged() override { restyleButtons(); }
    void reportClickedButtonAtIndex(int index) override;

private:
    [[nodiscard]] bool isTablet() const;
    [[nodiscard]] bool showsButton(int index) const;
    [[nodiscard]] double titleHeight() const;
    [[nodiscard]] double contentHeight() const;
    void restyleButtons();

    QString m_title;
    ActionSheetDelegate* m_delegate;
    Label* m_titleLabel;
    int m_destructiveIndex = -1;
    ActionSheetStyle m_style = ActionSheetStyle::Default;
};

} // namespace ui
