#pragma once

#include <QIODevice>

// Passes writes and seeks through to a file and remembers whether any of them failed or
// fell short. A writer that ignores some of its own write errors (libtiff's last strip,
// written as it closes) then cannot leave a truncated file that looks whole: a buffered
// file reports a full disk only at a flush, which a seek makes, and a short write sets
// no error on the file at all.
class CheckedWrites : public QIODevice {
public:
    // The file stays the caller's and must be open for writing first.
    explicit CheckedWrites(QIODevice& file) : m_file(file) {}

    // Opens for writing only, unbuffered, so every write reaches the file at once.
    bool open(OpenMode mode) override;
    // A write or seek failed or fell short.
    [[nodiscard]] bool failed() const { return m_failed; }

    [[nodiscard]] bool isSequential() const override { return m_file.isSequential(); }
    [[nodiscard]] qint64 size() const override { return m_file.size(); }
    bool seek(qint64 position) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QIODevice& m_file;
    bool m_failed = false;
};
