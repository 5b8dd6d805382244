/*
 * Turns button labels into a calculation, one Press at a time. Press normalises the label and
 * drops keys it cannot use. It may clear the tokens or start a new calculation, and it pulls a
 * restored expression's trailing number back into the entry. DispatchKey then routes the key to
 * its handler, and FinishKey records it as lastKey. The handlers share entry (the number being
 * typed, also the display text), the parser's tokens, pendingOperator and the flags resultShown,
 * committed and closedParen. Separators are set through the global ::SetSeparators, so every
 * Calculator shares them.
 */
#include "Calculator.h"

#include "EqDigit.h"
#include "EqEngine.h"
#include "EqParser.h"
#include "EqToken.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// NormalizeKey trims these characters from the front and cuts the label at the next one.
constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

// Button titles that are not already key names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> DecoratedTitles{{
    {"xʸ", "^"},
    {"x^y", "^"},
    {"x²", "sqr"},
    {"x^2", "sqr"},
    {"x³", "cube"},
    {"x^3", "cube"},
    {"¹⁄ₓ", "1/"},
    {"1/x", "1/"},
    {"eˣ", "e^"},
    {"e^x", "e^"},
    {"10ˣ", "10^"},
    {"10^x", "10^"},
    {"2ˣ", "2^"},
    {"2^x", "2^"},
    {"ˣ√y", "root"},
    {"±", "+/-"},
}};

// UTF-8 continuation bytes have the bit pattern 10xxxxxx.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the last UTF-8 character of a non-empty text starts (a stray byte counts as one).
std::size_t LastCharacterStart(const std::string& text) {
    std::size_t start = text.size() - 1;
    // Looks back at most three bytes, so a character is at most four bytes long. For "a€" (four
    // bytes, € being three) start goes 3, 2, 1 and stops on the lead byte at 1.
    while (start > 0 && text.size() - start < 4 && IsContinuationByte(text[start])) {
        --start;
    }
    // If the scan still ends on a continuation byte (no lead byte within reach, or only
    // continuation bytes down to index 0), only the final byte is taken.
    return IsContinuationByte(text[start]) ? text.size() - 1 : start;
}

std::string LastCharacter(const std::string& text) {
    return text.empty() ? std::string() : text.substr(LastCharacterStart(text));
}

std::string PopLastCharacter(std::string& text) {
    std::string last = LastCharacter(text);
    // On an empty text the taken character is empty, so nothing is removed.
    text.resize(text.size() - last.size());
    return last;
}

// Inserts the grouping separator into the run of digits that starts the text.
void GroupLeadingDigits(std::string& text, const std::string& separator) {
    // A leading minus is kept outside the digit run, and fewer than four digits need no separator.
    const std::size_t begin = text.starts_with('-') ? 1 : 0;
    std::size_t end = begin;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    if (end - begin < 4) {
        return;
    }
    // Built in one pass: inserting in place would move the rest of a long entry once
    // per group.
    std::string grouped = text.substr(0, begin);
    grouped.reserve(text.size() + (end - begin) / 3 * separator.size());
    for (std::size_t at = begin; at < end; ++at) {
        // A separator goes before each position whose distance from the run's end is a multiple of
        // three. "-1234567.5" with "," has a run from 1 to 8, giving separators before indices 2
        // and 5: "-1,234,567.5".
        if (at > begin && (end - at) % 3 == 0) {
            grouped += separator;
        }
        grouped += text[at];
    }
    grouped.append(text, end, std::string::npos);
    text = std::move(grouped);
}

} // namespace

Calculator::Calculator(bool addSeparator, const std::string& groupingSeparator,
                       const std::string& decimalSeparator) {
    // Set before memory and parser are created, so mpfr numbers they initialise with the default
    // precision get 256 bits.
    mpfr_set_default_prec(256);
    memory = std::make_unique<EqDigit>("0");
    ::SetSeparators(addSeparator, groupingSeparator, decimalSeparator);
    parser = std::make_unique<EqParser>("");
    parser->SetDigits(parserDigits);
}

Calculator::~Calculator() = default;

