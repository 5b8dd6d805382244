/*
 * Checks that ImageColorizer writes a recoloured TIFF into the caches directory and keeps a
 * settings record of the hue, saturation and adjustment it used. A later call with the same values
 * and an existing file succeeds without rewriting the file or decoding the source. The fixture
 * installs an observer that keeps the text of every written key, which recordWrites counts, and a
 * tracker that collects non-fatal exception descriptions. Each failure case (an unwritable folder,
 * a full disk, no image) must leave neither file nor record behind, and each except the no-image
 * case must report to both the tracker and the system log; the no-image case is checked only for a
 * log entry.
 */
#include "../settings/SettingsStoreFixture.h"

#include <AnalyticsTracker.h>
#include <Bundle.h>
#include <FullDisk.h>
#include <Image.h>
#include <ImageColorizer.h>
#include <Screen.h>
#include <SystemLog.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Keeps the text of every key written: run-time keys do not outlive the write.
class KeyTextObserver : public SettingObserver {
public:
    void settingValueHasChangedForKey(const SettingKey& key) override {
        changedKeys.push_back(key.text());
    }
    void buttonPressedWithValue(const SettingKey* /*key*/) override {}
    std::vector<QString> changedKeys;
};

class RecordingTracker : public AnalyticsTracker {
public:
    void sendNonFatalException(const QString& description) override {
        exceptions.push_back(description);
    }
    std::vector<QString> exceptions;
};

// A 2 × 2 theme image: two opaque greys, a translucent grey and a transparent pixel.
QImage themeBitmap() {
    QImage image(2, 2, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgba(128, 128, 128, 255));
    image.setPixel(1, 0, qRgba(200, 100, 50, 255));
    image.setPixel(0, 1, qRgba(64, 64, 64, 128));
    image.setPixel(1, 1, qRgba(0, 0, 0, 0));
    return image;
}

class ColorizeToFileTest : public SettingsStoreFixture {
protected:
    // Installs the observer and the tracker before each test body runs, so every record write and
    // report made in the test is seen.
    void SetUp() override {
        SettingsManager::setSettingObserver(&m_observer);
        AnalyticsTracker::setDefaultTracker(&m_tracker);
    }

