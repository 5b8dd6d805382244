/*
 * Tests how the notes view saves and reads its two files: the drawing, a keyed archive of points
 * that NotesDrawingFile encodes and decodes, and the text, which Utf32Text stores as UTF-32. A
 * point at (0, 0) ends a stroke. The fixture opens and closes a PaintingView in a window, draws
 * strokes, and waits for the threads that read and write the files. The tests compare against
 * files written by another implementation and check round trips, the auto-save timer and the save
 * on resigning active. They also check that damaged or oversized files are logged, moved aside
 * with a ".damaged" suffix, and replaced by empty notes.
 */
#include "NotesFixture.h"

#include <Application.h>
#include <AtomicFile.h>
#include <KeyedArchiveError.h>
#include <KeyedPointListReader.h>
#include <NotesDrawingFile.h>
#include <NotificationCenter.h>
#include <PlistUid.h>
#include <PropertyList.h>
#include <SaveOutcome.h>
#include <TextView.h>
#include <Timer.h>
#include <Utf32Text.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

// Three strokes, each ended by a (0, 0) point; the repeated points reproduce the foreign file
// exactly, so the decoded list must keep every duplicate.
const std::vector<QPointF> foreignPoints{
    {10.5, 20}, {10.5, 20}, {10.5, 20}, {30.25, 40}, {50, 45.5}, {50, 45.5}, {50, 45.5},
    {0, 0},     {70, 80},   {70, 80},   {70, 80},    {70, 80},   {70, 80},   {0, 0}};
// A character from the basic plane, one beyond it, and a newline, so both readers must handle
// surrogate pairs and line breaks.
const QString foreignText = QString::fromUtf8("Notes \u2713 \U0001F600\nsecond line");

// A file that cannot be opened reads as empty bytes, so a missing file simply compares unequal to
// saved contents.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A list that is empty or already ends in (0, 0) is returned as it is. A stroke ending at (3, 4)
// gets two more copies of that point and a closing (0, 0), so five points become the stored form
// of that stroke.
TEST(NotesDrawingFileTest, AnOpenLastStrokeIsClosedInTheStoredCopyOnly) {
    using Points = std::vector<QPointF>;
    EXPECT_EQ(NotesDrawingFile::closedForSaving({}), Points{});
    EXPECT_EQ(NotesDrawingFile::closedForSaving({{1, 2}, {0, 0}}), (Points{{1, 2}, {0, 0}}));
    EXPECT_EQ(NotesDrawingFile::closedForSaving({{1, 2}, {3, 4}}),
              (Points{{1, 2}, {3, 4}, {3, 4}, {3, 4}, {0, 0}}));
}

// The drawing decodes through NotesDrawingFile and also through the general keyed reader. The text
// fixtures with a mark, without one, and big-endian with a mark all read to the same text.
TEST(NotesDrawingFileTest, ForeignWrittenFilesReadBack) {
    const QByteArray drawing = readAll(fixturePath("foreign-drawing.txt"));
    EXPECT_EQ(NotesDrawingFile::decode(drawing), foreignPoints);
    EXPECT_EQ(KeyedPointListReader::read(drawing), foreignPoints) << "not read in the plain form";
    for (const char* name :
         {"foreign-text-bom.txt", "foreign-text-nobom.txt", "foreign-text-be-bom.txt"})
        EXPECT_EQ(Utf32Text::read(fixturePath(name), PaintingView::maxTextFileBytes), foreignText)
            << name;
}

// A form only the general reader takes: the list under numbered keys.
TEST(NotesDrawingFileTest, OlderFormsStillOpen) {
    // Wraps an index as a property-list UID, which refers to the entry at that position in
    // $objects.
    const auto uid = [](std::uint64_t index) { return QVariant::fromValue(PlistUid{index}); };
    // Entry 1 is the point value, whose pointval refers to entry 2, the point written as text, and
    // whose $class refers to entry 3. Entry 0 is the archive's null.
    const QVariantList objects{
        "$null", QVariantMap{{"NS.special", 1}, {"NS.pointval", uid(2)}, {"$class", uid(3)}},
        "{1.5, -2}",
        QVariantMap{{"$classname", "NSValue"}, {"$classes", QVariantList{"NSValue", "NSObject"}}}};
    // The root refers to entry 1 through a numbered key, so the decoder must follow $top to reach
    // the single point (1.5, -2).
    const QVariantMap archive{{"$archiver", "NSKeyedArchiver"},
                              {"$version", 100000},
                              {"$objects", objects},
                              {"$top", QVariantMap{{"NS.object.0", uid(1)}}}};
    EXPECT_EQ(NotesDrawingFile::decode(*PropertyList::toBinary(archive)),
              std::vector<QPointF>{QPointF(1.5, -2)});
}

