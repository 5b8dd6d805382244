#include "BoundedFile.h"

#include <gtest/gtest.h>

namespace {

// /proc reports a size of 0 for files that hold text: read as a file that grew after its
// size was taken.
TEST(BoundedFileTest, AFileLongerThanItsSizeSaysIsReadUpToTheBound) {
    const QString path = QStringLiteral("/proc/self/status");
    const BoundedFile::Result whole = BoundedFile::read(path, 1 << 20);
    ASSERT_EQ(whole.verdict, BoundedFile::Verdict::Read) << whole.error.toStdString();
    EXPECT_TRUE(whole.bytes.contains("VmHWM:"));
    const BoundedFile::Result cut = BoundedFile::read(path, 16);
    EXPECT_EQ(cut.verdict, BoundedFile::Verdict::TooLarge);
    EXPECT_TRUE(cut.bytes.isEmpty());
}

} // namespace