    // Builds the path from the caches directory as it is at the time of the call, so after the
    // home is moved the same name gives a different path.
    [[nodiscard]] static QString cachesPath(const char* name) {
        return Paths::cachesDirectory() + u'/' + QLatin1String(name);
    }
    // How often the record of the file was written.
    [[nodiscard]] std::size_t recordWrites(const QString& path) const {
        return std::size_t(std::count(m_observer.changedKeys.begin(), m_observer.changedKeys.end(),
                                      ImageColorizer::recordKeyText(path)));
    }
    // Fills the file with bytes that are not an image, which shows later whether colorizeToFile
    // rewrote it.
    static void overwrite(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Returns empty bytes when the file cannot be opened, so a missing file compares unequal to
    // any written content.
    [[nodiscard]] static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ui::Image m_image{themeBitmap(), 1.0};
    KeyTextObserver m_observer;
    RecordingTracker m_tracker;
};

// At hue 0.9 and full saturation, grey 128 becomes (254, 1, 153). The half-alpha grey reads back
// premultiplied, and the transparent pixel stays zero. The record read back holds the three values
// that were passed in.
TEST_F(ColorizeToFileTest, WritesTiffThatReadsBackWithItsAlpha) {
    const QString path = cachesPath(ImageColorizer::LeatherFileName);

    ASSERT_TRUE(ImageColorizer(&m_image).colorizeToFile(path, 0.9F, 1.0F, 0.0F));

    const std::optional<ui::Image> written = ui::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(written.has_value());
    const QImage pixels = written->qimage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(pixels.size(), QSize(2, 2));
    EXPECT_EQ(pixels.pixel(0, 0), qRgba(254, 1, 153, 255));
    EXPECT_EQ(pixels.pixel(1, 0), qRgba(249, 0, 149, 255));
    EXPECT_EQ(pixels.pixel(0, 1), qRgba(128, 0, 76, 128));
    EXPECT_EQ(pixels.pixel(1, 1), qRgba(0, 0, 0, 0));
    EXPECT_EQ(
        SettingsManager::getHslColorForSetting(SettingKey(ImageColorizer::recordKeyText(path))),
        (HslColor{0.9F, 1.0F, 0.0F}));
    EXPECT_TRUE(m_tracker.exceptions.empty());
}

// The record write count goes 1, 1, 2, 3. A matching record with an existing file skips the write
// whatever the file holds. A changed adjustment or a removed file makes the colorizer build the
// image again and write a new record.
TEST_F(ColorizeToFileTest, WritesAgainOnlyWhenTheFileOrItsRecordChanged) {
    const QString path = cachesPath(ImageColorizer::LeatherPocketFileName);
    const ImageColorizer colorizer(&m_image);
    ASSERT_TRUE(colorizer.colorizeToFile(path, 0.25F, 0.5F, -0.2F));
    ASSERT_EQ(recordWrites(path), 1U);

    // Same values: the file is trusted as it is, even with other bytes in it.
    overwrite(path, "kept");
    EXPECT_TRUE(colorizer.colorizeToFile(path, 0.25F, 0.5F, -0.2F));
    EXPECT_EQ(contents(path), "kept");
    EXPECT_EQ(recordWrites(path), 1U);

    // Another colour (a different adjustment only): made again.
    EXPECT_TRUE(colorizer.colorizeToFile(path, 0.25F, 0.5F, -0.3F));
    EXPECT_NE(contents(path), "kept");
    EXPECT_EQ(recordWrites(path), 2U);

    // The file went away: made again although the record matches.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(colorizer.colorizeToFile(path, 0.25F, 0.5F, -0.3F));
    EXPECT_TRUE(ui::Image::imageWithContentsOfFile(path).has_value());
    EXPECT_EQ(recordWrites(path), 3U);

    // A file of the same name but without a record is replaced.
    const QString other = cachesPath(ImageColorizer::LeatherStitchFileName);
    overwrite(other, "stranger");
    EXPECT_TRUE(colorizer.colorizeToFile(other, 0.25F, 0.5F, -0.3F));
    EXPECT_TRUE(ui::Image::imageWithContentsOfFile(other).has_value());
}

// The data folder copied elsewhere, and the home pointed at the copy: its pictures are still
// recoloured. So is a picture whose record an earlier version wrote under its full path.
TEST_F(ColorizeToFileTest, RecordsHoldWhereverTheDataFolderLies) {
    const QString path = cachesPath(ImageColorizer::LeatherFileName);
    const ImageColorizer colorizer(&m_image);
    ASSERT_TRUE(colorizer.colorizeToFile(path, 0.25F, 0.5F, -0.2F));
    // Flushes the settings to disk before the copy; relaunch then reloads them from the copied
    // home.
    UserDefaults::synchronizeAll();
    const QString home = qEnvironmentVariable(Paths::kHomeOverrideVariable);
    QTemporaryDir elsewhere;
    // Copying "." with -a carries hidden files along, so the settings travel with the pictures.
    ASSERT_EQ(
        std::system(qPrintable(QStringLiteral("cp -a '%1/.' '%2'").arg(home, elsewhere.path()))),
        0);
    qputenv(Paths::kHomeOverrideVariable, elsewhere.path().toUtf8());
    relaunch();
    const QString copied = cachesPath(ImageColorizer::LeatherFileName);
    ASSERT_NE(copied, path);
    overwrite(copied, "kept");

    // The record still matches after the folder has moved, so its key does not depend on where the
    // data folder lies.
    EXPECT_TRUE(colorizer.colorizeToFile(copied, 0.25F, 0.5F, -0.2F));
    EXPECT_EQ(contents(copied), "kept");

    const QString older = cachesPath(ImageColorizer::LeatherStitchFileName);
    overwrite(older, "kept");
    SettingsManager::setSettingWithData(SettingKey(older), HslColor{0.25F, 0.5F, -0.2F}.toData());
    EXPECT_TRUE(colorizer.colorizeToFile(older, 0.25F, 0.5F, -0.2F));
    EXPECT_EQ(contents(older), "kept");
    // The one counted write happened before the move, so the key text for the copied path equals
    // the key text for the first path.
    EXPECT_EQ(recordWrites(copied), 1U) << "written once, when first made";
    EXPECT_EQ(recordWrites(older), 0U);
    // Restores the original home and reloads, so later tests see their own data folder.
    qputenv(Paths::kHomeOverrideVariable, home.toUtf8());
    relaunch();
}

TEST_F(ColorizeToFileTest, UnwritableCachesFolderFailsWithoutRecord) {
    // A plain file where the caches folder should be: nothing can be written below it.
    const QString caches = Paths::cachesDirectory();
    ASSERT_TRUE(QDir(caches).removeRecursively());
    // A plain file where the folder should be makes creating the image destination fail. The
    // tracker gets exactly one report naming the path, and the log notes it too.
    overwrite(caches, "not a folder");
    const QString path = cachesPath(ImageColorizer::SettingsRibbonFileName);

    EXPECT_FALSE(ImageColorizer(&m_image).colorizeToFile(path, 0.5F, 0.5F, 0.5F));

    EXPECT_FALSE(SettingsManager::getDataForSetting(SettingKey(ImageColorizer::recordKeyText(path)))
                     .has_value());
    EXPECT_EQ(recordWrites(path), 0U);
    ASSERT_EQ(m_tracker.exceptions.size(), 1U);
    EXPECT_EQ(m_tracker.exceptions[0], "Error creating image destination: " + path);
    EXPECT_TRUE(contents(SystemLog::logFilePath())
                    .contains(("Failed to create destination of " + path).toUtf8()));
}

class ColorizeOnAFullDiskTest : public ColorizeToFileTest,
                                public ::testing::WithParamInterface<FullDisk::Kind> {};

// A picture of 2 MiB where the disk has room for 1 MiB: the write fails part way.
TEST_P(ColorizeOnAFullDiskTest, AFailedPictureIsNotKeptIsReportedAndIsMadeAgain) {
    // 1024 x 512 pixels at 4 bytes each is 2 MiB before encoding, twice the 1 MiB the disk allows.
    QImage pixels(1024, 512, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(qRgba(128, 128, 128, 255));
    const ui::Image image(pixels, 1.0);
    const ImageColorizer colorizer(&image);
    const QString path = cachesPath(ImageColorizer::LeatherPocketFileName);
    FullDisk disk(GetParam(), Paths::cachesDirectory().toStdString(), 1024 * 1024);
    if (!disk.isInPlace())
        GTEST_SKIP() << "no tmpfs can be mounted here";

    EXPECT_FALSE(colorizer.colorizeToFile(path, 0.25F, 0.5F, -0.2F));

    // The caches folder must hold no files at all, so a partly written picture cannot be left
    // behind.
    EXPECT_EQ(QDir(Paths::cachesDirectory()).entryList(QDir::Files).join(u' ').toStdString(), "");
    EXPECT_EQ(recordWrites(path), 0U);
    ASSERT_EQ(m_tracker.exceptions.size(), 1U);
    EXPECT_EQ(m_tracker.exceptions[0], "Error writing image to destination: " + path);
    EXPECT_TRUE(
        contents(SystemLog::logFilePath()).contains(("Failed to write image to " + path).toUtf8()));

    // The next start, with room on the disk again.
    disk.lift();
    EXPECT_TRUE(colorizer.colorizeToFile(path, 0.25F, 0.5F, -0.2F));
    const std::optional<ui::Image> written = ui::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->qimage().size(), QSize(1024, 512));
    EXPECT_EQ(recordWrites(path), 1U);
}

// Each test runs once per FullDisk kind, and FullDisk::name supplies the test name.
INSTANTIATE_TEST_SUITE_P(Disks, ColorizeOnAFullDiskTest,
                         ::testing::Values(FullDisk::Kind::Tmpfs, FullDisk::Kind::FileSizeLimit),
                         [](const auto& info) { return FullDisk::name(info.param); });

TEST_F(ColorizeToFileTest, NoImageOrEmptyImageFailsWithoutFile) {
    const QString path = cachesPath(ImageColorizer::LeatherFileName);
    const ui::Image empty(QImage(), 1.0);

    // Both a null pointer and an image wrapping a null QImage fail before anything is written, and
    // the log notes the invalid image.
    EXPECT_FALSE(ImageColorizer(nullptr).colorizeToFile(path, 0.5F, 0.5F, 0.5F));
    EXPECT_FALSE(ImageColorizer(&empty).colorizeToFile(path, 0.5F, 0.5F, 0.5F));

    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(recordWrites(path), 0U);
    EXPECT_TRUE(contents(SystemLog::logFilePath()).contains("Invalid image : NULL!"));
}

TEST_F(ColorizeToFileTest, DoubleDensityImageGivesDoubleDensityFile) {
    QTemporaryDir resources;
    // The resources hold a 2 x 2 @2x file and a 1 x 1 plain file. At screen scale 2 the cache name
    // gains @2x and reads back at scale 2. At both scales the result is 1 x 1 in points.
    ASSERT_TRUE(themeBitmap().save(resources.filePath("theme@2x.png")));
    ASSERT_TRUE(themeBitmap().scaled(1, 1).save(resources.filePath("theme.png")));
    ui::Bundle::main().setResourceDirectory(resources.path());

    for (const double scale : {2.0, 1.0}) {
        ui::Screen::main().setScale(scale);
        const std::optional<QString> path = ImageColorizer::colorizeImageToCachesFile(
            "theme.png", ImageColorizer::LeatherFileName, 0.1, 0.2, 0.3);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(*path,
                  cachesPath(scale == 2.0 ? "leather-colored@2x.tiff" : "leather-colored.tiff"));
        const std::optional<ui::Image> shown = ui::Image::imageWithContentsOfFile(*path);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->scale(), scale);
        EXPECT_EQ(shown->size(), QSizeF(1, 1));
    }
    // Without its image a file can still be vouched for, but not made.
    EXPECT_TRUE(ImageColorizer::colorizeImageToCachesFile(
                    "missing.png", ImageColorizer::LeatherFileName, 0.1, 0.2, 0.3)
                    .has_value());
    // The loop ends at scale 1, so the call above matched the existing scale-1 file and its
    // record. Adjustment 0.4 does not match, and without a source image no path is returned.
    EXPECT_FALSE(ImageColorizer::colorizeImageToCachesFile(
                     "missing.png", ImageColorizer::LeatherFileName, 0.1, 0.2, 0.4)
                     .has_value());
    // sourceImagePath gives the plain resource path for a file that exists and an empty string for
    // a missing one.
    EXPECT_EQ(ImageColorizer::sourceImagePath("theme.png"), resources.filePath("theme.png"));
    EXPECT_EQ(ImageColorizer::sourceImagePath("missing.png"), QString());
}

