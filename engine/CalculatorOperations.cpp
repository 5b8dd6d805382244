// Operator, "=", percent, sign, memory, paste and append operations of Calculator.
#include "Calculator.h"

#include "EqDigit.h"
#include "EqEngine.h"
#include "EqMpfr.h"
#include "EqParser.h"
#include "EqToken.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Operator signs a keyboard types, each matched whole.
constexpr std::array<std::string_view, 9> OperatorSigns = {"+", "-", "/", "%", "*",
                                                           "^", "÷", "−", "×"};

std::unique_ptr<EqDigit> CopyOrZero(const EqDigit* digit) {
    return digit != nullptr ? std::make_unique<EqDigit>(*digit) : std::make_unique<EqDigit>("0");
}

// Replaces the number by a plain value, so that no text cached for its old value
// outlives it.
void ReplaceValue(EqDigit& digit, MpfrValue value) {
    digit = EqDigit(std::move(value));
}

void Negate(EqDigit& digit) {
    MpfrValue negated = CopyMpfrValue(digit.Value());
    mpfr_neg(negated.get(), negated.get(), MPFR_RNDN);
    ReplaceValue(digit, std::move(negated));
}

} // namespace

void Calculator::PressOperator(const std::string& key) {
    const bool unary = IsUnary(key);
    if (IsWholeExpressionState()) {
        // The key continues an expression taken whole; a binary operator only waits.
        if (unary) {
            parser->ApplyToLastOperand(key);
        } else if (key == CloseParenKey) {
            parser->PushOperator(key);
        }
    } else if (key == CloseParenKey) {
        CloseParen();
    } else if (key == OpenParenKey) {
        OpenParen();
    } else if (unary) {
        PressFunction(key);
    } else {
        PressBinaryOperator();
    }
    if (unary || key == CloseParenKey || key == OpenParenKey) {
        pendingOperator.clear();
    } else {
        SetPendingOperator(key);
    }
    resultShown = false;
    committed = true;
}

void Calculator::CloseParen() {
    if (!pendingOperator.empty() || !committed) {
        PushPendingValue();
    }
    const EqToken* last = parser->LastToken();
    if (lastKey == OpenParenKey && last != nullptr && last->Is("(")) {
        // An empty pair leaves nothing behind.
        parser->RemoveLastToken();
        return;
    }
    parser->PushOperator(std::string(CloseParenKey));
    SetDisplay(parser->EvaluateLastOperand());
}

// The entry is not pushed: there is no implied multiplication.
void Calculator::OpenParen() {
    if (!pendingOperator.empty()) {
        parser->PushOperator(pendingOperator);
    }
    parser->PushOperator(std::string(OpenParenKey));
}

void Calculator::PressBinaryOperator() {
    if (!committed || lastKey == OpenParenKey) {
        PushPendingValue();
        ShowRunningResult();
    } else if (IsUnary(lastKey) || lastKey == CloseParenKey) {
        ShowRunningResult();
    }
    // Otherwise the operator only replaces the pending one.
}

void Calculator::PressFunction(const std::string& key) {
    if (!closedParen && !IsUnary(lastKey)) {
        PushPendingValue();
    }
    parser->ApplyToLastOperand(key);
    EqDigit* value = parser->EvaluateLastOperand();
    if (value == nullptr) {
        entry = parser->ErrorText();
    } else {
        SetDisplay(value);
    }
}

void Calculator::PushPendingValue() {
    pendingValue = CurrentValue();
    if (!pendingOperator.empty()) {
        parser->PushOperator(pendingOperator);
    }
    parser->PushDigit(pendingValue.release());
}

void Calculator::ShowRunningResult() {
    if (parser->TokenCount() >= 2) {
        ShowParserResult();
    }
}

void Calculator::Equals() {
    // A new object, or an expression taken whole: nothing to push.
    const bool takenWhole = pendingOperator.empty() && !pendingValue && lastKey.empty();
    if (!takenWhole) {
        resultShown ? RepeatLastOperation() : CompleteCalculation();
    }
    pendingOperator.clear();
    std::string expression = EquationString();
    TrimChars(expression, "= ");
    ShowParserResult();
    if (logCallback) {
        logCallback(expression, DisplayString());
    }
    resultShown = true;
    committed = false;
}

