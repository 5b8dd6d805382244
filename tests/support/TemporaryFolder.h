#pragma once

#include <filesystem>
#include <optional>
#include <string>

// A new empty folder under the system's temporary folder, for a test's files.
[[nodiscard]] std::filesystem::path makeTemporaryFolder(const char* prefix);

// The app's home folder override, read and set without Qt (the engine tests have none).
[[nodiscard]] std::optional<std::string> appHomeOverride();
void setAppHomeOverride(const std::optional<std::string>& path);
