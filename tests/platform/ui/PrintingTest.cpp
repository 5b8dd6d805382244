/*
 * Checks that printing is reported available only once an lpr command can be found, by pointing
 * PATH at an empty temporary folder and then adding an executable stub there.
 */
#include "PrintInteractionController.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using ui::PrintInteractionController;

// Points the search path at a folder of its own for the life of the test.
class PrintingTest : public ::testing::Test {
protected:
    // PATH is saved before it is replaced, and the destructor puts it back.
    PrintingTest() : m_savedPath(qgetenv("PATH")) { qputenv("PATH", m_dir.path().toLocal8Bit()); }
    ~PrintingTest() override { qputenv("PATH", m_savedPath); }

    void addCommand(const char* name) {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        // Owner execute permission is what makes the stub count as a command on the path.
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QTemporaryDir m_dir;
    QByteArray m_savedPath;
};

TEST_F(PrintingTest, IsAvailableOnlyWhereAPrintCommandExists) {
    EXPECT_FALSE(PrintInteractionController::isPrintingAvailable());
    addCommand("lpr");
    EXPECT_TRUE(PrintInteractionController::isPrintingAvailable());
}

} // namespace
