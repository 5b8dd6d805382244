/*
 * Checks, case by case, the argument list built to hand a mail to a desktop mail program: --utf8
 * first, each field as one unchanged argument after its option, the attachment after --attach, and
 * the recipients last.
 */
#include "DesktopMailHandOver.h"

#include <gtest/gtest.h>

namespace {

MailMessage message(QStringList recipients, QString subject, QString body) {
    MailMessage mail;
    mail.recipients = std::move(recipients);
    mail.subject = std::move(subject);
    mail.body = std::move(body);
    return mail;
}

// name becomes the generated test name through the lambda given to the instantiation.
struct ArgumentCase {
    const char* name;
    MailMessage mail;
    QString attachment;
    QStringList expected;
};

class DesktopMailHandOverArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(DesktopMailHandOverArguments, EachFieldIsOneArgumentUnchanged) {
    EXPECT_EQ(DesktopMailHandOver::arguments(GetParam().mail, GetParam().attachment),
              GetParam().expected);
}

// Quotes, command substitution, backticks, a newline, a tab and non-ASCII letters, each of which
// must arrive inside one whole argument.
const QString kAwkward = QStringLiteral("It's \"1 ÷ 3\" $(rm -rf ~) `x`;\n\tnext line π");

// Empty fields and an empty recipient are left out, leaving only --utf8; a recipient beginning
// with a dash is dropped while the one after it stays.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopMailHandOverArguments,
    ::testing::Values(
        ArgumentCase{"Plain",
                     message({QStringLiteral("a@example.com")}, QStringLiteral("Hi"),
                             QStringLiteral("<b>Body</b>")),
                     {},
                     {"--utf8", "--subject", "Hi", "--body", "<b>Body</b>", "a@example.com"}},
        ArgumentCase{"AwkwardTextsStayWhole",
                     message({}, kAwkward, kAwkward),
                     QStringLiteral("/tmp/dir with space/notes \"1\".png"),
                     {"--utf8", "--subject", kAwkward, "--body", kAwkward, "--attach",
                      "/tmp/dir with space/notes \"1\".png"}},
        ArgumentCase{"EmptyFieldsLeftOut", message({QString()}, {}, {}), {}, {"--utf8"}},
        ArgumentCase{"DashedRecipientIsNoOption",
                     message({QStringLiteral("--attach=/etc/passwd"), QStringLiteral("b@x.org")},
                             QStringLiteral("S"), {}),
                     {},
                     {"--utf8", "--subject", "S", "b@x.org"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
