#pragma once

#include <exception>
#include <functional>
#include <string>

// Told of every failure to save or load engine state, with the line printed for it
// ("Error loading calculator state: ..."), so that the owner can keep it in its log.
using FailureCallback = std::function<void(const std::string& line)>;

// Prints `what` (a fixed text ending in ": ") and the failure to the standard output,
// then tells the callback, if any, the same line.
void ReportFailure(const FailureCallback& callback, const char* what,
                   const std::exception& failure);
