#pragma once

#include <stdexcept>
#include <string>

// Raised by the keyed archiver and unarchiver on data that is not a well-formed
// keyed archive; what() is a description meant for the system log.
class KeyedArchiveError : public std::runtime_error {
public:
    explicit KeyedArchiveError(const std::string& description)
        : std::runtime_error("Keyed archive: " + description) {}
};
