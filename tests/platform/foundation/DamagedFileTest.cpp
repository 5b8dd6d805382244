#include "DamagedFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class DamagedFileTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    const QString m_path = m_dir.filePath(QStringLiteral("data.bin"));
};

TEST_F(DamagedFileTest, MoveTakesTheNextFreeName) {
    write(m_path + ".corrupt", "older");
    write(m_path, "bad");
    EXPECT_EQ(DamagedFile::moveAside(m_path), m_path + ".corrupt.1");
    EXPECT_FALSE(QFile::exists(m_path));
    EXPECT_EQ(read(m_path + ".corrupt.1"), "bad");
    EXPECT_EQ(read(m_path + ".corrupt"), "older");
    EXPECT_EQ(DamagedFile::moveAside(m_path), std::nullopt);
}

TEST_F(DamagedFileTest, CopyLeavesTheFileAndIsMadeOncePerContents) {
    write(m_path, "bad");
    EXPECT_EQ(DamagedFile::copyAside(m_path), m_path + ".corrupt");
    EXPECT_EQ(DamagedFile::copyAside(m_path), m_path + ".corrupt");
    EXPECT_EQ(read(m_path), "bad");
    EXPECT_FALSE(QFile::exists(m_path + ".corrupt.1"));

    write(m_path, "worse");
    EXPECT_EQ(DamagedFile::copyAside(m_path), m_path + ".corrupt.1");
    EXPECT_EQ(read(m_path + ".corrupt"), "bad");
    EXPECT_EQ(read(m_path + ".corrupt.1"), "worse");
}

TEST_F(DamagedFileTest, EachDamagedFileGetsItsOwnNameAndNoneIsReplaced) {
    write(m_path, "first");
    EXPECT_EQ(DamagedFile::moveAside(m_path), m_path + ".corrupt");
    EXPECT_FALSE(QFile::exists(m_path));
    EXPECT_EQ(DamagedFile::keepCopy(m_path, "second"), m_path + ".corrupt.1");
    write(m_path, "third");
    EXPECT_EQ(DamagedFile::moveAside(m_path), m_path + ".corrupt.2");

    EXPECT_EQ(read(m_path + ".corrupt"), "first");
    EXPECT_EQ(read(m_path + ".corrupt.1"), "second");
    EXPECT_EQ(read(m_path + ".corrupt.2"), "third");
    EXPECT_FALSE(DamagedFile::keepCopy(m_dir.path() + "/missing/folder/x", "bytes").has_value());
}

} // namespace
