#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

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
    // Named images are kept once found; a test that changes the resources clears them.
    static void clearCache();

    [[nodiscard]] QSizeF size() const;
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] const QImage& qimage() const { return m_image; }

private:
    QImage m_image;
    double m_scale;
};

} // namespace ui