// A new object shows 0 and has no expression; after a result, "=" repeats the last
// operation only when one was kept (a whole expression taken from a text keeps none).
bool Calculator::HasNothingToEvaluate() const {
    if (resultShown) {
        return !parser->HasResult() || (!lastOperand && !IsUnary(lastOperator));
    }
    return pendingOperator.empty() && !pendingValue && lastKey.empty() && parser->TokenCount() == 0;
}

// The first "=": pushes the right operand and keeps what a repeated "=" applies again.
void Calculator::CompleteCalculation() {
    if (!committed) {
        if (!pendingOperator.empty()) {
            lastOperator = pendingOperator;
        }
        PushPendingValue();
        lastOperand = std::make_unique<EqDigit>(*parser->LastToken()->Digit());
    } else if (IsUnary(lastKey)) {
        lastOperator = lastKey; // the function is already in the expression
    } else if (lastKey == CloseParenKey) {
        EqDigit* group = parser->EvaluateLastOperand();
        lastOperand = group != nullptr ? std::make_unique<EqDigit>(*group) : nullptr;
    }
    // Otherwise a pending operator without its right operand is dropped.
}

// A repeated "=": the tokens were dropped by Press, the result is kept.
void Calculator::RepeatLastOperation() {
    if (!parser->HasResult()) {
        return;
    }
    if (lastOperand) {
        parser->PushDigit(new EqDigit(*parser->Result()));
        if (!lastOperator.empty()) {
            parser->PushOperator(lastOperator);
            parser->PushDigit(new EqDigit(*lastOperand));
        }
    } else if (IsUnary(lastOperator)) {
        parser->PushDigit(new EqDigit(*parser->Result()));
        parser->ApplyToLastOperand(lastOperator);
    }
}

std::unique_ptr<EqDigit> Calculator::CurrentValue() {
    if (lastKey == MemRecallKey) {
        // The memory at full precision, with the sign shown in the entry.
        MpfrValue value = CopyMpfrValue(memory->Value());
        mpfr_abs(value.get(), value.get(), MPFR_RNDN);
        if (entry.starts_with('-')) {
            mpfr_neg(value.get(), value.get(), MPFR_RNDN);
        }
        return std::make_unique<EqDigit>(std::move(value));
    }
    if (lastKey == EqualsKey) {
        const bool valid = parser->HasResult() && parser->ErrorMessage().empty();
        return CopyOrZero(valid ? parser->Result() : nullptr);
    }
    if (IsUnary(lastKey) || lastKey == CloseParenKey) {
        return CopyOrZero(parser->EvaluateLastOperand());
    }
    if (lastKey != OpenParenKey && committed && parser->TokenCount() > 0 && parser->HasResult()) {
        return std::make_unique<EqDigit>(*parser->Result());
    }
    return DisplayValue();
}

std::unique_ptr<EqDigit> Calculator::DisplayValue() {
    return std::make_unique<EqDigit>(DisplayString());
}

void Calculator::Percent() {
    if (closedParen) {
        return;
    }
    const bool additive =
        pendingOperator == "+" || pendingOperator == "-" || pendingOperator == "−";
    MpfrValue runningTotal;
    if (parser->TokenCount() > 0 && additive && parser->Evaluate() && parser->HasResult()) {
        runningTotal = CopyMpfrValue(parser->Result()->Value());
    }
    MpfrValue value = CopyMpfrValue(CurrentValue()->Value());
    mpfr_div_si(value.get(), value.get(), 100, MPFR_RNDN);
    if (runningTotal) {
        mpfr_mul(value.get(), value.get(), runningTotal.get(), MPFR_RNDN);
    }
    EqDigit shown(std::move(value));
    SetDisplay(&shown);
}

void Calculator::ToggleSign() {
    if (entry.starts_with('-')) {
        entry.erase(0, 1);
    } else {
        entry = "-" + entry;
    }
    if (lastKey == CloseParenKey || IsUnary(lastKey)) {
        parser->ApplyToLastOperand("_");
    } else if (resultShown) {
        // A repeated "=" continues from the negated result with the negated operand.
        if (lastOperand) {
            Negate(*lastOperand);
        }
        if (parser->HasResult()) {
            Negate(*parser->Result());
        }
    }
}

