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
#include <SystemLog.h>
#include <Utf32Text.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class PersistenceTest : public ScreenFixture {
protected:
    static QByteArray fileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

TEST_F(PersistenceTest, FailingSavesAlertOncePerKindWhileTheFailureLasts) {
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
    block(log);
    block(preferences);
    saveAll();
    const ui::AlertView* logAlert = alerts.alertFor(Kind::Log);
    ASSERT_NE(logAlert, nullptr);
    EXPECT_TRUE(logAlert->isShown());
    EXPECT_EQ(logAlert->title(), "Error");
    EXPECT_EQ(logAlert->message(), "Unable to write the calculation log to device");
    EXPECT_EQ(logAlert->buttonTitleAtIndex(0), "Okay");
    ASSERT_NE(alerts.alertFor(Kind::Preferences), nullptr);
    EXPECT_EQ(alerts.alertFor(Kind::Notes), nullptr);
    EXPECT_TRUE(alerts.alertFor(Kind::Preferences)->isShown());

    // Still failing, after the alerts were closed: no new alert.
    for (const Kind kind : {Kind::Log, Kind::Preferences})
        const_cast<ui::AlertView*>(alerts.alertFor(kind))
            ->dismissWithClickedButtonIndexAnimated(0, false);
    saveAll();
    EXPECT_EQ(alerts.alertFor(Kind::Log), logAlert);
    EXPECT_FALSE(logAlert->isShown());
    EXPECT_TRUE(screen().logController()->needsSave()) << "kept to save later";

    // Mended: the kept log is saved. A new failure alerts again.
    ASSERT_TRUE(QDir(log).removeRecursively());
    saveAll();
    EXPECT_FALSE(screen().logController()->needsSave());
    EXPECT_GT(QFileInfo(log).size(), 0);
    block(log);
    saveAll();
    ASSERT_NE(alerts.alertFor(Kind::Log), nullptr);
    EXPECT_TRUE(alerts.alertFor(Kind::Log)->isShown());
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

struct UnreadableFile {
    const char* name;
    QString (*path)();
    SaveOutcome::Kind kind;
};

class UnreadableFileTest : public PersistenceTest,
                           public ::testing::WithParamInterface<UnreadableFile> {};

// A file the user may write but not read (mode 0200): everything the app does in that run
// leaves it as it was, and the user is told once.
TEST_P(UnreadableFileTest, IsNeverSavedOverAndTheUserIsTold) {
    launch();
    pressKeys({"7", "+", "3", "="});
    quit();
    ASSERT_TRUE(Utf32Text::write(PaintingView::getTextSaveFilePath(), QStringLiteral("note")));
    {
        QFile drawing(PaintingView::getDrawingPointsSaveFilePath());
        ASSERT_TRUE(drawing.open(QIODevice::WriteOnly));
        drawing.write(NotesDrawingFile::encode({{10, 10}, {20, 20}, {0, 0}}));
    }
    QFile file(GetParam().path());
    const QByteArray before = fileBytes(file.fileName());
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(file.setPermissions(QFile::WriteOwner));
    UserDefaults::resetStandardUserDefaults(); // read again by the launch
    {
        const PermissionsBindRoot asAUser;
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
    }
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(fileBytes(file.fileName()), before);
    const SaveFailureAlerts& alerts = *m_delegate->saveFailureAlerts();
    const ui::AlertView* alert = alerts.unreadableAlertFor(GetParam().kind);
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isShown());
    EXPECT_EQ(alert->message(), SaveFailureAlerts::unreadableMessageFor(GetParam().kind));
    EXPECT_EQ(alerts.alertFor(GetParam().kind), nullptr) << "a save was tried";
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(
        UnreadableFile{"Log", &LogTableViewController::getSaveFilePath, SaveOutcome::Kind::Log},
        UnreadableFile{"Drawing", &PaintingView::getDrawingPointsSaveFilePath,
                       SaveOutcome::Kind::Notes},
        UnreadableFile{"Text", &PaintingView::getTextSaveFilePath, SaveOutcome::Kind::Notes},
        UnreadableFile{"Settings", [] { return SettingsManager::userDefaults().filePath(); },
                       SaveOutcome::Kind::Preferences}),
    [](const auto& info) { return std::string(info.param.name); });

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
