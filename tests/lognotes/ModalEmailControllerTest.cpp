#include "ModalEmailController.h"

#include "AlertView.h"
#include "DeploymentSettings.h"
#include "DesktopMailHandOver.h"
#include "DetachedThread.h"
#include "MailComposeViewController.h"
#include "RecordingMailHandOver.h"
#include "RunLoop.h"
#include "ScreenFixture.h"

#include <Application.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ModalEmailControllerTest : public ScreenFixture {
protected:
    ~ModalEmailControllerTest() override { ModalEmailController::reset(); }

    void share() {
        ModalEmailController::presentShareEmailAndCompletionHandler(m_root,
                                                                    [this] { ++m_completions; });
    }
    // Lets every animation and delayed step of a presentation run to its end.
    void settle() {
        for (int i = 0; i < 20; ++i) {
            m_clock.advance(0.1);
            RunLoop::main().runPending();
        }
    }
    MailComposeViewController* shown() const {
        return dynamic_cast<MailComposeViewController*>(m_root->presentedViewController());
    }

    static const ui::AlertView* findAlert(const ui::View& view) {
        if (const auto* alert = dynamic_cast<const ui::AlertView*>(&view))
            return alert->isShown() ? alert : nullptr;
        for (const ui::View* child : view.subviews())
            if (const ui::AlertView* alert = findAlert(*child))
                return alert;
        return nullptr;
    }

    RecordingMailHandOver m_handOver;
    int m_completions = 0;
};

TEST_F(ModalEmailControllerTest, ShareMailHasTheSubjectTheLinkAndNoRecipients) {
    share();
    settle();
    ASSERT_NE(shown(), nullptr);
    shown()->send();
    settle();
    ASSERT_EQ(m_handOver.sent.size(), 1u);
    const MailMessage& mail = m_handOver.sent.front();
    EXPECT_TRUE(mail.recipients.isEmpty());
    EXPECT_EQ(mail.subject, QStringLiteral("Check out this iPhone App"));
    EXPECT_TRUE(mail.bodyIsHtml);
    EXPECT_EQ(mail.body, QStringLiteral("Check out iPhone message <a href='%1%2'>App Name - "
                                        "Ostrell</a>")
                             .arg(DeploymentSettings::softwarePageLinkPrefix(),
                                  DeploymentSettings::appStoreId()));
    EXPECT_FALSE(mail.hasAttachment());
}

TEST_F(ModalEmailControllerTest, CompletionRunsOnceAfterTheComposerHasGone) {
    share();
    settle();
    ASSERT_NE(shown(), nullptr);
    MailComposeViewController* used = shown();
    shown()->cancel();
    EXPECT_EQ(m_completions, 0) << "not before the dismissal";
    settle();
    EXPECT_EQ(m_completions, 1);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(ModalEmailController::getPresentCount(), 0);
    EXPECT_EQ(ModalEmailController::livePresenterCount(), 0u);
    EXPECT_NE(ModalEmailController::getSharedMailComposeViewController(), used)
        << "the next mail gets a fresh composer";
    settle();
    EXPECT_EQ(m_completions, 1);
}

TEST_F(ModalEmailControllerTest, EscapeIsTheComposersCancel) {
    share();
    settle();
    ASSERT_NE(shown(), nullptr);
    ui::Application::shared().sendKeyPress(ui::KeyCommand::inputEscape, ui::KeyModifiers::None,
                                           "\x1b");
    settle();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(m_completions, 1);
    EXPECT_TRUE(m_handOver.sent.empty());
}

// A second request, made while the first one's sheet is shown or still in the delay
// before it shows, is dropped: one sheet, and Cancel takes it away.
class SecondMailRequestTest : public ModalEmailControllerTest,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(SecondMailRequestTest, IsDropped) {
    const bool firstShown = GetParam();
    share();
    if (firstShown)
        settle();
    int secondCompletions = 0;
    ModalEmailController::presentShareEmailAndCompletionHandler(m_root,
                                                                [&] { ++secondCompletions; });
    settle();
    EXPECT_EQ(ModalEmailController::getPresentCount(), 1);
    EXPECT_EQ(ModalEmailController::livePresenterCount(), 1u);
    ASSERT_NE(shown(), nullptr);
    shown()->cancel();
    settle();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(m_completions, 1);
    EXPECT_EQ(secondCompletions, 0);
    EXPECT_EQ(ModalEmailController::livePresenterCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(WhileShownOrBefore, SecondMailRequestTest, ::testing::Bool());

TEST_F(ModalEmailControllerTest, FinishReportedDuringThePresentationWaitsForIt) {
    share();
    m_clock.advance(0.1);
    RunLoop::main().runPending(); // presentation starts; its animation still runs
    ASSERT_NE(shown(), nullptr);
    shown()->cancel();
    EXPECT_EQ(ModalEmailController::getPresentCount(), 1) << "not dismissed mid-presentation";
    settle();
    EXPECT_EQ(m_completions, 1);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(ModalEmailController::getPresentCount(), 0);
}

TEST_F(ModalEmailControllerTest, WithoutMailTheAlertShowsAndTheCompletionRunsAtOnce) {
    m_handOver.available = false;
    share();
    EXPECT_EQ(m_completions, 1);
    EXPECT_EQ(ModalEmailController::livePresenterCount(), 0u);
    settle();
    EXPECT_EQ(shown(), nullptr);
    const ui::AlertView* alert = findAlert(m_window);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("Error"));
    EXPECT_EQ(alert->message(), QStringLiteral("Email is not configured on this device"));
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), QStringLiteral("Close"));
}

