#pragma once

#include <Label.h>

#include <functional>
#include <memory>

class Timer;

// A display label that answers a tap with the edit menu (Copy, Paste). Each command,
// and the question whether it is offered, can be handed to another object; a label
// without such a route copies its own text and pastes into its own text. While the
// label holds the focus it is highlighted; when the menu hides it gives the focus up
// and runs its lose-highlight block. Ctrl+C and Ctrl+V act like the menu's commands.
//
// An entry label keeps a number that is too wide honest: digits give way, the sign
// and the exponent stay (see DisplayNumberFit).
class CalcDisplayLabel : public ui::Label {
public:
    using Command = std::function<void(const void* sender)>;
    using Question = std::function<bool(const void* sender)>;
    enum class Content { Number, Expression };

    CalcDisplayLabel();
    explicit CalcDisplayLabel(const QRectF& frame);
    ~CalcDisplayLabel() override;

    // Routes: an empty function leaves the route out of force.
    void setCopyToSelectorOnObject(Command copy) { m_copy = std::move(copy); }
    void setPasteToSelectorOnObject(Command paste) { m_paste = std::move(paste); }
    void setCanCopyToSelectorOnObject(Question canCopy) { m_canCopy = std::move(canCopy); }
    void setCanPasteToSelectorOnObject(Question canPaste) { m_canPaste = std::move(canPaste); }
    void setWillLoseHighlight(std::function<void()> block) {
        m_willLoseHighlight = std::move(block);
    }

    [[nodiscard]] Content content() const { return m_content; }
    void setContent(Content content);

    [[nodiscard]] bool canBecomeFirstResponder() const override { return true; }
    void touchesBeganWithEvent(const ui::TouchSet& touches, ui::Event* event) override;
    void showCopyMenu();
    void selectText();
    void deselectText();
    bool resignFirstResponder() override;
    [[nodiscard]] bool canPerformActionWithSender(const std::string& action,
                                                  const void* sender) const override;
    bool performActionWithSender(const std::string& action, const void* sender) override;
    void copy(const void* sender);
    void paste(const void* sender);
    [[nodiscard]] std::vector<ui::KeyCommand> keyCommands() const override;

    // The line the label draws at its width with its fitted font, into an image.
    [[nodiscard]] QString shownText() const;

    static constexpr double menuDelay = 0.3;

protected:
    [[nodiscard]] QString fitLine(const QString& text, const QFontMetricsF& metrics,
                                  double width) const override;

private:
    void initialize();
    void menuDidHide();
    void keyCommand(const char* action);

    Command m_copy;
    Command m_paste;
    Question m_canCopy;
    Question m_canPaste;
    std::function<void()> m_willLoseHighlight;
    Content m_content = Content::Number;
    std::shared_ptr<Timer> m_menuTimer;
};
