#pragma once

#include <TableViewCell.h>

#include <memory>
#include <string>

class LogEntry;
class LogTableViewController;

namespace ui {
class Label;
}

// One row of the log: the expression above its result, both right-aligned and
// wrapped, centred vertically with a 7-point margin at each side. As first responder
// it answers the edit menu's row actions by passing them to the log.
class LogEntryTableCell : public ui::TableViewCell {
public:
    explicit LogEntryTableCell(const QString& reuseIdentifier);

    [[nodiscard]] LogTableViewController* logTableViewController() const { return m_log; }
    void setLogTableViewController(LogTableViewController* log) { m_log = log; }
    [[nodiscard]] const std::shared_ptr<LogEntry>& logEntry() const { return m_logEntry; }
    void setLogEntry(std::shared_ptr<LogEntry> entry);
    [[nodiscard]] ui::Label* expressionLabel() const { return m_expressionLabel; }
    [[nodiscard]] ui::Label* resultLabel() const { return m_resultLabel; }
    // The first fill styles the two labels in the log's fonts.
    void takeLabels(const QFont& expressionFont, const QFont& resultFont);

    [[nodiscard]] bool canBecomeFirstResponder() const override { return true; }
    [[nodiscard]] bool canPerformActionWithSender(const std::string& action,
                                                  const void* sender) const override;
    bool performActionWithSender(const std::string& action, const void* sender) override;
    void layoutSubviews() override;

private:
    LogTableViewController* m_log = nullptr;
    std::shared_ptr<LogEntry> m_logEntry;
    ui::Label* m_expressionLabel = nullptr;
    ui::Label* m_resultLabel = nullptr;
};
