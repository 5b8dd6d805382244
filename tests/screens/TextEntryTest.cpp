// A text means the same whichever way it enters the calculator: keys, a paste, the typed
// editor, or the log's Use Expression, Use Result and Edit. A signed number keeps its
// sign, "=" alone keeps the result, and the length limit takes or refuses a text alike
// on every path, a text far too long at once.
#include "TypingFixture.h"

#include <ActionSheet.h>
#include <AlertView.h>
#include <ChoiceButton.h>
#include <ExpressionLimit.h>
#include <KeyboardEntry.h>
#include <LogEntry.h>
#include <LogTableViewController.h>
#include <Pasteboard.h>
#include <PopoverController.h>
#include <PopoverEditLogEntry.h>
#include <TableView.h>
#include <TableViewCell.h>
#include <TextView.h>

#include <optional>
#include <utility>

namespace {

enum class Path { Keys, Paste, Editor, UseExpression, UseResult, EditAndDone };
enum class Start { New, AfterOperator, AfterTypedResult, AfterLongestResult };

const QString& limitText() {
    // "1 + 1 + … + 11" as the log writes it: exactly the limit, spaces not counted.
    static const QString text =
        QStringLiteral("1 + ").repeated(ExpressionLimit::maxLength / 2 - 1) + QStringLiteral("11");
    return text;
}

struct EntryRow {
    Path path;
    Start start;
    QString text;
    QString display;
    // The last log entry, or the edited one; unset when not the point of the row.
    std::optional<QString> loggedExpression;
    std::optional<QString> loggedResult;
    bool refused = false;
};

void PrintTo(const EntryRow& row, std::ostream* out) {
    static const char* const paths[] = {"Keys",    "Paste",     "Editor",
                                        "UseExpr", "UseResult", "EditAndDone"};
    *out << paths[int(row.path)] << " " << row.text.left(12).toStdString() << " ("
         << row.text.size() << ")";
}

class TextEntryTest : public TypingFixture, public ::testing::WithParamInterface<EntryRow> {
protected:
    // Typed into the editor: a first key opens it, then the text stands in it.
    void typeInEditor(const QString& text) {
        type("0");
        PopoverEditLogEntry* editor = screen().keyboardEntry().keyboardEntryViewController();
        ASSERT_NE(editor, nullptr);
        editor->textBox()->setText(text);
        pressReturn();
    }

    // The log's action on its last entry, chosen from the entry's sheet.
    void chooseOnLastEntry(const QString& action) {
        m_delegate->window().layoutIfNeeded();
        const int row = int(log().data().size()) - 1;
        ui::TableViewCell* cell = log().tableView()->cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr);
        // A tall entry is tapped in its part within the table's sight.
        ui::TableView& table = *log().tableView();
        const QRectF shown = cell->convertRectToView(cell->bounds(), nullptr)
                                 .intersected(table.convertRectToView(table.bounds(), nullptr));
        tapAt(shown.center());
        m_clock.advance(ui::ActionSheet::duration);
        ui::ActionSheet* sheet = log().logEntryActionSheet();
        ASSERT_TRUE(sheet && sheet->isShown());
        for (int index = 0; index < sheet->numberOfButtons(); ++index)
            if (sheet->buttonTitleAtIndex(index) == action)
                tap(*sheet->buttonAtIndex(index));
        m_clock.advance(1.0);
    }

    void begin(Start start) {
        if (start == Start::AfterOperator) {
            screen().pressWithInput(QStringLiteral("7"));
            screen().pressWithInput(QStringLiteral("×"));
        } else if (start == Start::AfterTypedResult) {
            typeInEditor(QStringLiteral("2+3"));
            ASSERT_EQ(display(), QStringLiteral("5"));
        } else if (start == Start::AfterLongestResult) {
            typeInEditor(limitText());
            ASSERT_EQ(display(), QStringLiteral("1,034"));
        }
    }

    void enter(Path path, const QString& text) {
        switch (path) {
        case Path::Keys:
            for (const QChar c : text)
                screen().pressWithInput(QString(c));
            break;
        case Path::Paste:
            ui::Pasteboard::general().setString(text);
            screen().pasteDisplay(nullptr);
            break;
        case Path::Editor:
            typeInEditor(text);
            return; // its Return presses "="
        case Path::UseExpression:
        case Path::UseResult:
            log().logExpressionWithResult(text, text);
            chooseOnLastEntry(path == Path::UseExpression ? QStringLiteral("Use Expression")
                                                          : QStringLiteral("Use Result"));
            break;
        case Path::EditAndDone:
            log().logExpressionWithResult(text, text);
            chooseOnLastEntry(QStringLiteral("Edit"));
            ASSERT_NE(log().editLogEntryContent(), nullptr);
            pressReturn();
            return;
        }
        screen().pressWithInput(QStringLiteral("="));
    }

    [[nodiscard]] bool alertShown() const {
        for (const ExpressionLimit* limit :
             {&std::as_const(screen().expressionLimit()), &log().expressionLimit()})
            if (limit->alert() && limit->alert()->isShown())
                return true;
        return false;
    }
};

