/*
 * Converts both strings to QString for the controller, which must still exist whenever the engine
 * calls this.
 */
#include "LogFunctor.h"

#include "CalculatorViewController.h"

#include <QString>

void LogFunctor::operator()(const std::string& expression, const std::string& result) const {
    controller->logExpressionWithResult(QString::fromStdString(expression),
                                        QString::fromStdString(result));
}