TEST_F(ModalEmailControllerTest, AttachmentReachesTheHandOverIntact) {
    const QByteArray bytes("\x89PNG\0\x01\xff", 7);
    ModalEmailController::
        presentEmailToRecipientsWithSubjectAndBodyAndAttachmentDataAndAttachmentMimeTypeAndAttachmentNameAndCompletionHandler(
            m_root, QStringList{QStringLiteral("ö@example.com")}, QStringLiteral("Notes ÷ \"1\""),
            QStringLiteral("line 1\nline 2"), bytes, QStringLiteral("image/png"),
            QStringLiteral("notes.png"), [this] { ++m_completions; });
    settle();
    ASSERT_NE(shown(), nullptr);
    shown()->send();
    settle();
    ASSERT_EQ(m_handOver.sent.size(), 1u);
    const MailMessage& mail = m_handOver.sent.front();
    EXPECT_EQ(mail.recipients, QStringList{QStringLiteral("ö@example.com")});
    EXPECT_EQ(mail.subject, QStringLiteral("Notes ÷ \"1\""));
    EXPECT_EQ(mail.body, QStringLiteral("line 1\nline 2"));
    EXPECT_EQ(mail.attachmentData, bytes);
    EXPECT_EQ(mail.attachmentMimeType, QStringLiteral("image/png"));
    EXPECT_EQ(mail.attachmentFileName, QStringLiteral("notes.png"));
    EXPECT_EQ(m_completions, 1);
}

