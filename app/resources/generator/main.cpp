// Paints the app's images and writes its key-click sound into one folder.
// Usage: resource_generator <output folder>
#include "BannerPainter.h"
#include "KeyCatalogue.h"
#include "KeyPainter.h"
#include "LeatherPainter.h"
#include "PaperPainter.h"
#include "ResourceWriter.h"
#include "RibbonPainter.h"
#include "StitchPainter.h"
#include "StonePainter.h"
#include "TockSound.h"
#include "WoodPainter.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>
#include <ctime>
#include <malloc.h>

namespace {

// An absolute folder; loadFont appends the file name directly, so the trailing slash is required.
const char* const FontFolder = "/usr/share/fonts/truetype/liberation/";

// Fonts come from fixed files and never fall back to other families, so the
// outlines are the same wherever the generator runs.
bool loadFont(const char* file, QFont& font, int weight) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(FontFolder) +
                                                     QString::fromLatin1(file));
    if (id < 0) {
        std::fprintf(stderr, "missing font %s%s (package fonts-liberation)\n", FontFolder, file);
        return false;
    }
    // Takes the first family registered from the file. NoFontMerging stops missing glyphs being
    // taken from other fonts, and PreferNoHinting keeps the outlines from being snapped to the
    // pixel grid.
    font = QFont(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    return true;
}

void writeKeys(ResourceWriter& writer, const QFont& font) {
    // Every catalogue key is painted separately at both densities with the regular font.
    const KeyPainter painter(font);
    for (const KeySpec& spec : KeyCatalogue::all())
        writer.writeImages(spec.name, painter.paint(spec, 1), painter.paint(spec, 2));
}

} // namespace

int main(int argc, char** argv) {
    // Exit codes: 2 for wrong usage, 1 for a missing font or a failed write, 0 otherwise.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // This must be set before QGuiApplication is created so the generator runs without a display;
    // a platform already chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep freed image buffers for reuse: mapping fresh pages for every large
    // image cost a third of the run time in page faults.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    // The limits are 256 MiB for mmap and 512 MiB for trimming.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    QGuiApplication app(argc, argv);
    QElapsedTimer timer;
    timer.start();

    QFont regular;
    QFont bold;
    if (!loadFont("LiberationSans-Regular.ttf", regular, QFont::Normal) ||
        !loadFont("LiberationSans-Bold.ttf", bold, QFont::Bold))
        return 1;

    // The folder argument is decoded with the local 8-bit encoding.
    ResourceWriter writer(QString::fromLocal8Bit(argv[1]));
    // Prints wall time and process CPU time for each family. CPU time above wall time shows work
    // spread over threads.
    const auto step = [&timer](const char* family, const auto& paint) {
        const qint64 start = timer.elapsed();
        const std::clock_t cpu = std::clock();
        paint();
        std::printf("%-10s %5lld ms (cpu %5ld ms)\n", family,
                    static_cast<long long>(timer.elapsed() - start),
                    static_cast<long>((std::clock() - cpu) * 1000 / CLOCKS_PER_SEC));
    };
    // failed() is only checked at the end, so every step runs even after an earlier write has
    // failed.
    step("keys", [&] { writeKeys(writer, regular); });
    step("leather", [&] { LeatherPainter().write(writer); });
    step("stitching", [&] { StitchPainter().write(writer); });
    step("ribbon", [&] { RibbonPainter().write(writer); });
    step("wood", [&] { WoodPainter::defaultWood().write(writer); });
    step("elm", [&] { WoodPainter::reclaimedElm().write(writer); });
    step("stone", [&] { StonePainter().write(writer); });
    step("paper", [&] { PaperPainter().write(writer); });
    step("banners", [&] { BannerPainter(regular, bold).write(writer); });
    step("sound", [&] { writer.writeData(QStringLiteral("Tock.wav"), TockSound().wav()); });

    // std::clock counts from the start of the process, so this CPU figure also covers start-up and
    // font loading.
    std::printf("wrote %lld files in %lld ms (cpu %ld ms)\n",
                static_cast<long long>(writer.written().size()),
                static_cast<long long>(timer.elapsed()),
                static_cast<long>(std::clock() * 1000 / CLOCKS_PER_SEC));
    return writer.failed() ? 1 : 0;
}
