#include "HelperProgram.h"
#include "ManualClock.h"
#include "RunLoop.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <chrono>

namespace {

// A check of the desktop still waiting on its helper at the program's end stops it rather
// than holding the end up until the helper exits or the bound passes.
TEST(HelperProgramTest, TheEndOfTheMainLoopStopsTheWaitForOutput) {
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleep.isEmpty());
    const ManualClock clock; // the loop opens again when it goes
    RunLoop::main().end();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(HelperProgram::output(sleep, {QStringLiteral("60")}, std::chrono::minutes(2)),
              std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

} // namespace
