#include "ScreenFixture.h"

#include <AlertView.h>
#include <AtomicFile.h>
#include <Calculator.h>
#include <ExpressionLimit.h>
#include <EqDigit.h>
#include <LogTableViewController.h>
#include <NotesDrawingFile.h>
#include <PaintingView.h>
#include <Paths.h>
#include <PermissionsBindRoot.h>
#include <SaveFailureAlerts.h>
#include <SpecialFile.h>
#include <SystemLog.h>
#include <Utf32Text.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <optional>
#include <tuple>

#include <sys/stat.h>

namespace {

class PersistenceTest : public ScreenFixture {
protected:
    static QByteArray fileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static bool writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    static void storeData(const SettingKey& key, const QByteArray& bytes) {
        SettingsManager::setSettingWithData(key, bytes);
        UserDefaults::resetStandardUserDefaults();
    }
};

TEST_F(PersistenceTest, ARestartRestoresTheCalculationInProgressAndTheMemory) {
    launch();
    pressKeys({"9", "M+", "2", "×", "(", "3", "+", "4"});
    launch();
    EXPECT_EQ(display(), QStringLiteral("4"));
    EXPECT_EQ(equation(), QStringLiteral("2 × (3 +"));
    EXPECT_FALSE(outlets().lSciMemoryIndicator->isHidden());
    EXPECT_EQ(outlets().bClearStd->currentTitle(), QStringLiteral("C"));
    pressKeys({")", "="});
    EXPECT_EQ(display(), QStringLiteral("14"));
    pressKeys({"MR"});
    EXPECT_EQ(display(), QStringLiteral("9"));
}

TEST_F(PersistenceTest, TheStateIsStoredWhenTheAppResignsAndReadBackWhenItReturns) {
    launch();
    pressKeys({"5", "+"});
    ui::Application::shared().resignActive();
    ASSERT_TRUE(SettingsManager::getDataForSetting(StoredCalculatorStateValueKey).has_value());
    pressKeys({"7"});
    ui::Application::shared().becomeActive();
    EXPECT_EQ(display(), QStringLiteral("5"));
    EXPECT_EQ(equation(), QStringLiteral("5 +"));
}

// A full disk fails the saves of every kind at once: one alert names each file.
TEST_F(PersistenceTest, FailingSavesAreToldOnceInOneAlertThatNamesTheFiles) {
    launch();
    // The launch's own writes end before the files are blocked.
    ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
    m_clock.advance(0);
    const QString log = LogTableViewController::getSaveFilePath();
    const QString preferences = SettingsManager::userDefaults().filePath();
    // A folder where a file belongs makes every write of it fail.
    const auto block = [](const QString& path) {
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkpath(path));
    };
    const auto saveAll = [&] {
        pressKeys({"7", "+", "3", "="});
        ui::Application::shared().resignActive();
        ui::Application::shared().becomeActive();
        m_clock.advance(0); // the preferences' write, handed to a thread of its own
        ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
        m_clock.advance(0); // the reports of the writes
    };
    const SaveFailureAlerts& alerts = *m_delegate->saveFailureAlerts();
    using Kind = SaveOutcome::Kind;
    const auto shownMessages = [&alerts] {
        QStringList messages;
        if (alerts.alert() && alerts.alert()->isShown())
            messages = alerts.alert()->message().split(u'\n');
        messages.sort();
        return messages;
    };
    block(log);
    block(preferences);
    saveAll();
    ASSERT_NE(alerts.alert(), nullptr);
    EXPECT_EQ(alerts.alert()->title(), "Error");
    EXPECT_EQ(alerts.alert()->buttonTitleAtIndex(0), "Okay");
    EXPECT_EQ(shownMessages(),
              QStringList({SaveFailureAlerts::messageFor(Kind::Log, log),
                           SaveFailureAlerts::messageFor(Kind::Preferences, preferences)}));
    EXPECT_EQ(SaveFailureAlerts::messageFor(Kind::Log, log),
              "Unable to write the calculation log to device: " + log);
    m_clock.advance(1);                                    // the theme's overlay fades out
    EXPECT_EQ(m_delegate->window().subviews().size(), 2U); // the screen and one alert

