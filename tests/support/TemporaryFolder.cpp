/*
 * Makes fresh folders for tests with mkdtemp, and reads or sets the app's home override through
 * the process environment, so tests without Qt can point the app elsewhere.
 */
#include "TemporaryFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

// The variable the app's Paths read; kept here so the engine tests need no Qt.
constexpr const char* kHomeVariable = "CALCULATOR_HOME";

} // namespace

std::filesystem::path makeTemporaryFolder(const char* prefix) {
    const std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, null-terminated copy
    // rather than the string's const buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot make a temporary folder at " + pattern);
    return name.data();
}

std::optional<std::string> appHomeOverride() {
    if (const char* value = std::getenv(kHomeVariable))
        return std::string(value);
    return std::nullopt;
}

void setAppHomeOverride(const std::optional<std::string>& path) {
    // An empty optional removes the variable rather than setting it to an empty value.
    if (path)
        ::setenv(kHomeVariable, path->c_str(), 1);
    else
        ::unsetenv(kHomeVariable);
}
