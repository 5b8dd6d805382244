// Linked into every test program: the program works in a temporary home of its own
// (never the user's real data, also when run outside ctest), and every test runs
// inside a fresh ProcessStateScope.
#include "ProcessStateScope.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <system_error>

namespace {

class TestProcessListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        m_programHome = makeTemporaryFolder("calc-tests");
        setAppHomeOverride(m_programHome.string());
    }

    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        std::error_code ignored;
        std::filesystem::remove_all(m_programHome, ignored);
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        m_scope = std::make_unique<ProcessStateScope>();
    }

    void OnTestEnd(const ::testing::TestInfo&) override { m_scope.reset(); }

private:
    std::filesystem::path m_programHome;
    std::unique_ptr<ProcessStateScope> m_scope;
};

const bool g_installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestProcessListener);
    return true;
}();

} // namespace