// Past 65 536 objects the references in the file widen, and repeated points share one text.
TEST(NotesDrawingFileTest, ALargeDrawingReadsBackExactly) {
    std::vector<QPointF> points;
    // Every 97th step (i % 97 == 96) is a stroke break. Every 10th step that is not a break is
    // pushed twice, and every 5th gets 1 added to y. For example, i = 10 gives (-2, 1.000001)
    // twice.
    for (int i = 0; i < 30000; ++i) {
        const bool strokeBreak = i % 97 == 96;
        points.push_back(strokeBreak ? QPointF(0, 0)
                                     : QPointF(0.1 * (i % 1000) - 3, 1e-7 * i + (i % 5 == 0)));
        if (i % 10 == 0 && !strokeBreak)
            points.push_back(points.back());
    }
    // The encoded list is decoded again and must match point for point, including the tiny y
    // offsets and the duplicates.
    EXPECT_EQ(NotesDrawingFile::decode(NotesDrawingFile::encode(points)), points);
}

// Writes what the notes write, for the other implementation's reader (a test run
// after this program's tests).
TEST(NotesDrawingFileTest, WritesFilesForTheOtherReader) {
    // CALC_TEST_OUTPUT_DIR is fixed at build time, so the other implementation's reader finds
    // these files at a known place.
    const QString folder = QStringLiteral(CALC_TEST_OUTPUT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(AtomicFile::write(folder + QStringLiteral("/ours-drawing.txt"),
                                  NotesDrawingFile::encode(foreignPoints)));
    ASSERT_TRUE(Utf32Text::write(folder + QStringLiteral("/ours-text.txt"), foreignText));
}

using NotesFilesTest = NotesFixture;

// Both read failures are logged even though the notes open empty and unmodified; the paper colour
// at (30, 40) shows nothing was drawn.
TEST_F(NotesFilesTest, MissingFilesGiveEmptyNotesAndTheirLogLines) {
    openNotes();
    EXPECT_TRUE(m_notes->drawPoints().empty());
    EXPECT_TRUE(m_notes->textNotes().text().isEmpty());
    EXPECT_FALSE(m_notes->needsSave());
    EXPECT_EQ(picture().pixelColor(30, 40), paperColour);
    const QString log = systemLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Error reading notes entries from disk.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Error reading text from disk: ")));
}

// The foreign text carries no mark and still opens in black, the default colour.
TEST_F(NotesFilesTest, ForeignFilesOpenAsNotes) {
    install("foreign-drawing.txt", PaintingView::getDrawingPointsSaveFilePath());
    install("foreign-text-nobom.txt", PaintingView::getTextSaveFilePath());
    openNotes();
    EXPECT_EQ(m_notes->drawPoints(), foreignPoints);
    EXPECT_EQ(m_notes->textNotes().text(), foreignText);
    EXPECT_EQ(m_notes->textNotes().textColor(), QColor(Qt::black));
}

// The touches draw one finished stroke and then start another that is never ended, so the save
// happens with a stroke still open.
TEST_F(NotesFilesTest, ResigningActiveSavesAtOnceAndTheNotesComeBack) {
    openNotes();
    m_window->sendTouch(ui::TouchPhase::Began, QPointF(20, 20), m_clock.now());
    m_window->sendTouch(ui::TouchPhase::Moved, QPointF(30, 25), m_clock.now());
    m_window->sendTouch(ui::TouchPhase::Ended, QPointF(40, 30), m_clock.now());
    stroke({{20, 50}, {40, 50}});
    m_window->sendTouch(ui::TouchPhase::Began, QPointF(20, 60), m_clock.now());
    m_window->sendTouch(ui::TouchPhase::Moved, QPointF(30, 60), m_clock.now());
    const std::vector<QPointF> inMemory = m_notes->drawPoints();
    // Resigning active saves at once and drops the auto-save timer until the app becomes active
    // again.
    m_notes->applicationWillResignActive();
    waitForThreads();
    EXPECT_FALSE(m_notes->needsSave()) << "saved, though the last stroke is still open";
    EXPECT_EQ(m_notes->drawPoints(), inMemory) << "the open stroke goes on in memory";
    EXPECT_EQ(m_notes->autoSaveTimer(), nullptr);

    openNotes();
    // The reopened drawing equals the in-memory points closed as for saving, because only the
    // stored copy has the open stroke ended.
    EXPECT_EQ(m_notes->drawPoints(), NotesDrawingFile::closedForSaving(inMemory));
}

TEST_F(NotesFilesTest, TheSaveOnResigningActiveEndsBeforeTheNotesGo) {
    openNotes();
    stroke({{20, 20}, {30, 30}});
    // stroke() leaves its stroke ended, so these points are exactly what the file must decode to.
    const std::vector<QPointF> saved = m_notes->drawPoints();
    m_notes->applicationWillResignActive();
    // Gone at once, as at quit: the save handed to its thread has written by now.
    (void)m_notes->removeFromSuperview();
    // The view is gone before anything more runs on the main thread, so the save must have
    // finished as part of the resign.
    m_notes = nullptr;
    EXPECT_EQ(NotesDrawingFile::decode(readAll(PaintingView::getDrawingPointsSaveFilePath())),
              saved);
}

// A stroke drawn while the file is read is shown at once and joins the drawing read, as
// one step to undo.
TEST_F(NotesFilesTest, TheDrawingIsReadOffTheMainThreadAndAStrokeMeanwhileIsKept) {
    openNotes();
    stroke({{20, 20}, {30, 30}});
    // The closed form is what a later read gives back, so it is the base the stroke drawn
    // meanwhile is appended to.
    const std::vector<QPointF> saved = NotesDrawingFile::closedForSaving(m_notes->drawPoints());
    m_notes->applicationWillResignActive();
    closeNotes();

    // Adding the view only starts the read, so the stroke below lands while the points are still
    // loading.
    m_notes = m_window->addSubview(std::make_unique<PaintingView>(QRectF(10, 10, 60, 80)));
    // Nothing read yet: the main thread has not had a turn since the view was made.
    EXPECT_TRUE(m_notes->drawPoints().empty());
    EXPECT_TRUE(m_notes->isLoading());
    stroke({{40, 40}});
    EXPECT_NE(picture().pixelColor(40, 40), paperColour) << "drawn while the file is read";
    waitForThreads();
    std::vector<QPointF> expected = saved;
    // The single-point stroke drawn meanwhile is stored as five copies of (40, 40) and a break,
    // after everything that was read.
    expected.insert(expected.end(), {{40, 40}, {40, 40}, {40, 40}, {40, 40}, {40, 40}, {0, 0}});
    EXPECT_EQ(m_notes->drawPoints(), expected);
    EXPECT_FALSE(m_notes->isLoading());
    EXPECT_NE(picture().pixelColor(40, 40), paperColour);
    EXPECT_NE(picture().pixelColor(25, 25), paperColour);
    EXPECT_TRUE(m_notes->needsSave());
    // One undo removes only the stroke drawn meanwhile, leaving the drawing that was read.
    m_notes->undo();
    waitForThreads();
    EXPECT_EQ(m_notes->drawPoints(), saved);
    EXPECT_EQ(picture().pixelColor(40, 40), paperColour);
}

// The stroke, the erase and its undo all leave changes pending; none of them writes a file.
TEST_F(NotesFilesTest, TheTimerSavesChangesEvery59Seconds) {
    openNotes();
    stroke({{20, 20}, {30, 30}});
    m_notes->erase();
    m_notes->undo();
    waitForThreads();
    // At 58 seconds the drawing file still does not exist; one more second reaches the 59-second
    // interval and the timer writes it.
    m_clock.advance(58);
    waitForThreads();
    EXPECT_FALSE(QFile::exists(PaintingView::getDrawingPointsSaveFilePath()));
    m_clock.advance(1);
    waitForThreads();
    EXPECT_FALSE(m_notes->needsSave());
    EXPECT_EQ(NotesDrawingFile::decode(readAll(PaintingView::getDrawingPointsSaveFilePath())),
              m_notes->drawPoints());
    EXPECT_EQ(Utf32Text::read(PaintingView::getTextSaveFilePath(), PaintingView::maxTextFileBytes),
              QString());
}

TEST_F(NotesFilesTest, BecomingActiveAfterAFocusSwitchRestartsTheTimer) {
    openNotes();
    // Becoming active and then resigning leaves no timer. Becoming active again must start a new
    // one, or the stroke below would never be saved by time.
    ui::Application::shared().becomeActive();
    ui::Application::shared().resignActive();
    EXPECT_EQ(m_notes->autoSaveTimer(), nullptr);
    ui::Application::shared().becomeActive();
    ASSERT_NE(m_notes->autoSaveTimer(), nullptr);
    stroke({{20, 20}, {30, 30}});
    m_clock.advance(PaintingView::autoSaveInterval);
    waitForThreads();
    EXPECT_FALSE(m_notes->needsSave());
    EXPECT_EQ(NotesDrawingFile::decode(readAll(PaintingView::getDrawingPointsSaveFilePath())),
              NotesDrawingFile::closedForSaving(m_notes->drawPoints()));
}

TEST_F(NotesFilesTest, AFailedSaveKeepsTheChangeToSaveLater) {
    // The observer is registered with this vector's address as its token; its lambda captures the
    // vector by reference, so it is removed before the vector goes out of scope.
    std::vector<bool> reports; // what the saves told those who show failures
    NotificationCenter::defaultCenter().addObserverForName(
        &reports, SaveOutcomeNotification, [&reports](const Notification& notification) {
            EXPECT_EQ(notification.userInfo.value(SaveOutcome::kindKey),
                      int(SaveOutcome::Kind::Notes));
            reports.push_back(notification.userInfo.value(SaveOutcome::savedKey).toBool());
        });
    openNotes();
    stroke({{20, 20}, {30, 30}});
    // A folder where the text file belongs makes its write fail.
    ASSERT_TRUE(QDir().mkpath(PaintingView::getTextSaveFilePath()));
    m_notes->applicationWillResignActive();
    waitForThreads();
    // One failed write keeps the notes marked as changed, so the timer retries later.
    EXPECT_TRUE(m_notes->needsSave());
    EXPECT_TRUE(systemLog().contains(QStringLiteral("Error writing text to disk: ")));
    ASSERT_TRUE(QDir(PaintingView::getTextSaveFilePath()).removeRecursively());
    // Entering the foreground restarts the timer that the resign stopped; one interval later the
    // retry succeeds.
    m_notes->applicationWillEnterForeground();
    m_clock.advance(PaintingView::autoSaveInterval);
    waitForThreads();
    EXPECT_FALSE(m_notes->needsSave());
    // One notification per save: the failure first, then the success.
    EXPECT_EQ(reports, std::vector<bool>({false, true}));
    NotificationCenter::defaultCenter().removeObserver(&reports);
}

// fixture names a damaged drawing file; description is the text the log must contain for it.
struct DamagedCase {
    const char* fixture;
    const char* description; // what the log says before the fixed line
};

class NotesDamagedFileTest : public NotesFixture,
                             public ::testing::WithParamInterface<DamagedCase> {};

// The damaged file is read and reported. Its bytes are kept unchanged beside it under ".damaged",
// and the notes start empty.
TEST_P(NotesDamagedFileTest, GivesEmptyNotesAndKeepsTheFileAside) {
    const QString drawing = PaintingView::getDrawingPointsSaveFilePath();
    install(GetParam().fixture, drawing);
    const QByteArray damaged = readAll(drawing);
    openNotes();
    EXPECT_TRUE(m_notes->drawPoints().empty());
    const QString log = systemLog();
    EXPECT_TRUE(log.contains(QString::fromUtf8(GetParam().description))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Error reading notes entries from disk.")));
    EXPECT_EQ(readAll(drawing + QStringLiteral(".damaged")), damaged);

    // The next save writes new notes and leaves the damaged copy alone.
    stroke({{20, 20}});
    m_notes->applicationWillResignActive();
    waitForThreads();
    // A one-point stroke saves as six points, five copies of the point and a break, in a fresh
    // file under the original name.
    EXPECT_EQ(NotesDrawingFile::decode(readAll(drawing)).size(), 6u);
    EXPECT_EQ(readAll(drawing + QStringLiteral(".damaged")), damaged);
}

// Truncated and random bytes fail in the keyed-archive reader itself. The other two files are
// valid archives whose root or an element is not what the drawing needs.
INSTANTIATE_TEST_SUITE_P(Files, NotesDamagedFileTest,
                         ::testing::Values(DamagedCase{"damaged-truncated.txt", "Keyed archive: "},
                                           DamagedCase{"damaged-top-level.txt",
                                                       "holds no list of points"},
                                           DamagedCase{"damaged-element.txt", "not a point"},
                                           DamagedCase{"damaged-random.txt", "Keyed archive: "}));

// Seven bytes cannot be whole four-byte characters, so the text is refused as not UTF-32.
TEST_F(NotesFilesTest, DamagedTextIsKeptAsideToo) {
    const QString text = PaintingView::getTextSaveFilePath();
    ASSERT_TRUE(AtomicFile::write(text, QByteArray("\xff\xfe\0\0abc", 7)));
    openNotes();
    EXPECT_TRUE(m_notes->textNotes().text().isEmpty());
    EXPECT_TRUE(systemLog().contains(QStringLiteral("is not UTF-32 text")));
    EXPECT_EQ(readAll(text + QStringLiteral(".damaged")).size(), 7);
    // With ".damaged" already taken, the next name offered for a damaged copy ends in "-2".
    EXPECT_EQ(PaintingView::keptAsidePath(text), text + QStringLiteral(".damaged-2"));
}

// Texts a reader easily bends: a lone byte-order mark (first and inside), NULs among
// other characters, characters beyond the basic plane and those around the surrogates.
class NotesTextRoundTripTest : public NotesFixture,
                               public ::testing::WithParamInterface<std::u32string> {};

// The text is written directly, read by the notes, then saved by them and read again, so both
// directions of the encoding are checked.
TEST_P(NotesTextRoundTripTest, ComesBackExactly) {
    // Built by hand: QString::fromUcs4 itself drops a leading U+FEFF.
    QString text;
    // Characters beyond the basic plane become a high and low surrogate pair; all others, U+FEFF
    // included, are appended as single units.
    for (const char32_t c : GetParam()) {
        if (QChar::requiresSurrogates(c))
            text.append(QChar(QChar::highSurrogate(c))).append(QChar(QChar::lowSurrogate(c)));
        else
            text.append(QChar(char16_t(c)));
    }
    ASSERT_TRUE(Utf32Text::write(PaintingView::getTextSaveFilePath(), text));
    openNotes();
    EXPECT_EQ(m_notes->textNotes().text(), text);
    // Saved by the notes and read once more.
    stroke({{20, 20}});
    m_notes->applicationWillResignActive();
    waitForThreads();
    ASSERT_FALSE(m_notes->needsSave());
    openNotes();
    EXPECT_EQ(m_notes->textNotes().text(), text);
}

// The longest text the notes keep, one character of it beyond the basic plane: its
// file is the whole bound.
std::u32string longestText() {
    // 4194304 bytes hold 1048576 four-byte units. One of them goes to the mark, leaving 1048575
    // characters, and this text is exactly that long.
    return std::u32string(Utf32Text::maxLength(PaintingView::maxTextFileBytes) - 1, U'a') +
           U'\U0001F600';
}

// One character more than the notes keep, in a file without a byte-order mark: within the
// bound as read, beyond it once saved with one.
QByteArray tooLongTextWithoutMark() {
    QByteArray bytes;
    // The loop runs from 0 to maxLength inclusive, giving 1048576 characters, or 4194304 bytes:
    // exactly the bound with no mark, but 4 bytes over it once saved with one.
    for (qint64 i = 0; i <= Utf32Text::maxLength(PaintingView::maxTextFileBytes); ++i)
        bytes.append("a\0\0\0", 4);
    return bytes;
}

// The cases are the longest text, a lone mark, marks inside the text, NULs between digits,
// characters up to U+10FFFF, and those next to the surrogate range.
INSTANTIATE_TEST_SUITE_P(Texts, NotesTextRoundTripTest,
                         ::testing::Values(longestText(), std::u32string(U"\uFEFF"),
                                           std::u32string(U"a\uFEFFb\uFEFF"),
                                           std::u32string(U"1\0002\0003", 5),
                                           std::u32string(U"\U0001F600\U0001D11E\U0010FFFF"),
                                           std::u32string(U"\uD7FF\uE000\uFFFD\uFFFF")));

// A case uses either a sparse size, made by resizing an empty file, or dense contents; sparseBytes
// is 0 when denseBytes applies.
struct RefusedTextCase {
    const char* name;
    QString file;          // in the Library folder
    qint64 sparseBytes;    // the file's size, all a hole; or
    QByteArray denseBytes; // its contents
    const char* description;
};

class NotesRefusedFileTest : public NotesFixture,
                             public ::testing::WithParamInterface<RefusedTextCase> {};

TEST_P(NotesRefusedFileTest, IsRefusedUnreadAndMovedAside) {
    const RefusedTextCase& c = GetParam();
    const QString path = Paths::libraryDirectory() + u'/' + c.file;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing leaves a hole, so even a 1 GB file is made at once without writing its bytes.
        ASSERT_TRUE(c.sparseBytes ? file.resize(c.sparseBytes) : file.write(c.denseBytes) > 0);
    }
    const qint64 size = QFileInfo(path).size();
    QElapsedTimer timer;
    timer.start();
    openNotes();
    // Under a second means the size was refused before the contents were read.
    EXPECT_LT(timer.elapsed(), 1000) << "the file was read";
    EXPECT_TRUE(m_notes->drawPoints().empty());
    EXPECT_TRUE(m_notes->textNotes().text().isEmpty());
    EXPECT_TRUE(systemLog().contains(QLatin1String(c.description))) << systemLog().toStdString();
    // The refused file no longer exists under its own name, and the copy aside keeps its full
    // size.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path + QStringLiteral(".damaged")).size(), size);
}

// The drawing bound is 268435456 bytes and the text bound 4194304 bytes, and each refusal message
// names its bound. Adding 4 bytes puts the text one character over its bound. 1 << 20 bytes of
// hole is under the bound but all NULs, and "ab" with three NULs is 3 NULs out of 5 characters.
INSTANTIATE_TEST_SUITE_P(
    Files, NotesRefusedFileTest,
    ::testing::Values(RefusedTextCase{"DrawingOverTheBound",
                                      QStringLiteral("calculator_notes_drawing.txt"),
                                      PaintingView::maxDrawingFileBytes + 1,
                                      {},
                                      "is larger than 268435456 bytes"},
                      RefusedTextCase{"DrawingOf1GB",
                                      QStringLiteral("calculator_notes_drawing.txt"),
                                      qint64(1) << 30,
                                      {},
                                      "is larger than 268435456 bytes"},
                      RefusedTextCase{"TextOverTheBound",
                                      QStringLiteral("calculator_notes_text.txt"),
                                      PaintingView::maxTextFileBytes + 4,
                                      {},
                                      "is larger than 4194304 bytes"},
                      RefusedTextCase{"TextOf1GB",
                                      QStringLiteral("calculator_notes_text.txt"),
                                      qint64(1) << 30,
                                      {},
                                      "is larger than 4194304 bytes"},
                      RefusedTextCase{"TextTooLongToSave",
                                      QStringLiteral("calculator_notes_text.txt"),
                                      0,
                                      tooLongTextWithoutMark(),
                                      "holds more than 1048575 characters"},
                      RefusedTextCase{"TextOfNulsUnderTheBound",
                                      QStringLiteral("calculator_notes_text.txt"),
                                      1 << 20,
                                      {},
                                      "is mostly NUL characters"},
                      RefusedTextCase{
                          "TextMostlyNuls", QStringLiteral("calculator_notes_text.txt"), 0,
                          Utf32Text::encode(QStringLiteral("ab").append(QString(3, QChar(0)))),
                          "is mostly NUL characters"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