void Calculator::SetSeparators(bool addSeparator, const std::string& groupingSeparator,
                               const std::string& decimalSeparator) {
    ::SetSeparators(addSeparator, groupingSeparator, decimalSeparator);
}

void Calculator::SetAddSeparator(bool on) {
    ::SetAddSeparator(on);
}

void Calculator::SetLogCallback(const LogCallback& callback) {
    logCallback = callback;
}

void Calculator::SetClickCallback(const ClickCallback& callback) {
    clickCallback = callback;
}

void Calculator::SetFailureCallback(const FailureCallback& callback) {
    failureCallback = callback;
    // The parser gets the same callback, so its failures reach the caller too.
    parser->SetFailureCallback(callback);
}

void Calculator::Press(const std::string& label) {
    if (label.empty() || label == GroupingSeparator()) {
        return;
    }
    std::string key = NormalizeKey(label);
    // No key is several digits long: such a label is no key, not an operator name.
    if (key.empty() || (key.size() > 1 && IsDigitRun(key))) {
        return;
    }
    // A "=" with nothing to evaluate keeps the display, the expression that gave a result
    // and the log as they are: an empty expression would turn a valid result into an error.
    const bool idleEquals = key == EqualsKey && HasNothingToEvaluate();
    // The result stays in entry as the next operand, but the expression that produced it is
    // dropped.
    if (resultShown && !idleEquals) {
        parser->ClearTokens();
    }
    // A ")" with no open "(" is ignored before the click callback, so it gives no click.
    if (key == CloseParenKey && parser->OpenParenCount() < 1) {
        return;
    }
    PullBackTrailingNumber(key);
    if (clickCallback) {
        clickCallback();
    }
    if (idleEquals) {
        return;
    }
    // For example, "7" after "=" or after a unary key such as "sqr" clears everything instead of
    // appending.
    const bool startsOperand = IsNumberEntryKey(key) || key == OpenParenKey || IsConstantName(key);
    if (startsOperand && (IsUnary(lastKey) || resultShown || closedParen)) {
        // A new operand after a complete one starts a new calculation.
        ClearAll();
    }
    // DispatchKey may rewrite key (Backspace replaces it with what it removed), and FinishKey
    // records the rewritten key.
    if (DispatchKey(key)) {
        FinishKey(key);
    }
}

std::string Calculator::NormalizeKey(const std::string& label) {
    // Decorated titles must match exactly. Any other label is reduced to its first
    // whitespace-delimited word, so "  sin x" gives "sin", and an all-whitespace label gives an
    // empty key, which Press ignores.
    for (const auto& [title, key] : DecoratedTitles) {
        if (label == title) {
            return std::string(key);
        }
    }
    const std::size_t start = label.find_first_not_of(WhiteSpace);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = label.find_first_of(WhiteSpace, start);
    return label.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool Calculator::IsNumberEntryKey(const std::string& key) {
    // An empty key never counts as number entry.
    return IsDigitKey(key) || (!key.empty() && (key == DecimalSeparator() || key == ExponentKey));
}

bool Calculator::IsDigitKey(std::string_view key) {
    return key.size() == 1 && DigitKeys.find(key.front()) != std::string_view::npos;
}

bool Calculator::IsDigitRun(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return IsDigitKey({&c, 1}); });
}

// After an expression was taken whole (pasted, appended or restored) its trailing
// number becomes editable again; the first "<-" only converts it back.
void Calculator::PullBackTrailingNumber(const std::string& key) {
    // Example: with "2+35" restored, typing "1" moves "35" into entry and "+" back to
    // pendingOperator, and EnterNumber then makes "351". For "<-", entry becomes "350", so the
    // Backspace that follows removes only the added "0".
    if (!IsWholeExpressionState() || !LastTokenIsNumber() ||
        !(IsNumberEntryKey(key) || key == BackspaceKey)) {
        return;
    }
    entry = parser->LastTokenText();
    if (key == BackspaceKey) {
        entry += "0";
    }
    parser->RemoveLastToken();
    // A trailing parenthesis stays a token, because it is no pending operator.
    if (LastTokenIsOperator() && parser->LastToken()->op->kind != EqKindParenthesis) {
        SetPendingOperator(parser->LastToken()->op->name);
        parser->RemoveLastToken();
    }
}

