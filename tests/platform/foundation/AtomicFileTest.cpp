/*
 * Checks that AtomicFile::write fails cleanly on a full disk. It must return false with an error
 * message, leave the earlier file's bytes as they were and leave no temporary file beside it.
 * SetUp writes the old file first and then fills the disk in one of two ways, and TearDown undoes
 * whichever way was set up. Each way runs with a small, a medium and a large new payload.
 */
#include "AtomicFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

namespace {

// How the disk is full: a small tmpfs filled to the last byte, where the test may mount
// one; otherwise a file-size limit of the process that refuses every new byte (the write then fails
// where the full disk fails it, in the flush).
enum class FullDisk { Tmpfs, FileSizeLimit };

// Empty when the file cannot be opened, which then fails the comparison with kOld.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AtomicFileFullDiskTest : public ::testing::TestWithParam<std::tuple<FullDisk, int>> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("saved.txt"));
        if (std::get<0>(GetParam()) == FullDisk::Tmpfs) {
            // Mounting needs privileges; where it fails, the case is skipped rather than failed.
            if (::mount("tmpfs", m_dir.path().toLocal8Bit().constData(), "tmpfs", 0, "size=256k") !=
                0)
                GTEST_SKIP() << "no tmpfs can be mounted here";
            m_mounted = true;
            // Written before the filler, so the old file exists whole when space runs out.
            ASSERT_TRUE(AtomicFile::write(m_path, kOld));
            fillTheDisk();
        } else {
            ASSERT_TRUE(AtomicFile::write(m_path, kOld));
            // Going past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignoring
            // it turns the overrun into a failed write.
            m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
            ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &m_oldLimit), 0);
            rlimit limit = m_oldLimit;
            // Only the soft limit is lowered; the hard limit is kept so TearDown can raise the
            // soft one back.
            limit.rlim_cur = 0;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            m_limited = true;
        }
    }

    void TearDown() override {
        // Each undo runs only if its setup step completed, since SetUp may stop early on a skip or
        // a failed assertion.
        if (m_limited) {
            ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
            std::signal(SIGXFSZ, m_oldSignal);
        }
        if (m_mounted)
            ::umount(m_dir.path().toLocal8Bit().constData());
    }

    void fillTheDisk() {
        QFile filler(m_dir.filePath(QStringLiteral("filler")));
        // Unbuffered, so each write reaches the file system at once and its return value shows
        // whether space remained.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        // Whole blocks first, then single bytes, until not even one byte fits.
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
    }

    static inline const QByteArray kOld = QByteArrayLiteral("the old, complete file");
    QTemporaryDir m_dir;
    QString m_path;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_oldLimit{};
    void (*m_oldSignal)(int) = SIG_DFL;
};

TEST_P(AtomicFileFullDiskTest, FailsAndKeepsTheOldFile) {
    // Payloads from a few bytes to many blocks, so a write that is short and one that is long must
    // both fail.
    const QByteArray data(std::get<1>(GetParam()), 'n');
    QString error;
    EXPECT_FALSE(AtomicFile::write(m_path, data, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(m_path), kOld);
    // No half-written temporary file is left behind.
    const QStringList files = QDir(m_dir.path()).entryList(QDir::Files);
    // Only the saved file and the filler may remain.
    for (const QString& name : files)
        EXPECT_TRUE(name == QLatin1String("saved.txt") || name == QLatin1String("filler"))
            << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, AtomicFileFullDiskTest,
    ::testing::Combine(::testing::Values(FullDisk::Tmpfs, FullDisk::FileSizeLimit),
                       ::testing::Values(10, 5000, 100000)),
    [](const auto& info) {
        // Names such as Tmpfs5000 make a failing combination plain in the output.
        return std::string(std::get<0>(info.param) == FullDisk::Tmpfs ? "Tmpfs" : "FileSizeLimit") +
               std::to_string(std::get<1>(info.param));
    });

} // namespace
