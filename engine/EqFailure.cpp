/*
 * Reports one save or load failure by printing a line and passing it to any callback.
 */
#include "EqFailure.h"

#include <iostream>

void ReportFailure(const FailureCallback& callback, const char* what,
                   const std::exception& failure) {
    const std::string line = what + std::string(failure.what());
    std::cout << line << std::endl;
    if (callback) {
        callback(line);
    }
}
