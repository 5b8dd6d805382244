/*
 * Tests how damaged files are set aside. moveAside renames the file, copyAside copies it and
 * leaves it in place, and keepCopy stores given bytes. Each uses the first free name of the form
 * path.corrupt, path.corrupt.1, path.corrupt.2 and so on. copyAside and keepCopy return the name
 * of an earlier copy whose contents already match. A call that cannot act, because the source is
 * gone or the folder does not exist, returns no value.
 */
#include "DamagedFile.h"

#include <SpecialFile.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

#include <sys/resource.h>

namespace {

// Empty when the file cannot be opened.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// m_path is built from m_dir, which is declared first and so constructed first.
class DamagedFileTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    const QString m_path = m_dir.filePath(QStringLiteral("data.bin"));
};

TEST_F(DamagedFileTest, MoveTakesTheNextFreeName) {
    write(m_path + ".corrupt", "older");
    write(m_path, "bad");
    // .corrupt is taken, so the move goes to .corrupt.1; the later call finds nothing at m_path
    // and returns no value.
    EXPECT_EQ(DamagedFile::moveAside(m_path), m_path + ".corrupt.1");
    EXPECT_FALSE(QFile::exists(m_path));
    EXPECT_EQ(read(m_path + ".corrupt.1"), "bad");
    EXPECT_EQ(read(m_path + ".corrupt"), "older");
    EXPECT_EQ(DamagedFile::moveAside(m_path), std::nullopt);
}

TEST_F(DamagedFileTest, CopyLeavesTheFileAndIsMadeOncePerContents) {
    write(m_path, "bad");
    EXPECT_EQ(DamagedFile::copyAside(m_path), m_path + ".corrupt");
    // Unchanged contents reuse the first copy instead of making .corrupt.1.
    EXPECT_EQ(DamagedFile::copyAside(m_path), m_path + ".corrupt");
    EXPECT_EQ(read(m_path), "bad");
    EXPECT_FALSE(QFile::exists(m_path + ".corrupt.1"));

    write(m_path, "worse");
    EXPECT_EQ(DamagedFile::copyAside(m_path), m_path + ".corrupt.1");
    EXPECT_EQ(read(m_path + ".corrupt"), "bad");
    EXPECT_EQ(read(m_path + ".corrupt.1"), "worse");
    // The same size, other bytes.
    write(m_path, "bed");
    // Matching goes by contents, not size: bed is not taken as a copy of bad, so .corrupt.2 is
    // used.
    EXPECT_EQ(DamagedFile::copyAside(m_path), m_path + ".corrupt.2");
    EXPECT_EQ(DamagedFile::keepCopy(m_path, "worse"), m_path + ".corrupt.1");
}

// On Linux, getrusage gives ru_maxrss in kilobytes. Because a peak only rises, the difference
// across one call bounds what that call added.
long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A sparse copy from an earlier day: its size is all that is real on disk.
// A named pipe in a copy's place reports the size of an empty file: it is passed over,
// not opened.
TEST_F(DamagedFileTest, AnEmptyFileIsKeptBesideAPipeInTheCopysPlace) {
    // The pipe holds .corrupt and reports size zero like the empty file, so a size check alone
    // would take it for a match; the copy must still go to .corrupt.1.
    ASSERT_TRUE(makeSpecialFile(SpecialFile::Fifo, m_path + ".corrupt"));
    write(m_path, "");
    const BlockedPipeRelease release(m_path + ".corrupt", std::chrono::seconds(2));
    EXPECT_EQ(DamagedFile::copyAside(m_path), m_path + ".corrupt.1");
    EXPECT_FALSE(release.waited()) << "the copy waited on the pipe";
    EXPECT_TRUE(QFile::exists(m_path + ".corrupt.1"));
}

TEST_F(DamagedFileTest, KeepingACopyDoesNotReadLargerCopiesKeptEarlier) {
    {
        QFile earlier(m_path + ".corrupt");
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        // A 512 MiB file made by resize, so only reading it would cost memory.
        ASSERT_TRUE(earlier.resize(qint64(512) << 20));
    }
    const long before = peakResidentKiB();
    EXPECT_EQ(DamagedFile::keepCopy(m_path, "new damage"), m_path + ".corrupt.1");
    // A rise under 64 MiB means the earlier 512 MiB copy was not loaded into memory.
    EXPECT_LT(peakResidentKiB() - before, 64 * 1024) << "the earlier copy was read";
}

TEST_F(DamagedFileTest, EachDamagedFileGetsItsOwnNameAndNoneIsReplaced) {
    write(m_path, "first");
    EXPECT_EQ(DamagedFile::moveAside(m_path), m_path + ".corrupt");
    EXPECT_FALSE(QFile::exists(m_path));
    // m_path is gone after the move, yet keepCopy still writes the given bytes under the next
    // name.
    EXPECT_EQ(DamagedFile::keepCopy(m_path, "second"), m_path + ".corrupt.1");
    write(m_path, "third");
    EXPECT_EQ(DamagedFile::moveAside(m_path), m_path + ".corrupt.2");

    EXPECT_EQ(read(m_path + ".corrupt"), "first");
    EXPECT_EQ(read(m_path + ".corrupt.1"), "second");
    EXPECT_EQ(read(m_path + ".corrupt.2"), "third");
    // A parent folder that does not exist gives no value.
    EXPECT_FALSE(DamagedFile::keepCopy(m_dir.path() + "/missing/folder/x", "bytes").has_value());
}

} // namespace