// A start with the leather already recoloured must not decode the large source images:
// a source that no longer decodes shows that it was not read.
TEST_F(ColorizeToFileTest, AFileAlreadyRecolouredIsFoundWithoutReadingTheImage) {
    QTemporaryDir resources;
    ASSERT_TRUE(themeBitmap().save(resources.filePath("theme@2x.png")));
    ui::Bundle::main().setResourceDirectory(resources.path());
    ui::Screen::main().setScale(2.0);
    const std::optional<QString> made = ImageColorizer::colorizeImageToCachesFile(
        "theme.png", ImageColorizer::LeatherFileName, 0.1, 0.2, 0.3);
    ASSERT_TRUE(made.has_value());

    // Drops decoded images held in memory, so any later decode would have to read the corrupted
    // file.
    ui::Image::clearCache();
    QFile source(resources.filePath("theme@2x.png"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly | QIODevice::Truncate));
    source.write("no longer an image");
    source.close();
    // The same values give back the same path even though the source no longer decodes.
    EXPECT_EQ(ImageColorizer::colorizeImageToCachesFile(
                  "theme.png", ImageColorizer::LeatherFileName, 0.1, 0.2, 0.3),
              made);
    EXPECT_FALSE(ImageColorizer::colorizeImageToCachesFile(
                     "theme.png", ImageColorizer::LeatherFileName, 0.1, 0.2, 0.4)
                     .has_value()); // a new colour needs the image
}

} // namespace
