#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Everything the process keeps between tests, put back to a fresh start: on entry and
// again on exit. Every test runs inside one (TestProcessListener makes it), so a test
// never sees what the test before it left in a singleton, a store or a file.
//
// The test gets an empty home folder of its own (the app's Library, Caches and
// Documents), removed on exit. Only the parts the test program links are reset.
class ProcessStateScope {
public:
    ProcessStateScope();
    ~ProcessStateScope();
    ProcessStateScope(const ProcessStateScope&) = delete;
    ProcessStateScope& operator=(const ProcessStateScope&) = delete;

    [[nodiscard]] const std::filesystem::path& home() const { return m_home; }

    // Resets every piece of process-wide state of the linked parts.
    static void resetProcessState();

private:
    std::optional<std::string> m_previousHome;
    std::filesystem::path m_home;
};