    // Still failing, after the alert was closed: no new alert.
    const_cast<ui::AlertView*>(alerts.alert())->dismissWithClickedButtonIndexAnimated(0, false);
    saveAll();
    EXPECT_EQ(shownMessages(), QStringList());
    EXPECT_TRUE(screen().logController()->needsSave()) << "kept to save later";

    // Mended: the kept log is saved. A new failure alerts again.
    ASSERT_TRUE(QDir(log).removeRecursively());
    saveAll();
    EXPECT_FALSE(screen().logController()->needsSave());
    EXPECT_GT(QFileInfo(log).size(), 0);
    block(log);
    saveAll();
    EXPECT_EQ(shownMessages(), QStringList({SaveFailureAlerts::messageFor(Kind::Log, log)}));
}

TEST_F(PersistenceTest, AnUnreadableStoredStateIsReportedToTheSystemLogAndStartsAfresh) {
    storeData(StoredCalculatorStateValueKey, QByteArray("not a calculator state"));
    launch();
    EXPECT_EQ(display(), QStringLiteral("0"));
    QFile log(SystemLog::logFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Error loading calculator state: "));
}

TEST_F(PersistenceTest, TheLegacyMemoryValueIsAppliedOnceAndRemoved) {
    EqDigit legacy("42");
    storeData(StoredMemoryValueKey, [&] {
        const std::vector<char> bytes = legacy.Save();
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }());
    launch();
    EXPECT_FALSE(SettingsManager::getDataForSetting(StoredMemoryValueKey).has_value());
    EXPECT_FALSE(outlets().lSciMemoryIndicator->isHidden());
    pressKeys({"MR"});
    EXPECT_EQ(display(), QStringLiteral("42"));

    // A later activation leaves the memory as the user set it.
    pressKeys({"MC"});
    ui::Application::shared().resignActive();
    ui::Application::shared().becomeActive();
    EXPECT_TRUE(outlets().lSciMemoryIndicator->isHidden());
    launch();
    EXPECT_TRUE(outlets().lSciMemoryIndicator->isHidden());
}

class DamagedStateTest : public PersistenceTest,
                         public ::testing::WithParamInterface<QByteArray> {};

TEST_P(DamagedStateTest, AnUnreadableStoredStateStartsFromZero) {
    launch();
    pressKeys({"9", "M+", "8", "+"});
    quit();
    storeData(StoredCalculatorStateValueKey, GetParam());
    launch();
    EXPECT_EQ(display(), QStringLiteral("0"));
    EXPECT_EQ(equation(), QString());
    EXPECT_EQ(outlets().bClearSci->currentTitle(), QStringLiteral("AC"));
    pressKeys({"2", "+", "3", "="});
    EXPECT_EQ(display(), QStringLiteral("5"));
}

TEST_P(DamagedStateTest, TheUnreadableBytesAreKeptAndLogged) {
    storeData(StoredCalculatorStateValueKey, GetParam());
    launch();
    const QString kept = Paths::preferencesDirectory() + "/StoredCalculatorStateValueKey.corrupt";
    EXPECT_EQ(fileBytes(kept), GetParam());
    EXPECT_TRUE(fileBytes(SystemLog::logFilePath())
                    .contains("Could not read the stored value of StoredCalculatorStateValueKey"));

    // Leaving and coming back stores a fresh state and leaves the copy alone.
    pressKeys({"6"});
    ui::Application::shared().resignActive();
    ui::Application::shared().becomeActive();
    EXPECT_EQ(display(), QStringLiteral("6"));
    EXPECT_EQ(fileBytes(kept), GetParam());
    EXPECT_FALSE(QFile::exists(kept + ".1"));
}

INSTANTIATE_TEST_SUITE_P(States, DamagedStateTest,
                         ::testing::Values(QByteArray(), QByteArray("not a saved state"),
                                           QByteArray(64, '\xff')));

struct DataFile {
    const char* name;
    QString (*path)();
    SaveOutcome::Kind kind;
    qint64 bound;            // the largest file read
    const char* asideSuffix; // where a file that is not read is kept
};

// What stands where a data file should be and cannot be read: a file the user may write
// but not read (mode 0200), or no regular file at all.
struct Unreadable {
    const char* name;
    std::optional<SpecialFile> special;
};

std::vector<DataFile> dataFiles() {
    return {{"Log", &LogTableViewController::getSaveFilePath, SaveOutcome::Kind::Log,
             LogTableViewController::maxSaveFileBytes, ".corrupt"},
            {"Drawing", &PaintingView::getDrawingPointsSaveFilePath, SaveOutcome::Kind::Notes,
             PaintingView::maxDrawingFileBytes, ".damaged"},
            {"Text", &PaintingView::getTextSaveFilePath, SaveOutcome::Kind::Notes,
             PaintingView::maxTextFileBytes, ".damaged"},
            {"Settings", [] { return SettingsManager::userDefaults().filePath(); },
             SaveOutcome::Kind::Preferences, UserDefaults::kMaxFileSize, ".corrupt"}};
}

void PrintTo(const DataFile& file, std::ostream* out) {
    *out << file.name;
}

void PrintTo(const Unreadable& unreadable, std::ostream* out) {
    *out << unreadable.name;
}

class UnreadableFileTest : public PersistenceTest,
                           public ::testing::WithParamInterface<std::tuple<Unreadable, DataFile>> {
protected:
    // What the path holds, as far as this run could change it.
    static std::string described(const QString& path) {
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            return "nothing";
        if (S_ISLNK(status.st_mode))
            return "link to " + QFile::symLinkTarget(path).toStdString();
        const std::string type = std::to_string(status.st_mode & S_IFMT);
        if (!S_ISREG(status.st_mode))
            return type;
        QFile file(path);
        (void)file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        (void)file.setPermissions(QFile::WriteOwner);
        return type + " " + bytes.toHex().toStdString();
    }
};

// Everything the app does in that run leaves the file as it was, and the user is told
// once. No kind of file keeps the start waiting.
TEST_P(UnreadableFileTest, IsNeverSavedOverAndTheUserIsTold) {
    const auto& [unreadable, dataFile] = GetParam();
    launch();
    pressKeys({"7", "+", "3", "="});
    quit();
    ASSERT_TRUE(Utf32Text::write(PaintingView::getTextSaveFilePath(), QStringLiteral("note")));
    {
        QFile drawing(PaintingView::getDrawingPointsSaveFilePath());
        ASSERT_TRUE(drawing.open(QIODevice::WriteOnly));
        drawing.write(NotesDrawingFile::encode({{10, 10}, {20, 20}, {0, 0}}));
    }
    QFile file(dataFile.path());
    ASSERT_FALSE(fileBytes(file.fileName()).isEmpty());
    if (unreadable.special)
        ASSERT_TRUE(file.remove() && makeSpecialFile(*unreadable.special, file.fileName()));
    else
        ASSERT_TRUE(file.setPermissions(QFile::WriteOwner));
    const std::string before = described(file.fileName());
    UserDefaults::resetStandardUserDefaults(); // read again by the launch
    {
        const PermissionsBindRoot asAUser;
        const BlockedPipeRelease release(file.fileName(), std::chrono::seconds(5));
        launch();
        ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
        pressKeys({"4", "+", "4", "="});
        outlets().vNotesPainting->erase();
        for (int i = 0; i < 2; ++i) {
            ui::Application::shared().resignActive();
            ui::Application::shared().becomeActive();
            m_clock.advance(0);
            ASSERT_TRUE(
                RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
            m_clock.advance(0);
        }
        m_clock.advance(1); // the theme's overlay fades out
        EXPECT_FALSE(release.waited()) << "the start waited on the pipe";
    }
    EXPECT_EQ(described(file.fileName()), before);
    // No save was tried: the alert tells of the unreadable file alone.
    const ui::AlertView* alert = m_delegate->saveFailureAlerts()->alert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isShown());
    EXPECT_EQ(alert->message(), SaveFailureAlerts::unreadableMessageFor(dataFile.kind));
    EXPECT_EQ(m_delegate->window().subviews().size(), 2U); // the screen and one alert
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Combine(::testing::Values(Unreadable{"NoPermission", std::nullopt},
                                         Unreadable{"Fifo", SpecialFile::Fifo},
                                         Unreadable{"CharacterDevice",
                                                    SpecialFile::CharacterDevice},
                                         Unreadable{"Socket", SpecialFile::Socket},
                                         Unreadable{"Folder", SpecialFile::Folder}),
                       ::testing::ValuesIn(dataFiles())),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// A file of a byte more than its bound (sparse: only its size is real) or a damaged one is
// kept aside, holding what it held, for a fresh one to start; one alert says which file
// and where it is kept.
class SetAsideFileTest : public PersistenceTest,
                         public ::testing::WithParamInterface<std::tuple<bool, DataFile>> {};

TEST_P(SetAsideFileTest, IsKeptAsideAndTheUserIsToldWhere) {
    const auto& [tooLarge, dataFile] = GetParam();
    launch();
    pressKeys({"7", "+", "3", "="});
    quit();
    const QString path = dataFile.path();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(tooLarge ? file.resize(dataFile.bound + 1) : file.write("damaged") == 7);
    }
    UserDefaults::resetStandardUserDefaults(); // read again by the launch
    launch();
    ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
    m_clock.advance(0);
    m_clock.advance(1); // the theme's overlay fades out

    const QString aside = path + QLatin1String(dataFile.asideSuffix);
    if (tooLarge)
        EXPECT_EQ(QFileInfo(aside).size(), dataFile.bound + 1);
    else
        EXPECT_EQ(fileBytes(aside), "damaged");
    const ui::AlertView* alert = m_delegate->saveFailureAlerts()->alert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isShown());
    EXPECT_EQ(alert->message(), SaveFailureAlerts::setAsideMessageFor(path, aside));
    EXPECT_EQ(m_delegate->window().subviews().size(), 2U); // the screen and one alert
}

