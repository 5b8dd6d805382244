/*
 * Builds a log controller the way a screen holds it, then gives tests ways to drive it. Rows are
 * scrolled into view and tapped through the window's touch events, and the manual clock moves
 * timers and animations forward. The RecordingCounterpart takes the screen's place and writes down
 * each call. start() must run before the other helpers, as they all go through m_window and m_log;
 * SetUp calls it with the tablet profile. TearDown first waits for saves on other threads, then
 * drops the window, then puts back the tablet profile.
 */
#pragma once

#include "LogFixture.h"

#include <ActionSheet.h>
#include <ChoiceButton.h>
#include <DetachedThread.h>
#include <Device.h>
#include <LocaleSeparatorCache.h>
#include <LogCounterpart.h>
#include <LogEntryTableCell.h>
#include <ManualClock.h>
#include <RunLoop.h>
#include <TableView.h>
#include <ViewController.h>
#include <Window.h>

#include <QStringList>

// The screen's side of the log, writing down what the log asks of it.
class RecordingCounterpart : public LogCounterpart {
public:
    void appendExpression(const std::optional<QString>& text) override {
        // Each call adds one line, with a missing text shown as "-", so tests compare whole call
        // sequences in order.
        calls << QStringLiteral("append ") + text.value_or(QStringLiteral("-"));
    }
    void pasteDisplayValue(const std::optional<QString>& text) override {
        calls << QStringLiteral("paste ") + text.value_or(QStringLiteral("-"));
    }
    void listenForHardwareKeyboardInput() override { calls << QStringLiteral("listen"); }
    bool checkForHardwareKeyboardListening() override {
        calls << QStringLiteral("check");
        // Always answers that the keyboard is listening.
        return true;
    }

    QStringList calls;
};

// The log as a screen holds it: a child of the window's root controller, its table in
// the root view, on the manual clock, working for a recording screen.
class LogTableFixture : public LogFileFixture {
protected:
    void SetUp() override {
        LogFileFixture::SetUp();
        // The C locale fixes the separators the log uses, whatever the machine's locale is.
        cacheSeparatorsForLocale(QLocale::c());
        start(ui::DeviceProfile::tablet());
    }
    void TearDown() override {
        // Saves run on detached threads; waiting first keeps a save from outliving the controller
        // and the temporary home folder.
        waitForSaves();
        m_window.reset();
        // The device profile is shared, so a phone test must not leave it set.
        ui::Device::current().setProfile(ui::DeviceProfile::tablet());
        LogFileFixture::TearDown();
    }

    // A new window and log for the device.
    void start(const ui::DeviceProfile& device) {
        ui::Device::current().setProfile(device);
        m_window = std::make_unique<ui::Window>(QRectF(0, 0, 768, 1024));
        auto root = std::make_unique<ui::ViewController>();
        m_root = root.get();
        m_window->setRootViewController(std::move(root));
        m_window->makeKeyAndVisible();
        // addChildViewController gives ownership to the root and returns a base pointer; m_log is
        // a borrowed pointer that is valid only as long as m_window.
        m_log = static_cast<LogTableViewController*>(
            m_root->addChildViewController(std::make_unique<LogTableViewController>()));
        m_log->setCalculatorViewController(&m_screen);
        ui::TableView* table = m_log->tableView();
        // A 260 by 600 table shows only some rows, which is why tapRow scrolls first.
        table->setFrame(QRectF(0, 0, 260, 600));
        m_root->view()->addSubview(table);
        table->reloadData();
        m_window->layoutIfNeeded();
    }

    void append(int count, const QString& prefix = QStringLiteral("1+")) {
        for (int i = 0; i < count; ++i)
            m_log->logExpressionWithResult(prefix + QString::number(i), QString::number(i + 1));
    }

    [[nodiscard]] ui::TableView& table() const { return *m_log->tableView(); }

    void tapRow(int row) {
        // Scrolling the row to the middle and laying out gives it a visible cell to tap.
        table().scrollToRowAtIndexPath({0, row}, ui::TableScrollPosition::Middle, false);
        m_window->layoutIfNeeded();
        ui::TableViewCell* cell = table().cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr);
        tapAt(cell->convertPointToView(cell->bounds().center(), nullptr));
    }

    void tapAt(const QPointF& point) {
        m_window->sendTouch(ui::TouchPhase::Began, point, m_clock.now());
        // Touch down and up 0.05 seconds apart on the clock; the last advance(0) runs whatever the
        // tap made due.
        m_clock.advance(0.05);
        m_window->sendTouch(ui::TouchPhase::Ended, point, m_clock.now());
        m_clock.advance(0);
    }

    // Chooses a button of the row's sheet by its title and lets the sheet go.
    void choose(const QString& title) {
        ui::ActionSheet* sheet = m_log->logEntryActionSheet();
        ASSERT_NE(sheet, nullptr);
        // Waits out the sheet's appearing before the tap and its going after, so the next step
        // sees it settled.
        m_clock.advance(ui::ActionSheet::duration);
        for (int i = 0; i < sheet->numberOfButtons(); ++i)
            if (sheet->buttonTitleAtIndex(i) == title) {
                ui::ChoiceButton* button = sheet->buttonAtIndex(i);
                tapAt(button->convertPointToView(button->bounds().center(), nullptr));
                m_clock.advance(ui::ActionSheet::duration);
                return;
            }
        // Reached only when no button has the title.
        FAIL() << "no button " << title.toStdString();
    }

    [[nodiscard]] QStringList sheetTitles() const {
        QStringList titles;
        for (int i = 0; i < m_log->logEntryActionSheet()->numberOfButtons(); ++i)
            titles << m_log->logEntryActionSheet()->buttonTitleAtIndex(i);
        return titles;
    }

    // The timer saves on a background thread; the test waits for it to finish.
    void tickAutoSave() {
        // Advancing by autoSaveInterval fires the timer, whose save runs on another thread, so the
        // wait is needed before the file is read.
        m_clock.advance(LogTableViewController::autoSaveInterval);
        waitForSaves();
    }

    static void waitForSaves() {
        // Runs the main run loop until no DetachedThread is left running; the ASSERT fails if
        // runUntil returns false.
        ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
    }

    ManualClock m_clock;
    RecordingCounterpart m_screen;
    std::unique_ptr<ui::Window> m_window;
    ui::ViewController* m_root = nullptr;
    LogTableViewController* m_log = nullptr;
};
