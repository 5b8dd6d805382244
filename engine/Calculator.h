#pragma once

#include "EqFailure.h"

#include <mpfr.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class EqDigit;
class EqParser;

// The engine behind the keypad. The screens hand it the title of every pressed key and
// read back the entry for the display and the expression for the equation line.
// Between keys it keeps the number being typed, the expression built so far, the
// binary operator waiting for its right operand, the memory register and a few flags
// that say what the last key did. Main thread only.
class Calculator {
public:
    using LogCallback =
        std::function<void(const std::string& expression, const std::string& result)>;
    using ClickCallback = std::function<void()>;
    // (result, first, second, rounding) in MPFR's calling convention.
    using MemoryOp = std::function<int(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>;

    // Sets the 256-bit working precision before any number exists, and the engine-wide
    // number format.
    Calculator(bool addSeparator, const std::string& groupingSeparator,
               const std::string& decimalSeparator);
    ~Calculator();

    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    // One key press, by the button's title.
    void Press(const std::string& label);
    // The display text; regroups the entry in place.
    std::string DisplayString();
    std::string EquationString() const;
    // The clear key reads "C" (true) or "AC" (false).
    [[nodiscard]] bool IsEnteringNumber() const;
    // The display shows the result of "=": the next key starts from it, not from the
    // expression that gave it.
    [[nodiscard]] bool IsResultShown() const { return resultShown; }
    // The memory holds a value other than zero.
    [[nodiscard]] bool HasMemory() const;
    void SetMemory(const EqDigit& value);

    static void SetSeparators(bool addSeparator, const std::string& groupingSeparator,
                              const std::string& decimalSeparator);
    void SetAddSeparator(bool on);
    void SetLogCallback(const LogCallback& callback);
    void SetClickCallback(const ClickCallback& callback);
    // Told of each failure to save or load the state (the parser's too), after it is printed.
    void SetFailureCallback(const FailureCallback& callback);

    // The equation line followed directly by the entry while it is still being typed.
    std::string PendingExpression();
    // The text is one of the binary operator signs a keyboard can type.
    [[nodiscard]] bool IsOperatorText(const std::string& text) const;
    // Types a text into the entry, or takes a text with "=" as the whole expression.
    void PasteText(const std::string& text);
    // The expression's radian trigonometric functions become the degree forms that the
    // keys give in degree mode, so a typed sin(30) means what the sin key means there.
    void UseDegreeFunctions();
    // Appends an expression from the log to the current one.
    void AppendExpression(const std::string& text);

    // The saved form of the state; empty when it cannot be written.
    [[nodiscard]] std::vector<char> Save();
    // Replaces the state by a saved one; on a failure the failure is printed, the
    // calculator reset and false returned, so the caller can keep the bytes.
    bool Load(const std::vector<char>& bytes);

private:
    // Key names the dispatcher compares against.
    static constexpr std::string_view DigitKeys = "0123456789";
    static constexpr std::string_view EqualsKey = "=";
    static constexpr std::string_view DeleteKey = "D";
    static constexpr std::string_view ClearKey = "C";
    static constexpr std::string_view AllClearKey = "AC";
    static constexpr std::string_view BackspaceKey = "<-";
    static constexpr std::string_view MemAddKey = "M+";
    static constexpr std::string_view MemClearKey = "MC";
    static constexpr std::string_view MemRecallKey = "MR";
    static constexpr std::string_view MemStoreKey = "MS";
    static constexpr std::string_view MemSubKey = "M-";
    static constexpr std::string_view CloseParenKey = ")";
    static constexpr std::string_view OpenParenKey = "(";
    static constexpr std::string_view SignKey = "+/-";
    static constexpr std::string_view PercentKey = "%";
    static constexpr std::string_view ExponentKey = "e";

    // Key machine.
    static std::string NormalizeKey(const std::string& label);
    static bool IsNumberEntryKey(const std::string& key);
    static bool IsDigitKey(std::string_view key);
    static bool IsDigitRun(std::string_view text);
    void PullBackTrailingNumber(const std::string& key);
    bool DispatchKey(std::string& key);
    void FinishKey(const std::string& key);
    void EnterNumber(const std::string& key);
    void SetPendingOperator(const std::string& key);
    // The clear key: the entry while a number is entered, otherwise ClearAll.
    void Clear();
    void ClearEntry();
    // Everything but the memory.
    void ClearAll();
    std::string Backspace();
    std::string TakeBackFromExpression();
    void DeleteLastChar();
    void SetDisplay(EqDigit* value);
    void ShowParserResult();

    // Operations.
    void PressOperator(const std::string& key);
    void CloseParen();
    void OpenParen();
    void PressBinaryOperator();
    void PressFunction(const std::string& key);
    void PushPendingValue();
    void ShowRunningResult();
    void Equals();
    [[nodiscard]] bool HasNothingToEvaluate() const;
    void CompleteCalculation();
    void RepeatLastOperation();
    std::unique_ptr<EqDigit> CurrentValue();
    std::unique_ptr<EqDigit> DisplayValue();
    void Percent();
    void ToggleSign();
    void MemoryClear();
    void PerformMemAdd();
    void PerformMemSub();
    void PerformMemOp(const MemoryOp& op);
    void TypeText(const std::string& text);
    void StartTypedNumber(const std::string& key, bool negative);

    // Helpers over the expression.
    static bool IsUnary(const std::string& name);
    bool LastTokenIsNumber() const;
    bool LastTokenIsOperator() const;
    bool IsWholeExpressionState() const;

    void ResetAfterFailedLoad();

    std::string entry;
    bool resultShown = false;
    bool committed = false;
    bool closedParen = false;
    std::unique_ptr<EqDigit> lastOperand;
    std::unique_ptr<EqDigit> pendingValue;
    std::unique_ptr<EqDigit> memory;
    std::unique_ptr<EqParser> parser;
    std::string lastOperator;
    std::string lastKey;
    std::string pendingOperator;
    int displayDigits = 20;
    int parserDigits = 20;
    LogCallback logCallback;
    ClickCallback clickCallback;
    FailureCallback failureCallback;
};