// The desktop's hand-over with stand-ins for the desktop's helpers first on the PATH:
// xdg-mime names a mail program, xdg-email and xdg-open run the given script.
class DesktopHelpersTest : public ModalEmailControllerTest {
protected:
    void SetUp() override {
        ModalEmailControllerTest::SetUp();
        ASSERT_TRUE(m_bin.isValid());
        m_path = qgetenv("PATH");
        qputenv("PATH", (m_bin.path() + u':').toUtf8() + m_path);
        helper("xdg-mime", "echo mail-program.desktop");
        MailHandOver::setCurrent(&m_desktop);
        // Held open for reading and writing, the pipe never waits for its other end.
        const QByteArray pipe = QFile::encodeName(m_bin.filePath(QStringLiteral("go")));
        ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
        m_go = ::open(pipe.constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(m_go, 0);
    }
    void TearDown() override {
        closeComposer(); // a helper still waiting ends
        ::close(m_go);
        MailHandOver::setCurrent(nullptr);
        qputenv("PATH", m_path);
        ModalEmailControllerTest::TearDown();
    }
    // What the user's closing a composer in the foreground is to its stand-in: a line
    // on the pipe it waits on.
    void closeComposer() const {
        if (m_go >= 0) {
            ASSERT_EQ(::write(m_go, "go\n", 3), 3);
        }
    }
    void helper(const char* name, const char* body) {
        QFile file(m_bin.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("#!/bin/sh\n") + body + '\n');
        file.close();
        ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    }
    // Until the helper's thread has told the main thread.
    void waitForHelpers() {
        ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
        settle();
    }
    [[nodiscard]] const ui::AlertView* alert() const { return findAlert(m_window); }
    // Until the desktop's answer has shown the composer or the alert.
    void shareAndWaitForTheAnswer() {
        share();
        ASSERT_TRUE(RunLoop::main().runUntil([this] {
            settle();
            return shown() != nullptr || alert() != nullptr;
        }));
    }

    QTemporaryDir m_bin;
    QByteArray m_path;
    DesktopMailHandOver m_desktop{std::chrono::milliseconds(300)};
    int m_go = -1;
};

struct HandlerCase {
    const char* name;
    const char* script;
    bool sent;
    bool openAtTheBound; // the composer stays open until the user closes it
};

class MailHandlerTest : public DesktopHelpersTest,
                        public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(MailHandlerTest, SendReportsWhatTheMailProgramDid) {
    helper("xdg-email", GetParam().script);
    shareAndWaitForTheAnswer();
    ASSERT_NE(shown(), nullptr);
    shown()->send();
    EXPECT_EQ(m_completions, 0) << "nothing is decided before the hand-over ends";
    // Decided while a composer in the foreground is still open.
    ASSERT_TRUE(RunLoop::main().runUntil([this] {
        settle();
        return m_completions != 0;
    }));
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(m_completions, 1);
    if (GetParam().sent) {
        EXPECT_EQ(alert(), nullptr);
    } else {
        ASSERT_NE(alert(), nullptr);
        EXPECT_EQ(alert()->message(), MailComposeViewController::sendFailedMessage);
    }
    // The composer left open was not killed: it ends when the user closes it.
    closeComposer();
    waitForHelpers();
    EXPECT_EQ(QFile::exists(m_bin.filePath(QStringLiteral("closed"))), GetParam().openAtTheBound);
}

INSTANTIATE_TEST_SUITE_P(Handlers, MailHandlerTest,
                         ::testing::Values(HandlerCase{"TakesIt", "exit 0", true, false},
                                           HandlerCase{"NoMailProgram", "exit 3", false, false},
                                           HandlerCase{
                                               "ComposerOpenAtTheBound",
                                               "here=$(dirname \"$0\")\nread line < \"$here/go\"\n"
                                               ": > \"$here/closed\"",
                                               true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The question waits on the pipe: the share asks it off the main thread, and an answer
// slower than the bound does not hide the mail program.
TEST_F(DesktopHelpersTest, ASlowQueryNeitherHoldsTheWindowNorHidesTheMailProgram) {
    helper("xdg-mime", "read line < \"$(dirname \"$0\")/go\"\necho mail-program.desktop");
    DesktopMailHandOver slow{std::chrono::milliseconds(300), std::chrono::milliseconds(200)};
    MailHandOver::setCurrent(&slow);
    share();
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(shown(), nullptr) << "the share waits for the answer, the window does not";
    ASSERT_TRUE(RunLoop::main().runUntil([this] {
        settle();
        return shown() != nullptr || alert() != nullptr;
    }));
    EXPECT_NE(shown(), nullptr);
    EXPECT_EQ(alert(), nullptr);
    MailHandOver::setCurrent(&m_desktop);
}

// A mail program that keeps its composer open in the foreground: the sheet's Cancel still
// answers while the hand-over is decided, and the hand-over's late answer changes nothing.
TEST_F(DesktopHelpersTest, CancelAnswersWhileTheMailProgramDecides) {
    helper("xdg-email", "read line < \"$(dirname \"$0\")/go\"");
    DesktopMailHandOver patient{std::chrono::minutes(1)};
    MailHandOver::setCurrent(&patient);
    shareAndWaitForTheAnswer();
    ASSERT_NE(shown(), nullptr);
    shown()->send();
    shown()->cancel();
    settle();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(m_completions, 1);
    closeComposer();
    waitForHelpers();
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(m_completions, 1);
    MailHandOver::setCurrent(&m_desktop);
}

TEST_F(DesktopHelpersTest, MailIsUnavailableWithoutAConfiguredMailProgram) {
    EXPECT_TRUE(m_desktop.isAvailable());
    helper("xdg-mime", "exit 0");
    EXPECT_FALSE(m_desktop.isAvailable());
}

// The desktop's answer comes from a helper on a thread of its own: the composer is made
// only once it has come, and only when mail can be sent.
TEST_F(DesktopHelpersTest, TheComposerIsPreparedWhenTheDesktopAnswersYes) {
    for (const char* script : {"echo mail-program.desktop", "exit 0"}) {
        ModalEmailController::reset();
        helper("xdg-mime", script);
        ModalEmailController::initialize();
        EXPECT_EQ(ModalEmailController::getSharedMailComposeViewController(), nullptr)
            << "the launch does not wait for the answer";
        waitForHelpers();
        EXPECT_EQ(ModalEmailController::getSharedMailComposeViewController() != nullptr,
                  std::string(script) != "exit 0")
            << script;
    }
}

// A share before the answer makes its own composer, which the answer leaves on screen;
// an answer asked for before a reset does not come back after it.
TEST_F(DesktopHelpersTest, ALateAnswerReplacesNothing) {
    ModalEmailController::initialize();
    shareAndWaitForTheAnswer();
    ASSERT_NE(shown(), nullptr);
    waitForHelpers();
    EXPECT_EQ(ModalEmailController::getSharedMailComposeViewController(), shown());

    ModalEmailController::reset();
    ModalEmailController::initialize();
    ModalEmailController::reset();
    waitForHelpers();
    EXPECT_EQ(ModalEmailController::getSharedMailComposeViewController(), nullptr);
}

TEST_F(DesktopHelpersTest, TheShareMailGoesOverAsPlainTextWithTheLinkWrittenOut) {
    MailMessage mail;
    mail.body =
        QStringLiteral("Check out <b>this</b> &amp; <a href='https://x.example/a?id=1&amp;b=2'>App "
                       "- Ostrell</a>");
    mail.bodyIsHtml = true;
    EXPECT_EQ(DesktopMailHandOver::plainBody(mail),
              QStringLiteral("Check out this & App - Ostrell (https://x.example/a?id=1&b=2)"));
}

TEST_F(DesktopHelpersTest, ALinkNothingOpensShowsItsAddress) {
    helper("xdg-open", "exit 3");
    const QString link = QStringLiteral("https://store.example/app/id1");
    EXPECT_TRUE(ui::Application::shared().openURL(link));
    waitForHelpers();
    ASSERT_NE(alert(), nullptr);
    EXPECT_TRUE(alert()->message().contains(link));
}

} // namespace
