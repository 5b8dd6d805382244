/*
 * Checks the bundled resource folder. Named images must exist at single and @2x density, decode,
 * match their fixed sizes where given and not be blank. Every image in the folder must have its
 * double at twice the size. The recolourable raw images must be pure grey with smooth alpha, and
 * the click sound a short, soft 16-bit mono WAV. The resource generator must produce the folder's
 * file names, with byte-identical output on two runs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <set>

namespace {

// Both this folder and the generator path below come from build-time macros.
const QString ResourcesDir = QStringLiteral(CALC_RESOURCES_DIR);

QString doubled(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

QImage load(const QString& name) {
    // A missing or undecodable file gives a null image; conversion to ARGB32 lets the scan loops
    // read each pixel as one QRgb.
    return QImage(ResourcesDir + u'/' + name).convertToFormat(QImage::Format_ARGB32);
}

// Blank: one colour everywhere, or nothing visible at all.
bool isBlank(const QImage& image) {
    // Expects a non-null image, since pixel (0, 0) is the reference colour.
    const QRgb first = image.pixel(0, 0);
    bool varies = false;
    bool visible = false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The flags only ever turn true; the loop still scans every pixel.
            varies = varies || line[x] != first;
            visible = visible || qAlpha(line[x]) != 0;
        }
    }
    return !varies || !visible;
}

struct Named {
    const char* name;
    QSize single; // expected size at single density, when it is fixed
};

// The resources the screens, the themes, the notes and the ad stand-in load by name.
const Named NamedImages[] = {
    {"bShift.png", {}},
    {"bUnShift.png", {}},
    {"bSin.png", {}},
    {"bASin.png", {}},
    {"bCos.png", {}},
    {"bACos.png", {}},
    {"bTan.png", {}},
    {"bATan.png", {}},
    {"bSinh.png", {}},
    {"bASinh.png", {}},
    {"bCosh.png", {}},
    {"bACosh.png", {}},
    {"bTanh.png", {}},
    {"bATanh.png", {}},
    {"bLog2.png", {}},
    {"bLn.png", {}},
    {"bLog.png", {}},
    {"b2exp.png", {}},
    {"bEexp.png", {}},
    {"b10exp.png", {}},
    {"bToggleRad.png", {}},
    {"bToggleDeg.png", {}},
    {"bLC.png", {}},
    {"bLAC.png", {}},
    {"bClear.png", {}},
    {"bAllClear.png", {}},
    {"bLComma.png", {}},
    {"bComma.png", {}},
    {"bLDot.png", {}},
    {"bDot.png", {}},
    {"bToggleTrig-iphone.png", {}},
    {"bUnToggleTrig-iphone.png", {}},
    {"bLEmptyBlue-iphone.png", {}},
    {"bLEmptyBlueGlowing-iphone.png", {}},
    {"bShift-iphone.png", {}},
    {"bUnShift-iphone.png", {}},
    {"bShift-Split.png", {}},
    {"bUnShift-Split.png", {}},
    {"leather-raw.png", {}},
    {"leather-pocket-raw.png", {}},
    {"leather-stitch-raw.png", {}},
    {"settings-ribbon-raw.png", {}},
    {"leather-stitch-shadow.png", {}},
    {"background-default-wood.jpg", {768, 1024}},
    {"background-reclaimed-elm.jpg", {768, 1024}},
    {"background-cracked-stone.jpg", {768, 1024}},
    {"paper-background.png", {}},
    {"iphone-paper.png", {}},
    {"house-banner-728x90.png", {728, 90}},
    {"house-banner-320x50.png", {320, 50}},
};

class NamedImage : public ::testing::TestWithParam<Named> {};

TEST_P(NamedImage, ExistsAtBothScalesDecodesAndIsNotBlank) {
    const QString name = QString::fromUtf8(GetParam().name);
    const QImage single = load(name);
    const QImage twice = load(doubled(name));
    ASSERT_FALSE(single.isNull()) << name.toStdString();
    ASSERT_FALSE(twice.isNull()) << doubled(name).toStdString();
    EXPECT_EQ(twice.size(), single.size() * 2);
    // A default QSize is invalid, so only entries with a size in the table have it checked.
    if (GetParam().single.isValid()) {
        EXPECT_EQ(single.size(), GetParam().single);
    }
    EXPECT_FALSE(isBlank(single));
    EXPECT_FALSE(isBlank(twice));
}

INSTANTIATE_TEST_SUITE_P(Resources, NamedImage, ::testing::ValuesIn(NamedImages),
                         [](const auto& info) {
                             QString id = QString::fromUtf8(info.param.name);
                             // Gtest parameter names allow only letters, digits and underscores:
                             // "house-banner-728x90.png" becomes "house_banner_728x90_png".
                             id.replace(u'-', u'_').replace(u'.', u'_');
                             return id.toStdString();
                         });

TEST(Resources, EveryImageHasItsOtherScaleAtTwiceTheSize) {
    const QStringList files =
        QDir(ResourcesDir)
            .entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files);
    // Requiring more than 100 files keeps an empty or wrong folder from passing with an empty
    // loop.
    ASSERT_GT(files.size(), 100);
    for (const QString& file : files) {
        // An @2x file only needs its single-density partner; the size checks run from the
        // partner's side.
        if (file.contains(QStringLiteral("@2x"))) {
            QString single = file;
            EXPECT_TRUE(files.contains(single.remove(QStringLiteral("@2x")))) << file.toStdString();
            continue;
        }
        const QImage single = load(file);
        const QImage twice = load(doubled(file));
        ASSERT_FALSE(single.isNull()) << file.toStdString();
        ASSERT_FALSE(twice.isNull()) << file.toStdString();
        EXPECT_EQ(twice.size(), single.size() * 2) << file.toStdString();
        // Only the single-density image is checked for blankness here; the named list above checks
        // both scales.
        EXPECT_FALSE(isBlank(single)) << file.toStdString();
    }
}

class RawImage : public ::testing::TestWithParam<const char*> {};

// Recolouring reads only grey levels and alpha: any tint in a source would
// shift the colours the user picked.
TEST_P(RawImage, IsGreyWithVaryingAlpha) {
    for (const QString& name :
         {QString::fromUtf8(GetParam()), doubled(QString::fromUtf8(GetParam()))}) {
        const QImage image = load(name);
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        int coloured = 0;
        std::set<int> alphas;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // A pixel counts as coloured when its red, green and blue values differ at all.
                if (qRed(line[x]) != qGreen(line[x]) || qGreen(line[x]) != qBlue(line[x]))
                    ++coloured;
                alphas.insert(qAlpha(line[x]));
            }
        }
        EXPECT_EQ(coloured, 0) << name.toStdString();
        // Both fully clear and fully opaque pixels must occur, plus at least one value in between.
        EXPECT_TRUE(alphas.count(0) && alphas.count(255)) << name.toStdString();
        EXPECT_GT(alphas.size(), 2u) << name.toStdString() << ": edges are not smoothed";
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, RawImage,
                         ::testing::Values("leather-raw.png", "leather-pocket-raw.png",
                                           "leather-stitch-raw.png", "settings-ribbon-raw.png"));

TEST(Resources, TockIsAShortSoftMono16BitWav) {
    QFile file(ResourcesDir + QStringLiteral("/Tock.wav"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    // 44 bytes is the canonical RIFF/WAVE header, with the data chunk right after the fmt chunk;
    // the offsets below assume that layout.
    ASSERT_GE(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    const auto* bytes = reinterpret_cast<const uchar*>(wav.constData());
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 20), 1); // PCM
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 22), 1); // mono
    const quint32 rate = qFromLittleEndian<quint32>(bytes + 24);
    // Bits per sample.
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 34), 16);
    EXPECT_EQ(wav.mid(36, 4), "data");
    const quint32 dataBytes = qFromLittleEndian<quint32>(bytes + 40);
    // The file must be exactly header plus data, with no trailing chunks.
    ASSERT_EQ(static_cast<qsizetype>(44 + dataBytes), wav.size());

    // Each 16-bit mono sample takes 2 bytes: 882 data bytes at 44100 Hz are 441 samples, or 10 ms.
    const double milliseconds = 1000.0 * (dataBytes / 2) / rate;
    EXPECT_GE(milliseconds, 2.0);
    EXPECT_LE(milliseconds, 30.0);
    int peak = 0;
    // The peak is the largest absolute sample value over the whole data chunk.
    for (quint32 i = 0; i < dataBytes / 2; ++i)
        peak = std::max(peak,
                        std::abs(static_cast<int>(qFromLittleEndian<qint16>(bytes + 44 + 2 * i))));
    EXPECT_GT(peak, 3000);  // audible
    EXPECT_LT(peak, 24000); // soft, and never clipped
    // Starting and ending at rest: no extra click from a jump at either end.
    EXPECT_LT(std::abs(qFromLittleEndian<qint16>(bytes + 44)), 500);
    EXPECT_LT(std::abs(qFromLittleEndian<qint16>(bytes + 44 + dataBytes - 2)), 500);
}

void startGenerator(QProcess& generator, const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen Qt platform lets the generator run without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    generator.setProcessEnvironment(environment);
    // The output folder is the only argument.
    generator.start(QStringLiteral(CALC_RESOURCE_GENERATOR), {folder});
}

// Empty when the run succeeded, else what the generator said.
QString finish(QProcess& generator) {
    // A timeout after 120000 ms, a crash or a non-zero exit code all count as failure, reported
    // with the generator's standard error.
    if (!generator.waitForFinished(120000) || generator.exitStatus() != QProcess::NormalExit ||
        generator.exitCode() != 0)
        return QStringLiteral("failed: ") +
               QString::fromLocal8Bit(generator.readAllStandardError());
    return {};
}

TEST(Resources, TwoRunsWriteIdenticalBytes) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    QProcess one;
    QProcess two;
    // Both generators run at the same time, each into its own temporary folder.
    startGenerator(one, first.path());
    startGenerator(two, second.path());
    ASSERT_EQ(finish(one), QString());
    ASSERT_EQ(finish(two), QString());

    const QStringList files = QDir(first.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    ASSERT_EQ(files, QDir(second.path()).entryList(QDir::Files, QDir::Name));
    // The generated names must match the checked-in folder, but only the two runs are compared
    // byte for byte.
    EXPECT_EQ(files, QDir(ResourcesDir).entryList(QDir::Files, QDir::Name));
    for (const QString& name : files) {
        QFile a(first.path() + u'/' + name);
        QFile b(second.path() + u'/' + name);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_TRUE(a.readAll() == b.readAll()) << name.toStdString();
    }
}

} // namespace