// Returns false for the keys that finish at once, without the common epilogue: they
// keep the repetition state of "=", and a number typed after them continues the entry.
bool Calculator::DispatchKey(std::string& key) {
    if (key == SignKey) {
        ToggleSign();
        return false;
    }
    if (key == PercentKey) {
        Percent();
        return false;
    }
    // These keys skip FinishKey, so they set lastKey themselves. EnterNumber then makes the next
    // digit replace the entry.
    if (key == MemAddKey || key == MemSubKey) {
        key == MemAddKey ? PerformMemAdd() : PerformMemSub();
        lastKey = key;
        return false;
    }
    if (key == MemClearKey) {
        MemoryClear();
        return false;
    }
    if (key == MemRecallKey || IsNumberEntryKey(key) || IsConstantName(key)) {
        if (key == MemRecallKey) {
            SetDisplay(memory.get());
        } else if (IsConstantName(key)) {
            entry = key;
        } else {
            EnterNumber(key);
        }
        resultShown = false;
        committed = false;
    } else if (key == MemStoreKey) {
        // Storing is done as clearing memory and then adding the display to it.
        MemoryClear();
        PerformMemAdd();
    } else if (key == BackspaceKey) {
        key = Backspace();
    } else if (key == DeleteKey) {
        DeleteLastChar();
    } else if (key == ClearKey || key == AllClearKey) {
        Clear();
    } else if (key == EqualsKey) {
        Equals();
    } else {
        PressOperator(key);
    }
    return true;
}

void Calculator::FinishKey(const std::string& key) {
    // Any key but "=" drops the operand and operator kept for repeating "=".
    if (key != EqualsKey) {
        lastOperand.reset();
        lastOperator.clear();
    }
    // After "(" an empty pair "()" does not count as a closed group.
    if (lastKey != OpenParenKey) {
        closedParen = key == CloseParenKey;
    }
    lastKey = key;
}

void Calculator::EnterNumber(const std::string& key) {
    // After a commit, a shown result, a constant or a memory key, the digit starts a fresh entry.
    if (committed || resultShown || IsConstantName(lastKey) || lastKey == MemAddKey ||
        lastKey == MemSubKey || lastKey == MemRecallKey) {
        entry = key;
        return;
    }
    const bool decimal = key == DecimalSeparator();
    // A second decimal separator or exponent key in one entry is ignored; "3.5" then "." stays
    // "3.5".
    if ((decimal || key == ExponentKey) && entry.find(key) != std::string::npos) {
        return;
    }
    // A lone "0" is replaced by a digit, but a decimal separator keeps it: "0" then "." gives
    // "0.".
    if (entry == "0") {
        entry = decimal ? "0" + key : key;
        return;
    }
    entry += key;
}

void Calculator::SetPendingOperator(const std::string& key) {
    if (key == pendingOperator) {
        return;
    }
    // "=" as pending operator means none.
    if (key == EqualsKey) {
        pendingOperator.clear();
    } else {
        pendingOperator = key;
    }
}

void Calculator::Clear() {
    // While a number is being typed, the clear key drops only that number. Otherwise it clears the
    // whole calculation.
    if (IsEnteringNumber()) {
        ClearEntry();
    } else {
        ClearAll();
    }
}

void Calculator::ClearEntry() {
    entry.clear();
}

void Calculator::ClearAll() {
    entry.clear();
    parser->Clear();
    pendingOperator.clear();
    pendingValue.reset();
    lastOperand.reset();
    lastKey.clear();
    resultShown = false;
    committed = false;
}

bool Calculator::IsEnteringNumber() const {
    return !entry.empty() && !IsUnary(lastKey) &&
           (committed || IsNumberEntryKey(lastKey) || IsConstantName(lastKey));
}

