#include "ExpressionLimit.h"

#include <AlertView.h>
#include <Calculator.h>
#include <Localization.h>

#include <array>
#include <string_view>
#include <vector>

namespace {

// Keys that only finish, clear or shorten the calculation (")" closes what was opened).
bool neverLengthens(const std::string& key) {
    static constexpr std::array<std::string_view, 10> finishing = {
        "=", "AC", "C", "<-", "D", "MC", ")", "M+", "M-", "MS"};
    for (const std::string_view name : finishing)
        if (key == name)
            return true;
    return false;
}

// In characters (UTF-16 code units), as the log and the editor hold it.
qsizetype lengthOf(Calculator& calculator) {
    return QString::fromStdString(calculator.PendingExpression()).size();
}

} // namespace

ExpressionLimit::ExpressionLimit() = default;

ExpressionLimit::~ExpressionLimit() = default;

QString ExpressionLimit::message() {
    return QStringLiteral("A calculation can be at most %1 characters long.").arg(maxLength);
}

bool ExpressionLimit::allowsKey(Calculator& calculator, const std::string& key) {
    if (neverLengthens(key) || lengthOf(calculator) < maxLength)
        return true;
    tellTooLong();
    return false;
}

bool ExpressionLimit::enterText(Calculator& calculator, const std::function<void()>& input) {
    const std::vector<char> before = calculator.Save();
    input();
    if (lengthOf(calculator) <= maxLength)
        return true;
    (void)calculator.Load(before);
    tellTooLong();
    return false;
}

bool ExpressionLimit::allowsExpression(const QString& expression) {
    if (expression.size() <= maxLength)
        return true;
    tellTooLong();
    return false;
}

void ExpressionLimit::tellTooLong() {
    if (m_alert && m_alert->isShown())
        return;
    m_alert = std::make_unique<ui::AlertView>(
        Localization::localizedString(QStringLiteral("Too Long")),
        Localization::localizedString(message()), nullptr, QStringLiteral("Okay"));
    m_alert->show();
}
