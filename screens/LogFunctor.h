#pragma once

#include <string>

class CalculatorViewController;

// The engine's log callback: hands every finished calculation to the screen controller.
struct LogFunctor {
    CalculatorViewController* controller; // not owned

    void operator()(const std::string& expression, const std::string& result) const;
};
