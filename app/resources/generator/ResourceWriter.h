#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// Writes the generated resources into one folder: every image at single and
// double density (the second with "@2x" before the extension), sounds once.
// Encoders are given fixed settings so that two runs write the same bytes.
class ResourceWriter {
public:
    explicit ResourceWriter(QString folder);

    void writeImages(const QString& name, const QImage& single, const QImage& doubled);
    // Makes the single-density image by averaging 2 x 2 pixel blocks.
    void writeFromDoubled(const QString& name, const QImage& doubled);
    void writeData(const QString& name, const QByteArray& bytes);

    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] const QStringList& written() const { return m_written; }

    [[nodiscard]] static QString doubledName(const QString& name);
    [[nodiscard]] static QImage halve(const QImage& image);

private:
    void writeImage(const QString& fileName, const QImage& image);

    QString m_folder;
    QStringList m_written;
    bool m_failed = false;
};