TEST_F(PersistenceTest, FilesSetAsideAtOneStartAreNamedInOneAlert) {
    const QString drawing = PaintingView::getDrawingPointsSaveFilePath();
    const QString text = PaintingView::getTextSaveFilePath();
    ASSERT_TRUE(writeFile(drawing, "damaged"));
    ASSERT_TRUE(writeFile(text, "damaged"));
    launch();
    ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
    m_clock.advance(0);
    m_clock.advance(1); // the theme's overlay fades out

    const ui::AlertView* alert = m_delegate->saveFailureAlerts()->alert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isShown());
    EXPECT_EQ(alert->message().split(u'\n'),
              QStringList({SaveFailureAlerts::setAsideMessageFor(text, text + ".damaged"),
                           SaveFailureAlerts::setAsideMessageFor(drawing, drawing + ".damaged")}));
    EXPECT_EQ(m_delegate->window().subviews().size(), 2U); // the screen and one alert
}

INSTANTIATE_TEST_SUITE_P(Files, SetAsideFileTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(dataFiles())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "TooLarge" : "Damaged") +
                                    std::get<1>(info.param).name;
                         });

// The longest calculation the app takes, written as it keeps it: a full log of it and a
// saved state of it are read back after a restart; anything longer is refused at entry.
TEST_F(PersistenceTest, TheLongestCalculationIsKeptAcrossARestartAndALongerOneIsRefused) {
    // "((…(1 × 1 × … × 11))…)": the expression as written is in UTF-16 ("×") and holds a
    // number or a parenthesis for every few characters; the limit counts it without spaces.
    const int pairs = 700;
    const auto text = [](int opens, int pairs) {
        return QString(opens, u'(') + QStringLiteral("1×").repeated(pairs) +
               QStringLiteral("11") + QString(opens, u')') + u'=';
    };
    const int opens = (int(ExpressionLimit::maxLength) - 2 * pairs - 2) / 2;
    launch();
    screen().pasteDisplayValue(text(opens, pairs));
    Calculator& calculator = *screen().calculator();
    const std::string pending = calculator.PendingExpression();
    ASSERT_EQ(ExpressionLimit::countedLength(QString::fromStdString(pending)),
              ExpressionLimit::maxLength);
    const ExpressionLimit& limit = screen().expressionLimit();
    EXPECT_EQ(limit.alert(), nullptr);

    // Longer, by a paste or by a key: refused, and the user is told.
    screen().pasteDisplayValue(text(opens + 1, pairs));
    EXPECT_EQ(calculator.PendingExpression(), pending);
    ASSERT_NE(limit.alert(), nullptr);
    EXPECT_TRUE(limit.alert()->isShown());
    EXPECT_EQ(limit.alert()->message(), ExpressionLimit::message());
    const_cast<ui::AlertView*>(limit.alert())->dismissWithClickedButtonIndexAnimated(0, false);
    screen().pressWithInput(QStringLiteral("×"));
    EXPECT_EQ(calculator.PendingExpression(), pending);
    EXPECT_TRUE(limit.alert()->isShown());

    // The state of the longest calculation, and a full log of it.
    quit();
    const QByteArray state = *SettingsManager::getDataForSetting(StoredCalculatorStateValueKey);
    launch();
    ASSERT_EQ(screen().calculator()->PendingExpression(), pending);
    screen().pressWithInput(QStringLiteral("="));
    const std::shared_ptr<LogEntry> longest = screen().logController()->data().back();
    EXPECT_LE(longest->expression()->size(), ExpressionLimit::maxLoggedLength);
    quit();
    // Each entry its own text: the writer stores equal texts once.
    LogEntryList full;
    for (std::size_t i = 0; i + 1 < LogTableViewController::maximumEntries; ++i) {
        QString expression = *longest->expression();
        for (std::size_t digit = 0, unit = 1; digit < 3; ++digit, unit *= 10)
            expression[opens + 4 * qsizetype(digit)] = QChar(char16_t(u'0' + i / unit % 10));
        full.push_back(LogEntry::initWithExpressionAndResult(expression, longest->result()));
    }
    ASSERT_TRUE(AtomicFile::write(LogTableViewController::getSaveFilePath(),
                                  LogTableViewController::encodeLogEntries(full)));
    storeData(StoredCalculatorStateValueKey, state);
    launch();
    ASSERT_EQ(screen().logController()->data().size(), full.size());
    screen().pasteDisplayValue(text(opens, pairs));
    screen().pressWithInput(QStringLiteral("="));
    screen().pasteDisplayValue(text(opens, pairs));
    quit();
    // Written by the app, each file at its greatest; read back whole.
    launch();
    EXPECT_EQ(screen().calculator()->PendingExpression(), pending);
    ASSERT_EQ(screen().logController()->data().size(), LogTableViewController::maximumEntries);
    EXPECT_EQ(screen().logController()->data().back()->expression(), longest->expression());
    const QString log = LogTableViewController::getSaveFilePath();
    const QString preferences = SettingsManager::userDefaults().filePath();
    EXPECT_FALSE(QFile::exists(log + ".corrupt"));
    EXPECT_FALSE(QFile::exists(preferences + ".corrupt"));
}

} // namespace