void Calculator::MemoryClear() {
    memory->SetText("0");
}

void Calculator::PerformMemAdd() {
    PerformMemOp([](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rnd) {
        return mpfr_add(r, a, b, rnd);
    });
}

void Calculator::PerformMemSub() {
    PerformMemOp([](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rnd) {
        return mpfr_sub(r, a, b, rnd);
    });
}

// Finishes the pending calculation (closing groups and pressing "=") and combines its
// value into the memory.
void Calculator::PerformMemOp(const MemoryOp& op) {
    while (parser->OpenParenCount() > 0) {
        Press(std::string(CloseParenKey));
    }
    EqParser pending(PendingExpression());
    pending.SetDigits(parserDigits);
    std::unique_ptr<EqDigit> value;
    if (pending.Evaluate()) {
        if (parser->TokenCount() > 0) {
            Press(std::string(EqualsKey));
        }
        value = std::make_unique<EqDigit>(*pending.Result());
    } else {
        value = CurrentValue();
    }
    mpfr_ptr stored = memory->Value();
    op(stored, stored, value->Value(), MPFR_RNDN);
    // "MR" must show the new value, not a text cached for the old one.
    ReplaceValue(*memory, CopyMpfrValue(stored));
}

std::string Calculator::PendingExpression() {
    std::string text = EquationString();
    if (!committed) {
        text += entry;
    }
    return text;
}

bool Calculator::IsOperatorText(const std::string& text) const {
    return !IsNumberEntryKey(text) && std::ranges::find(OperatorSigns, text) != OperatorSigns.end();
}

void Calculator::PasteText(const std::string& text) {
    if (text.empty()) {
        return;
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        TypeText(text);
        return;
    }
    std::string expression = text.substr(0, equals);
    // "=" alone holds no expression: the "=" that follows acts on what is shown.
    if (TrimChars(expression, " ").empty()) {
        return;
    }
    // The text before "=" becomes the whole expression; the next "=" evaluates it.
    ClearAll();
    parser->Parse(expression);
}

void Calculator::UseDegreeFunctions() {
    parser->UseDegreeFunctions();
}

// Types the number characters of a text, each as a key press; everything else is
// skipped. The text is one number: it replaces the number being typed, and a minus at
// its start is its sign, so the sign survives wherever the number lands. A minus right
// after an accepted "e" is the exponent's.
void Calculator::TypeText(const std::string& text) {
    const std::string& grouping = GroupingSeparator();
    bool started = false;
    bool negative = false;
    bool afterExponent = true;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!grouping.empty() && text.compare(at, grouping.size(), grouping) == 0) {
            continue;
        }
        const std::string byte = text.substr(at, 1);
        const bool pi = text.compare(at, 2, "π") == 0;
        if (afterExponent && (byte == "-" || text.compare(at, 3, "−") == 0)) {
            if (!started) {
                negative = true;
            } else if (entry.ends_with(ExponentKey)) {
                entry += "-";
            }
        } else if (IsNumberEntryKey(byte) || pi) {
            const std::string key = pi ? "π" : byte;
            if (started) {
                Press(key);
            } else {
                StartTypedNumber(key, negative);
                started = true;
            }
        }
        afterExponent = byte == ExponentKey;
    }
}

// The first key of a typed number: a number being typed, or the trailing number of an
// expression taken whole, is replaced rather than continued.
void Calculator::StartTypedNumber(const std::string& key, bool negative) {
    PullBackTrailingNumber(key);
    if (!committed) {
        ClearEntry();
    }
    Press(key);
    if (negative) {
        ToggleSign();
    }
}

void Calculator::AppendExpression(const std::string& text) {
    if (closedParen || resultShown) {
        ClearAll();
    }
    if (IsEnteringNumber()) {
        ClearEntry();
    }
    if (!pendingOperator.empty()) {
        parser->PushOperator(pendingOperator);
        pendingOperator.clear();
    }
    parser->AppendExpression(text);
    lastKey.clear();
    lastOperator.clear();
    const EqToken* last = parser->LastToken();
    closedParen = last != nullptr && last->Is(")");
    resultShown = false;
    if (LastTokenIsNumber()) {
        // The trailing number comes back into the entry, as if it had been typed.
        Backspace();
    }
}
