#include "DamagedFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(DamagedFileTest, EachDamagedFileGetsItsOwnNameAndNoneIsReplaced) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/store.plist";
    write(path, "first");
    EXPECT_EQ(DamagedFile::moveAside(path), path + ".corrupt");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(DamagedFile::keepCopy(path, "second"), path + ".corrupt.1");
    write(path, "third");
    EXPECT_EQ(DamagedFile::moveAside(path), path + ".corrupt.2");

    EXPECT_EQ(contents(path + ".corrupt"), "first");
    EXPECT_EQ(contents(path + ".corrupt.1"), "second");
    EXPECT_EQ(contents(path + ".corrupt.2"), "third");
    EXPECT_FALSE(DamagedFile::moveAside(path).has_value()); // nothing left to move
    EXPECT_FALSE(DamagedFile::keepCopy(dir.path() + "/missing/folder/x", "bytes").has_value());
}

} // namespace