TEST_P(TextEntryTest, ShowsAndLogsWhatTheTextMeans) {
    const EntryRow& row = GetParam();
    begin(row.start);
    enter(row.path, row.text);
    EXPECT_EQ(alertShown(), row.refused);
    EXPECT_EQ(display().toStdString(), row.display.toStdString());
    if (row.loggedExpression && row.loggedExpression->isEmpty()) {
        EXPECT_TRUE(log().data().empty());
        return;
    }
    ASSERT_FALSE(log().data().empty());
    const LogEntry& logged = *log().data().back();
    if (row.loggedExpression) {
        EXPECT_EQ(logged.expression().value_or(QString()).toStdString(),
                  row.loggedExpression->toStdString());
    }
    if (row.loggedResult) {
        EXPECT_EQ(logged.result().value_or(QString()).toStdString(),
                  row.loggedResult->toStdString());
    }
}

QString over() {
    return limitText() + QLatin1Char('1');
}
QString megabyte() {
    return QStringLiteral("1+").repeated(1 << 19);
}

constexpr Start New = Start::New;
constexpr Start Op = Start::AfterOperator;
constexpr Start Typed = Start::AfterTypedResult;

INSTANTIATE_TEST_SUITE_P(
    Rows, TextEntryTest,
    ::testing::Values(
        // A signed number after "7 ×".
        EntryRow{Path::Paste, Op, "-5", "-35", "7 × -5", "= -35"},
        EntryRow{Path::UseResult, Op, "-5", "-35", "7 × -5", "= -35"},
        EntryRow{Path::UseExpression, Op, "-5", "-35", "7 × -5", "= -35"},
        EntryRow{Path::Editor, Op, "-5", "-5", "-5", "= -5"},
        EntryRow{Path::EditAndDone, Op, "-5", "7", "-5", "= -5"},
        // A signed exponent.
        EntryRow{Path::Paste, Op, "1.5e-7", "0.00000105", "7 × 1.5e-7", "= 0.00000105"},
        EntryRow{Path::UseResult, Op, "1.5e-7", "0.00000105", "7 × 1.5e-7", "= 0.00000105"},
        EntryRow{Path::UseExpression, Op, "1.5e-7", "0.00000105", "7 × 0.00000015", "= 0.00000105"},
        EntryRow{Path::Editor, Op, "1.5e-7", "0.00000015", "0.00000015", "= 0.00000015"},
        EntryRow{Path::EditAndDone, Op, "1.5e-7", "7", "0.00000015", "= 0.00000015"},
        // "=" alone after a typed calculation keeps its result, and logs nothing new.
        EntryRow{Path::Keys, Typed, "=", "5", "2 + 3", "= 5"},
        EntryRow{Path::Paste, Typed, "=", "5", "2 + 3", "= 5"},
        EntryRow{Path::Editor, Typed, "=", "5", "2 + 3", "= 5"},
        EntryRow{Path::UseResult, Typed, "=", "5", "=", "= ="},
        // Taken from the log, a text that does not evaluate leaves a new calculation.
        EntryRow{Path::UseExpression, Typed, "=", "0", "=", "= ="},
        EntryRow{Path::EditAndDone, Typed, "=", "5", "=", "Invalid Equation"},
        // "=" on a new calculator shows 0.
        EntryRow{Path::Keys, New, "==", "0", "", ""},
        // A text at the limit is taken on every path; one character more is refused.
        EntryRow{Path::Keys, New, limitText(), "1,034", limitText(), "= 1,034"},
        EntryRow{Path::Paste, New, limitText(), "1.1111111111111111111e1024", {}, {}},
        EntryRow{Path::Editor, New, limitText(), "1,034", limitText(), "= 1,034"},
        EntryRow{Path::UseExpression, New, limitText(), "1,034", limitText(), "= 1,034"},
        EntryRow{Path::UseResult, New, limitText(), "1.1111111111111111111e1024", {}, {}},
        EntryRow{Path::EditAndDone, New, limitText(), "0", limitText(), "= 1,034"},
        // A key after the result of the longest calculation starts a new one.
        EntryRow{Path::Keys, Start::AfterLongestResult, "5", "5", "5", "= 5"},
        EntryRow{Path::Keys, New, over(), "1,034", limitText(), "= 1,034", true},
        EntryRow{Path::Paste, New, over(), "0", "", "", true},
        EntryRow{Path::Editor, New, over(), "0", "", "", true},
        EntryRow{Path::UseExpression, New, over(), "0", over(), "= " + over(), true},
        EntryRow{Path::UseResult, New, over(), "0", over(), "= " + over(), true},
        EntryRow{Path::EditAndDone, New, over(), "0", over(), "= " + over(), true},
        EntryRow{Path::Paste, New, megabyte(), "0", "", "", true},
        EntryRow{Path::Editor, New, megabyte(), "0", "", "", true},
        EntryRow{Path::UseExpression, New, megabyte(), "0", megabyte(), "= " + megabyte(), true},
        EntryRow{Path::UseResult, New, megabyte(), "0", megabyte(), "= " + megabyte(), true},
        EntryRow{Path::EditAndDone, New, megabyte(), "0", megabyte(), "= " + megabyte(), true}));

} // namespace
