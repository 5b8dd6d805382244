#pragma once

#include "EqFailure.h"
#include "EqOperator.h"
#include "EqToken.h"

#include <string>
#include <string_view>
#include <vector>

class EqDigit;

// An infix expression as a list of tokens, evaluated with an operator stack and a
// value stack. The parser owns its tokens and the numbers on its value stack; the
// operator rows are static and shared.
class EqParser {
public:
    // An empty parser; a non-empty text is parsed and evaluated at once.
    explicit EqParser(const std::string& text = "");
    ~EqParser();

    EqParser(const EqParser&) = delete;
    EqParser& operator=(const EqParser&) = delete;

    // Replaces the tokens by those of the text; stacks and error stay as they are.
    void Parse(std::string_view text);
    bool Evaluate();
    // Evaluates the tokens from `start` to the end, closing open parentheses.
    bool EvaluateFrom(long start);
    [[nodiscard]] bool HasResult() const { return !values.empty(); }
    // The top of the value stack; valid while HasResult() and until the next
    // evaluation, clearing or destruction.
    [[nodiscard]] EqDigit* Result() const;
    [[nodiscard]] std::string ErrorMessage() const { return error; }
    // "" without an error, else the error as shown to the user.
    [[nodiscard]] std::string ErrorText() const;
    // The expression as text, numbers with `digits` significant digits.
    [[nodiscard]] std::string ToString() const;
    // The same text, kept by the parser until its tokens next change.
    [[nodiscard]] const std::string& Text() const;
    void SetDigits(int count);

    // Token list. The parser takes ownership of the number.
    bool PushDigit(EqDigit* value);
    // Appends a whole number from 1 to EqToken::MaxWholeNumber, held without an EqDigit.
    void PushWholeNumber(unsigned long value);
    bool PushOperator(const std::string& name);
    // Inserts the row found for the name (prefix match); false when there is none.
    bool InsertOperator(const std::string& name, long index);
    // Appends a token for a row of the operator table.
    void PushRow(const EqOperator* row);
    [[nodiscard]] long TokenCount() const { return static_cast<long>(tokens.size()); }
    [[nodiscard]] const EqToken* LastToken() const;
    [[nodiscard]] EqToken* LastToken();
    [[nodiscard]] std::string LastTokenText() const;
    void RemoveLastToken();
    // Every radian trigonometric function becomes its degree form ("sin" → "sind").
    void UseDegreeFunctions();
    // Count of "(" tokens minus count of ")" tokens.
    [[nodiscard]] int OpenParenCount() const;
    void ClearTokens();
    void ClearValues();
    // Tokens, values and operator stack; the error stays.
    void Clear();
    // Appends the tokens of the text when the text evaluates on its own.
    void AppendExpression(const std::string& text);
    [[nodiscard]] static bool IsFunction(const std::string& name);
    [[nodiscard]] static bool IsUnaryOperator(const std::string& name);

    // The last operand: a number or a parenthesised group with the functions and
    // minus signs in front of it.
    [[nodiscard]] long LastOperandStart() const;
    // Puts "_", a function or "x!" in front of the last operand; "_" in front of an
    // operand that already starts with "_" takes that one away instead.
    void ApplyToLastOperand(const std::string& name);
    [[nodiscard]] bool LastOperandHasFunction() const;
    [[nodiscard]] EqToken* LastOperandFunction();
    void RemoveFunctionFromLastOperand();
    // The value of the last operand alone, owned by the parser, or null.
    EqDigit* EvaluateLastOperand();

    // Told of each failure of Save and Load, after it is printed.
    void SetFailureCallback(const FailureCallback& callback) { failureCallback = callback; }
    // The saved form of the parser (reads the value of every number). A failure is
    // printed and passed on.
    [[nodiscard]] std::vector<char> Save();
    // Replaces error, stacks, tokens and flag by those of a saved form. On a failure the
    // parser is cleared, the failure printed and passed on.
    void Load(const std::vector<char>& bytes);

private:
    void PushToken(EqToken token);
    void DeleteTokenAt(long index);
    void InsertRow(const EqOperator* row, long index);
    // The text is out of date from the token at `index` on.
    void TokensChangedFrom(long index) const;
    bool EvaluateOperator(const EqOperator* row, int& depth);
    bool CloseGroup(bool closing);
    void PushWithPrecedence(const EqOperator* row);
    bool ApplyTopOperator();
    bool Finish();
    void WriteToken(std::string& out, long& index) const;
    void WriteSimpleToken(std::string& out, const EqToken& token) const;
    void WriteOperand(std::string& out, long& index) const;
    [[nodiscard]] bool GroupNeedsParentheses(long open, long last) const;

    std::string error;
    FailureCallback failureCallback;
    std::vector<const EqOperator*> opStack;
    std::vector<EqDigit*> values; // owned
    std::vector<EqToken> tokens;
    bool evaluated = false;
    int digits = 20;
    // The written text, good up to the first changed token; `textStarts` holds, for one in
    // every few top-level tokens written, its index and where its text begins.
    struct TextStart {
        long token;
        std::size_t offset;
    };
    mutable std::string text;
    mutable std::vector<TextStart> textStarts;
    mutable long firstChangedToken = 0;
};
