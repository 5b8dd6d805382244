/*
 * Loads pictures from the bundle or from files and wraps them with their pixel scale. Named images
 * are kept per name and screen scale in a mutex-guarded map. A decode started earlier by
 * preloadNamed or preloadFile is taken instead of decoding again; names are keyed by namedKey and
 * files by their path. Files whose base names end in @2x count as scale 2.
 */
#include "Image.h"

#include "Bundle.h"
#include "ImagePreloads.h"
#include "LargeImageBuffer.h"
#include "Screen.h"
#include "TiffImageReader.h"

#include <QFileInfo>

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace ui {
namespace {

// Named images are asked for from detached threads too (notes drawn off the main thread).
struct NamedImageCache {
    std::mutex mutex;
    std::map<std::pair<QString, double>, Image> images;
};

NamedImageCache& cache() {
    static NamedImageCache named;
    return named;
}

ImagePreloads& preloads() {
    static ImagePreloads started;
    return started;
}

QString namedKey(const QString& name, double screenScale) {
    // For example, "key" at scale 2 becomes "key@2".
    return QStringLiteral("%1@%2").arg(name).arg(screenScale);
}

// The files that may hold the named image, in the order they are tried, with their scales.
std::vector<std::pair<QString, double>> candidates(const QString& name, double screenScale) {
    const QFileInfo info(name);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    // Without a suffix both png and jpg are tried, png first.
    const QStringList types = suffix.isEmpty()
                                  ? QStringList{QStringLiteral("png"), QStringLiteral("jpg")}
                                  : QStringList{suffix};
    const Bundle& bundle = Bundle::main();
    std::vector<std::pair<QString, double>> files;
    const auto add = [&](const QString& resource, const QString& type, double scale) {
        if (auto path = bundle.pathForResource(resource, type))
            files.emplace_back(*path, scale);
    };
    for (const QString& type : types) {
        if (screenScale >= 2.0)
            add(base + QStringLiteral("@2x"), type, 2.0);
        add(base, type, 1.0);
        add(base + QStringLiteral("@2x"), type, 2.0);
    }
    return files;
}

std::optional<Image> load(const QString& name, double screenScale) {
    // The first candidate that decodes wins, and one that fails to decode passes to the next.
    for (const auto& [path, scale] : candidates(name, screenScale))
        if (QImage image = LargeImageBuffer::decode(path); !image.isNull())
            return Image(image, scale);
    return std::nullopt;
}

} // namespace

Image::Image(QImage image, double scale)
    : m_image(std::move(image)), m_scale(scale > 0 ? scale : 1.0) {}

std::optional<Image> Image::imageNamed(const QString& name) {
    return imageNamed(name, Screen::main().scale());
}

std::optional<Image> Image::imageNamed(const QString& name, double scale) {
    const auto key = std::make_pair(name, scale);
    NamedImageCache& named = cache();
    {
        std::lock_guard lock(named.mutex);
        if (auto it = named.images.find(key); it != named.images.end())
            return it->second;
    }
    // Decoded outside the lock; when two threads race, the first image kept wins.
    std::optional<std::optional<Image>> preloaded = preloads().take(namedKey(name, scale));
    // A preload that is found is used even when it holds no image.
    std::optional<Image> image = preloaded ? *std::move(preloaded) : load(name, scale);
    if (!image) // a missing image may still be generated later
        return image;
    std::lock_guard lock(named.mutex);
    return named.images.emplace(key, *image).first->second;
}

void Image::preloadNamed(const QStringList& names) {
    const double scale = Screen::main().scale();
    for (const QString& name : names) {
        {
            std::lock_guard lock(cache().mutex);
            // Names already kept are not decoded again, and the lock is held only for this check.
            if (cache().images.count(std::make_pair(name, scale)))
                continue;
        }
        preloads().start(namedKey(name, scale), [name, scale] { return load(name, scale); });
    }
}

void Image::preloadFile(const QString& path) {
    preloads().start(path, [path] { return decodeFile(path); }, path);
}

std::optional<double> Image::namedImageScale(const QString& name) {
    const std::vector<std::pair<QString, double>> files = candidates(name, Screen::main().scale());
    if (files.empty())
        return std::nullopt;
    // The scale of the first file found, the one loading tries first.
    return files.front().second;
}

std::optional<Image> Image::imageWithContentsOfFile(const QString& path) {
    if (std::optional<std::optional<Image>> preloaded = preloads().take(path))
        return *std::move(preloaded);
    return decodeFile(path);
}

std::optional<Image> Image::decodeFile(const QString& path) {
    std::optional<QImage> tiff;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("tiff") || suffix == QLatin1String("tif"))
        tiff = TiffImageReader::read(path);
    // A TIFF that the reader gives no result for falls back to the general decoder.
    const QImage image = tiff ? *std::move(tiff) : LargeImageBuffer::decode(path);
    if (image.isNull())
        return std::nullopt;
    const bool doubled = QFileInfo(path).completeBaseName().endsWith(QStringLiteral("@2x"));
    return Image(image, doubled ? 2.0 : 1.0);
}

std::optional<Image> Image::imageWithData(const QByteArray& data, double scale) {
    QImage image = QImage::fromData(data);
    if (image.isNull())
        return std::nullopt;
    return Image(image, scale);
}

void Image::clearCache() {
    preloads().clear();
    std::lock_guard lock(cache().mutex);
    cache().images.clear();
}

QSizeF Image::size() const {
    // Sizes are in points, so a 200 x 100 pixel image at scale 2 is 100 x 50.
    return QSizeF(m_image.width() / m_scale, m_image.height() / m_scale);
}

} // namespace ui
