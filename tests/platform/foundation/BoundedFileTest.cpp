#include "BoundedFile.h"

#include <SpecialFile.h>
#include <TemporaryFolder.h>

#include <gtest/gtest.h>

#include <QString>

#include <chrono>

namespace {

using namespace std::chrono_literals;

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

class NotARegularFileTest : public ::testing::TestWithParam<SpecialFile> {};

// Neither read nor waited for: a pipe without a writer would block open(), a device
// would read without end.
TEST_P(NotARegularFileTest, IsUnreadableAtOnce) {
    const QString path =
        QString::fromStdString((makeTemporaryFolder("bounded") / "data.txt").string());
    ASSERT_TRUE(makeSpecialFile(GetParam(), path));
    const BlockedPipeRelease release(path, 2s);
    const BoundedFile::Result file = BoundedFile::read(path, 1 << 20);
    EXPECT_FALSE(release.waited()) << "the read waited on the pipe";
    EXPECT_EQ(file.verdict, BoundedFile::Verdict::Unreadable);
    EXPECT_TRUE(file.bytes.isEmpty());
    EXPECT_FALSE(file.error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFileTest,
                         ::testing::Values(SpecialFile::Fifo, SpecialFile::CharacterDevice,
                                           SpecialFile::Socket, SpecialFile::Folder),
                         [](const auto& info) { return std::string(specialFileName(info.param)); });

} // namespace