std::string Calculator::Backspace() {
    // Right after ")", there is no number of its own to edit, so the removal comes from the
    // expression.
    if (closedParen) {
        entry.clear();
    }
    // With a result shown or nothing at all, everything is reset. ClearAll leaves entry empty,
    // which DisplayString shows as "0".
    if (resultShown || (entry.empty() && parser->TokenCount() == 0)) {
        entry = "0";
        committed = false;
        ClearAll();
        return std::string(BackspaceKey);
    }
    // A committed value waiting behind an operator or a unary key is dropped whole, with the
    // operator, instead of edited character by character.
    if (committed && (!pendingOperator.empty() || IsUnary(lastKey))) {
        pendingOperator.clear();
        entry.clear();
    }
    if (!entry.empty()) {
        committed = false;
        return PopLastCharacter(entry);
    }
    return TakeBackFromExpression();
}

// The entry is empty: takes the last function or number back out of the expression.
std::string Calculator::TakeBackFromExpression() {
    pendingOperator.clear();
    // Removes trailing non-number tokens. A function wrapped around the last operand is stripped
    // first. When another function is still on that operand, it stops and returns that function's
    // name with committed set, so the next backspace removes that function too.
    while (parser->TokenCount() > 0 && !LastTokenIsNumber()) {
        if (parser->LastOperandHasFunction()) {
            parser->RemoveFunctionFromLastOperand();
        } else {
            parser->RemoveLastToken();
        }
        if (parser->LastOperandHasFunction()) {
            committed = true;
            return parser->LastOperandFunction()->op->name;
        }
    }
    committed = false;
    if (!LastTokenIsNumber()) {
        return std::string(BackspaceKey);
    }
    // The trailing number moves back into the display for editing, and the operator before it
    // becomes pending again. The return value is the last character of the new entry.
    SetDisplay(parser->LastToken()->Digit());
    parser->RemoveLastToken();
    if (LastTokenIsOperator()) {
        pendingOperator = parser->LastToken()->op->name;
        parser->RemoveLastToken();
    }
    return LastCharacter(entry);
}

void Calculator::DeleteLastChar() {
    PopLastCharacter(entry);
    committed = false;
}

std::string Calculator::DisplayString() {
    if (entry.empty()) {
        return "0";
    }
    const std::string& separator = GroupingSeparator();
    // Separators are stripped from entry itself and re-inserted, so the stored entry keeps the
    // current grouping. For this reason the method is not const.
    ReplaceAll(entry, separator, "");
    if (AddSeparator()) {
        GroupLeadingDigits(entry, separator);
    }
    return entry;
}

std::string Calculator::EquationString() const {
    // One copy of the parser's kept text, with room for what follows it.
    const std::string& expression = parser->Text();
    std::string text;
    // Three extra bytes cover the space before the pending operator and the trailing " =".
    text.reserve(expression.size() + pendingOperator.size() + 3);
    text = expression;
    if (!pendingOperator.empty()) {
        text += " " + pendingOperator;
    }
    if (resultShown && !text.empty()) {
        text += " =";
    }
    return text;
}

bool Calculator::HasMemory() const {
    return !mpfr_zero_p(memory->Value());
}

void Calculator::SetMemory(const EqDigit& value) {
    *memory = value;
}

void Calculator::SetDisplay(EqDigit* value) {
    if (value == nullptr) {
        entry = parser->ErrorText();
        return;
    }
    // An empty text from the number shows the parser's error if it has one; otherwise the display
    // is left empty.
    std::string text = value->ToString(displayDigits);
    if (!text.empty()) {
        entry = std::move(text);
    } else if (!parser->ErrorMessage().empty()) {
        entry = parser->ErrorText();
    } else {
        entry.clear();
    }
}

void Calculator::ShowParserResult() {
    if (parser->Evaluate()) {
        SetDisplay(parser->Result());
    } else {
        entry = parser->ErrorText();
    }
}

bool Calculator::IsUnary(const std::string& name) {
    return EqParser::IsUnaryOperator(name);
}

// An expression taken whole (pasted, appended or restored), with no key pressed since.
bool Calculator::IsWholeExpressionState() const {
    return pendingOperator.empty() && lastKey.empty() && !lastOperand && parser->TokenCount() > 0;
}

bool Calculator::LastTokenIsNumber() const {
    const EqToken* last = parser->LastToken();
    return last != nullptr && last->IsNumber();
}

bool Calculator::LastTokenIsOperator() const {
    const EqToken* last = parser->LastToken();
    return last != nullptr && last->op != nullptr;
}
