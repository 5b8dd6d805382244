/*
 * Draws one log row and routes its edit-menu actions. A fixed table maps each selector name to a
 * LogTableViewController member and marks whether it needs a valid equation.
 * canPerformActionWithSender enables only listed actions, and the "use" actions only for an entry
 * whose result is valid. performActionWithSender forwards the chosen action to the log.
 * layoutSubviews stacks the two labels from the entry's cached measurements, so takeLabels,
 * setLogTableViewController and setLogEntry must all have run before a row is laid out.
 */
#include "LogEntryTableCell.h"

#include "LogEntry.h"
#include "LogTableViewController.h"

#include <Label.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {

using Action = void (LogTableViewController::*)();

struct RowAction {
    const char* name;
    Action action;
    bool needsValidEquation;
};

// Only useExpression and useResult need a valid equation; editing, copying and deleting stay
// available for error results too.
const std::array<RowAction, 5> rowActions = {{
    {"useExpression:", &LogTableViewController::useExpression, true},
    {"useResult:", &LogTableViewController::useResult, true},
    {"editLogEquation:", &LogTableViewController::editLogEquation, false},
    {"copyLogEntry:", &LogTableViewController::copyLogEntry, false},
    {"deleteLogEntry:", &LogTableViewController::deleteLogEntry, false},
}};

// Exact string match over the table; nullptr for any name not listed.
const RowAction* findAction(const std::string& name) {
    const auto* found = std::find_if(rowActions.begin(), rowActions.end(),
                                     [&](const RowAction& a) { return name == a.name; });
    return found == rowActions.end() ? nullptr : found;
}

} // namespace

LogEntryTableCell::LogEntryTableCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Subtitle, reuseIdentifier) {}

void LogEntryTableCell::setLogEntry(std::shared_ptr<LogEntry> entry) {
    m_logEntry = std::move(entry);
    setNeedsLayout();
}

void LogEntryTableCell::takeLabels(const QFont& expressionFont, const QFont& resultFont) {
    // Once the labels are taken, later calls keep the first fonts.
    if (m_expressionLabel)
        return;
    m_expressionLabel = textLabel();
    m_expressionLabel->setNumberOfLines(0);
    m_expressionLabel->setAdjustsFontSizeToFitWidth(false);
    m_expressionLabel->setLineBreakMode(ui::LineBreakMode::WordWrap);
    m_expressionLabel->setTextAlignment(ui::TextAlignment::Right);
    m_expressionLabel->setTextColor(QColor::fromRgbF(0.2f, 0.2f, 0.2f, 0.9f));
    m_expressionLabel->setFont(expressionFont);
    m_resultLabel = detailTextLabel();
    // The result label copies the expression label's settings, so the two differ only in font.
    m_resultLabel->setBackgroundColor(m_expressionLabel->backgroundColor());
    m_resultLabel->setHighlightedTextColor(m_expressionLabel->highlightedTextColor());
    m_resultLabel->setNumberOfLines(m_expressionLabel->numberOfLines());
    m_resultLabel->setAdjustsFontSizeToFitWidth(m_expressionLabel->adjustsFontSizeToFitWidth());
    m_resultLabel->setLineBreakMode(m_expressionLabel->lineBreakMode());
    m_resultLabel->setTextAlignment(m_expressionLabel->textAlignment());
    m_resultLabel->setTextColor(m_expressionLabel->textColor());
    m_resultLabel->setFont(resultFont);
}

bool LogEntryTableCell::canPerformActionWithSender(const std::string& action,
                                                   const void* /*sender*/) const {
    const RowAction* found = findAction(action);
    if (!found)
        return false;
    // With no entry, only the actions that need no valid equation are offered.
    return !found->needsValidEquation || (m_logEntry && m_logEntry->isValidEquation());
}

bool LogEntryTableCell::performActionWithSender(const std::string& action, const void* /*sender*/) {
    const RowAction* found = findAction(action);
    // Without a log to act, the action is reported as not handled.
    if (!found || !m_log)
        return false;
    std::invoke(found->action, *m_log);
    return true;
}

void LogEntryTableCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    setBackgroundColor(Qt::transparent);
    // Until the entry, the log and the labels are all set, the default layout stands.
    if (!m_logEntry || !m_log || !m_expressionLabel)
        return;
    // 14 points is the 7-point margin on each side; the measurement uses the width truncated to
    // whole points.
    const double width = bounds().width() - 14;
    const int w = static_cast<int>(width);
    const double e =
        m_logEntry->getActualExpressionFontSizeForWidthAndFont(w, m_log->expressionFont()).height();
    const double r =
        m_logEntry->getActualResultFontSizeForWidthAndFont(w, m_log->resultFont()).height();
    // E.g. a 60-point row with e = 22 and r = 18 gives top = 10; if the texts are taller than the
    // row, top stays at 0.
    const double top = std::max(0.0f, static_cast<float>((bounds().height() - e - r) * 0.5));
    m_expressionLabel->setFrame(QRectF(7, top, width, e));
    m_resultLabel->setFrame(QRectF(7, top + e, width, r));
}
