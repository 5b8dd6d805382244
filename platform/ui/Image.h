#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace ui {

// A picture with its scale: its size in points is its pixel size divided by the scale.
class Image {
public:
    Image(QImage image, double scale);

    // A resource by name ("bSin.png", or "paper-background" with its extension found),
    // the "@2x" form first on a scale-2 screen; none when missing or undecodable.
    // Safe from any thread.
    [[nodiscard]] static std::optional<Image> imageNamed(const QString& name);
    // The same for a screen of the given scale.
    [[nodiscard]] static std::optional<Image> imageNamed(const QString& name, double scale);
    // The scale imageNamed would give the image, found without decoding it (a file that
    // does not decode is not noticed); none when no file of that name is there.
    [[nodiscard]] static std::optional<double> namedImageScale(const QString& name);
    [[nodiscard]] static std::optional<Image> imageWithContentsOfFile(const QString& path);
    [[nodiscard]] static std::optional<Image> imageWithData(const QByteArray& data,
                                                            double scale = 1.0);
    // Start decoding these images on worker threads, so the pictures a screen needs are
    // decoded side by side while the main thread goes on; imageNamed and
    // imageWithContentsOfFile then take the decode, waiting for it if it still runs,
    // instead of decoding again. A file changed after its decode began is decoded again.
    static void preloadNamed(const QStringList& names);
    static void preloadFile(const QString& path);
    // Named images are kept once found; a test that changes the resources clears them
    // (and preloaded images not yet taken).
    static void clearCache();

    [[nodiscard]] QSizeF size() const;
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] const QImage& qimage() const { return m_image; }

private:
    [[nodiscard]] static std::optional<Image> decodeFile(const QString& path);

    QImage m_image;
    double m_scale;
};

} // namespace ui
