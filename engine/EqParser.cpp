/*
 * Keeps an expression as a token list and evaluates it by the shunting-yard method. EvaluateFrom
 * sends numbers to the value stack and operator rows through EvaluateOperator, CloseGroup and
 * PushWithPrecedence to the operator stack; ApplyTopOperator computes in place into the left or
 * only value, and Finish drains what remains. Every edit of the token list goes through
 * TokensChangedFrom, which lowers firstChangedToken so that Text rewrites only from a recorded
 * start at or before it. The last-operand methods find where the trailing number or group begins
 * and insert or remove a minus, function or "x!" in front of it.
 */
#include "EqParser.h"

#include "EqDigit.h"
#include "EqEngine.h"
#include "EqSpareDigits.h"
#include "EqToken.h"
#include "EqTokenizer.h"
#include "EqVector.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Error keys: ErrorText passes them to Translate, and Finish compares the error with Undefined by
// content.
const char* const MismatchedParenthesis = "Mismatched Parenthesis";
const char* const Undefined = "Undefined";
const char* const InvalidEquation = "Invalid Equation";

bool RowIs(const EqOperator* row, const char* name) {
    return EqToken::RowIs(row, name);
}

// A start kept per token would take more memory than the text itself; one per few tokens
// costs an edit no more than rewriting those few.
constexpr long kTokensPerTextStart = 16;

// Looked up once, on the first call; EvaluateFrom applies this row to close groups still open
// after the last token.
const EqOperator* CloseParenRow() {
    static const EqOperator* const row = FindOperator(")");
    return row;
}

} // namespace

// An empty text leaves no tokens and no evaluation, so error stays empty and there is no result.
EqParser::EqParser(const std::string& text) {
    if (!text.empty()) {
        Parse(text);
        EvaluateFrom(0);
    }
}

EqParser::~EqParser() {
    ClearTokens();
    ClearValues();
}

// Numbers are written with `digits` significant digits, so a new count makes the whole cached text
// stale; an equal count keeps it.
void EqParser::SetDigits(int count) {
    if (count != digits) {
        TokensChangedFrom(0);
    }
    digits = count;
}

// ---- Tokenizing

void EqParser::Parse(std::string_view text) {
    ClearTokens();
    // A text has at most one token per byte. Reserving that bound spares the regrowing,
    // whose copies would touch twice the memory of a long paste; pages of the bound that
    // are never written are never mapped in.
    tokens.reserve(text.size());
    EqTokenizer(*this).Read(text);
}

// ---- Evaluating

bool EqParser::Evaluate() {
    return EvaluateFrom(0);
}

// Each run starts from empty stacks and no error. A negative start counts from 0; a start past the
// last token goes straight to Finish with no values and fails as Invalid Equation.
bool EqParser::EvaluateFrom(long start) {
    error.clear();
    ClearValues();
    opStack.clear();
    start = std::max(start, 0L);
    const long count = TokenCount();
    if (start < count) {
        int depth = 0;
        // Past the last token, open parentheses are closed one by one.
        for (long i = start; i < count || depth > 0; ++i) {
            // Null past the last token, where the ")" row is applied instead.
            const EqToken* token = i < count ? &tokens[static_cast<std::size_t>(i)] : nullptr;
            if (token != nullptr && token->IsNumber()) {
                if (!token->HasValue()) {
                    // Reading the value drops the typed text, which changes what is written.
                    TokensChangedFrom(i);
                }
                values.push_back(token->CopyValue());
            } else if (!EvaluateOperator(token != nullptr ? token->op : CloseParenRow(), depth)) {
                return false;
            }
        }
        if (!opStack.empty() && (RowIs(opStack.back(), "(") || RowIs(opStack.back(), ")"))) {
            error = MismatchedParenthesis;
            return false;
        }
    }
    return Finish();
}

// Functions and "(" wait on the stack; ")" and "," reduce the innermost group, and only ")" lowers
// depth. depth counts the "(" still open, so EvaluateFrom knows how many to close at the end.
bool EqParser::EvaluateOperator(const EqOperator* row, int& depth) {
    if (row->kind == EqKindFunction) {
        opStack.push_back(row);
        return true;
    }
    if (RowIs(row, "(")) {
        opStack.push_back(row);
        ++depth;
        return true;
    }
    const bool closing = RowIs(row, ")");
    if (closing || RowIs(row, ",")) {
        if (closing) {
            --depth;
        }
        return CloseGroup(closing);
    }
    PushWithPrecedence(row);
    return true;
}

// Applies what stands above the innermost "("; a ")" then removes that "(" and
// applies a function in front of it.
bool EqParser::CloseGroup(bool closing) {
    // A failed application (too few values) stops the loop; unless "(" is then on top, the error
    // becomes Mismatched Parenthesis, as it does when no "(" is open at all.
    while (!opStack.empty() && !RowIs(opStack.back(), "(")) {
        if (!ApplyTopOperator()) {
            break;
        }
    }
    if (opStack.empty() || !RowIs(opStack.back(), "(")) {
        error = MismatchedParenthesis;
        return false;
    }
    // A comma leaves its "(" on the stack for the next argument. Only ")" removes it and then
    // applies a function standing before it, so "sin ( 1 )" applies sin to 1.
    if (closing) {
        opStack.pop_back();
        if (!opStack.empty() && opStack.back()->kind == EqKindFunction) {
            (void)ApplyTopOperator();
        }
    }
    return true;
}

void EqParser::PushWithPrecedence(const EqOperator* row) {
    while (!opStack.empty()) {
        const EqOperator* top = opStack.back();
        // Left-associative rows first apply tops of equal or higher precedence, so 8 - 3 - 2
        // becomes (8 - 3) - 2 = 3. Right-associative rows apply only higher ones, so equal rows
        // stack and group from the right. EqAssocNone rows apply nothing first. A "(" on top
        // (precedence 0) stops the loop for any row of higher precedence.
        const bool bindsFirst = (row->assoc == EqAssocLeft && top->precedence >= row->precedence) ||
                                (row->assoc == EqAssocRight && top->precedence > row->precedence);
        if (!bindsFirst || !ApplyTopOperator()) {
            break;
        }
    }
    opStack.push_back(row);
}

bool EqParser::ApplyTopOperator() {
    // The row is popped before the left operand is checked, so a binary row missing its left value
    // is dropped along with its right value.
    if (opStack.empty() || values.empty()) {
        return false;
    }
    const EqOperator* row = opStack.back();
    opStack.pop_back();
    EqDigit* right = values.back();
    values.pop_back();
    // One-operand rows work in place on the top value; a row without unFn leaves it unchanged.
    if (row->unary != 0) {
        if (row->unFn != nullptr) {
            row->unFn(right->Value(), right->Value(), MPFR_RNDN);
        }
        values.push_back(right);
        return true;
    }
    if (values.empty()) {
        EqSpareDigits::Recycle(right);
        return false;
    }
    EqDigit* left = values.back();
    // Division by zero is flagged before binFn runs, while right is still held.
    if ((RowIs(row, "/") || RowIs(row, "\u00F7")) && mpfr_zero_p(right->Value())) {
        // The quotient is still computed; the result will read "Undefined".
        error = Undefined;
    }
    if (row->binFn != nullptr) {
        // The result goes into left, which stays on the stack; right is recycled.
        row->binFn(left->Value(), left->Value(), right->Value(), MPFR_RNDN);
    }
    EqSpareDigits::Recycle(right);
    return true;
}

bool EqParser::Finish() {
    // Applies until a row fails or the stack empties. Success needs exactly one value left: "5 +"
    // drops both the row and the 5 and fails, and "2 3" leaves two values and fails too.
    while (ApplyTopOperator()) {
    }
    if (values.size() == 1) {
        if (error == Undefined) {
            // Division by zero still counts as success; only the result's text is set to
            // Undefined.
            values.back()->SetText(Undefined);
        }
        return true;
    }
    error = InvalidEquation;
    return false;
}

EqDigit* EqParser::Result() const {
    return values.empty() ? nullptr : values.back();
}

std::string EqParser::ErrorText() const {
    return error.empty() ? std::string() : Translate(error);
}

// ---- Writing

std::string EqParser::ToString() const {
    return Text();
}

// Rewrites from the last kept top-level token start at or before the first changed one;
// everything before it is written from unchanged tokens. A token can only be affected by
// tokens after it through "x!", which writes its whole operand, so that start is safe.
const std::string& EqParser::Text() const {
    // Finds the last recorded start whose token is not after firstChangedToken. With starts at
    // tokens 0, 16 and 32 and token 20 changed, upper_bound yields 32 and the step back gives 16.
    // The text is cut to that start's offset and rewritten from token 16. With nothing changed,
    // the last start is still rewritten.
    auto kept = std::upper_bound(
        textStarts.begin(), textStarts.end(), firstChangedToken,
        [](long changed, const TextStart& start) { return changed < start.token; });
    long next = 0;
    if (kept != textStarts.begin()) {
        --kept;
        next = kept->token;
        text.resize(kept->offset);
        // The kept start is erased as well; the loop records it again at i == next.
        textStarts.erase(kept, textStarts.end());
    } else {
        text.clear();
        textStarts.clear();
    }
    for (long i = next; i < TokenCount(); ++i) {
        // i == next is tested first, so back() is never read on an empty list. WriteToken can move
        // i past an "x!" operand, so starts fall only where a top-level token begins, at least 16
        // tokens apart.
        if (i == next || i - textStarts.back().token >= kTokensPerTextStart) {
            textStarts.push_back({i, text.size()});
        }
        WriteToken(text, i);
    }
    firstChangedToken = TokenCount();
    return text;
}

void EqParser::TokensChangedFrom(long index) const {
    // Only ever lowers the mark. It is const because the cache members are mutable.
    firstChangedToken = std::min(firstChangedToken, std::max(index, 0L));
}

void EqParser::WriteToken(std::string& out, long& index) const {
    // "x!" stands before its operand in the token list but is written after it, so the tokens x!,
    // 3 become "3!".
    if (tokens[static_cast<std::size_t>(index)].Is("x!")) {
        WriteOperand(out, index);
        out += '!';
    } else {
        WriteSimpleToken(out, tokens[static_cast<std::size_t>(index)]);
    }
}

void EqParser::WriteSimpleToken(std::string& out, const EqToken& token) const {
    // Unary minus "_" is written "-"; functions, parentheses and the comma are written bare; other
    // operators get a space on each side, as in "2 + 3".
    if (token.IsNumber()) {
        out += token.NumberText(digits);
    } else if (token.Is("_")) {
        out += '-';
    } else if (token.op->kind != EqKindOperator) {
        out += token.op->name;
    } else {
        out += ' ';
        out += token.op->name;
        out += ' ';
    }
}

// Writes the tokens after the "x!" at `index` up to the end of its operand: a number
// or a parenthesised group with what stands in front of it. Leaves `index` at the
// last token written. A nested "x!" writes its own operand and "!" first; the nesting
// is kept in `depths` (parenthesis depth per open operand, innermost last) rather than
// on the call stack, so a long chain of "!" cannot overflow it.
void EqParser::WriteOperand(std::string& out, long& index) const {
    // Example: x!, (, 3, +, 4, ) writes "(3 + 4)" and leaves index at the ")"; WriteToken adds the
    // "!". For x!, x!, 3 the inner level ends at 3 and writes "!", which also completes the outer
    // level, giving "3!!".
    std::vector<int> depths{0};
    bool tokenWritten = false;
    for (;;) {
        const bool complete = tokenWritten && depths.back() == 0 &&
                              (tokens[static_cast<std::size_t>(index)].IsNumber() ||
                               tokens[static_cast<std::size_t>(index)].Is(")"));
        // Running out of tokens ends every open level, so a trailing "x!" with no operand writes
        // only its "!".
        if (complete || index + 1 >= TokenCount()) {
            depths.pop_back();
            if (depths.empty()) {
                return;
            }
            out += '!';
            // The finished nested operand counts as written, so the enclosing level can end on
            // this same number or ")".
            tokenWritten = true;
            continue;
        }
        ++index;
        const EqToken* token = &tokens[static_cast<std::size_t>(index)];
        if (token->Is("(")) {
            ++depths.back();
        } else if (token->Is(")")) {
            --depths.back();
        }
        // A nested "x!" writes nothing yet; it opens a level whose "!" comes when that operand
        // ends.
        tokenWritten = !token->Is("x!");
        if (tokenWritten) {
            WriteSimpleToken(out, *token);
        } else {
            depths.push_back(0);
        }
    }
}

// ---- Token list

bool EqParser::PushDigit(EqDigit* value) {
    PushToken(EqToken(value));
    return true;
}

void EqParser::PushWholeNumber(unsigned long value) {
    PushToken(EqToken(value));
}

void EqParser::PushToken(EqToken token) {
    TokensChangedFrom(TokenCount());
    tokens.push_back(std::move(token));
    evaluated = false;
}

bool EqParser::PushOperator(const std::string& name) {
    return InsertOperator(name, -1);
}

bool EqParser::InsertOperator(const std::string& name, long index) {
    const EqOperator* row = FindOperator(name.c_str());
    if (row == nullptr) {
        return false;
    }
    InsertRow(row, index);
    return true;
}

void EqParser::PushRow(const EqOperator* row) {
    InsertRow(row, -1);
}

void EqParser::InsertRow(const EqOperator* row, long index) {
    // Negative or out-of-range indices are marked as an append, at the end.
    TokensChangedFrom(index < 0 || index > TokenCount() ? TokenCount() : index);
    InsertAt(tokens, EqToken(row), index);
    evaluated = false;
}

const EqToken* EqParser::LastToken() const {
    return tokens.empty() ? nullptr : &tokens.back();
}

EqToken* EqParser::LastToken() {
    return tokens.empty() ? nullptr : &tokens.back();
}

std::string EqParser::LastTokenText() const {
    const EqToken* last = LastToken();
    if (last == nullptr) {
        return "";
    }
    return last->IsNumber() ? last->NumberText(digits) : std::string(last->op->name);
}

void EqParser::RemoveLastToken() {
    if (!tokens.empty()) {
        DeleteTokenAt(-1);
    }
}

void EqParser::UseDegreeFunctions() {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // DegreeForm returns every other row unchanged, null included, so only tokens whose row is
        // replaced are marked changed.
        const EqOperator* degrees = DegreeForm(tokens[i].op);
        if (degrees != tokens[i].op) {
            tokens[i].op = degrees;
            TokensChangedFrom(static_cast<long>(i));
        }
    }
}

void EqParser::DeleteTokenAt(long index) {
    // An out-of-range index, such as the -1 from RemoveLastToken, marks the last token.
    TokensChangedFrom(index < 0 || index >= TokenCount() ? TokenCount() - 1 : index);
    (void)TakeAt(tokens, index);
}

// Negative when ")" tokens outnumber "(" tokens.
int EqParser::OpenParenCount() const {
    int count = 0;
    for (const EqToken& token : tokens) {
        if (token.Is("(")) {
            ++count;
        } else if (token.Is(")")) {
            --count;
        }
    }
    return count;
}

void EqParser::ClearTokens() {
    TokensChangedFrom(0);
    tokens.clear();
}

void EqParser::ClearValues() {
    for (EqDigit* value : values) {
        EqSpareDigits::Recycle(value);
    }
    values.clear();
}

void EqParser::Clear() {
    ClearTokens();
    ClearValues();
    opStack.clear();
}

void EqParser::AppendExpression(const std::string& text) {
    // The constructor already parses and evaluates; this second evaluation decides. An empty text
    // gives no tokens and fails, so nothing is appended.
    EqParser temporary(text);
    if (!temporary.Evaluate()) {
        return;
    }
    // The moved tokens join the end, and the temporary's list is cleared before it is destroyed.
    TokensChangedFrom(TokenCount());
    tokens.insert(tokens.end(), std::make_move_iterator(temporary.tokens.begin()),
                  std::make_move_iterator(temporary.tokens.end()));
    temporary.tokens.clear();
}

bool EqParser::IsFunction(const std::string& name) {
    // Prefix match: any name that begins with a function row's name counts; an empty name finds
    // nothing.
    const EqOperator* row = name.empty() ? nullptr : FindOperator(name.c_str());
    return row != nullptr && row->kind == EqKindFunction;
}

bool EqParser::IsUnaryOperator(const std::string& name) {
    const EqOperator* row = name.empty() ? nullptr : FindOperator(name.c_str());
    return row != nullptr && row->unary != 0;
}

// ---- Last operand

long EqParser::LastOperandStart() const {
    int depth = 0;
    // Scans backwards. A binary row at depth 0, or an unmatched "(", ends the operand just after
    // it; rows with nonzero unary are passed over and stay in it. For 2, +, (, 3, +, 4, ) the
    // inner "+" is at depth 1, so the result is 2. A trailing binary row gives TokenCount(),
    // meaning no operand; no boundary gives 0.
    for (long i = TokenCount() - 1; i >= 0; --i) {
        const EqToken* token = &tokens[static_cast<std::size_t>(i)];
        if (token->Is(")")) {
            ++depth;
        } else if (token->Is("(")) {
            if (depth == 0) {
                return i + 1;
            }
            --depth;
        } else if (depth == 0 && token->op != nullptr && token->op->unary == 0) {
            return i + 1;
        }
    }
    return 0;
}

void EqParser::ApplyToLastOperand(const std::string& name) {
    const long start = LastOperandStart();
    const bool hasOperand = start < TokenCount();
    // Applying "_" twice to the same operand cancels out.
    if (name == "_" && hasOperand && tokens[static_cast<std::size_t>(start)].Is("_")) {
        DeleteTokenAt(start);
        return;
    }
    if (name == "x!" && !hasOperand) {
        return;
    }
    // An unknown name inserts nothing and, not being a function, returns next.
    InsertOperator(name, start);
    if (!IsFunction(name)) {
        return;
    }
    // The old operand now begins at start + 1. Without one, the function gets empty parentheses:
    // sin, (, ) at the end.
    const bool wrapped = start + 1 < TokenCount() &&
                         tokens[static_cast<std::size_t>(start + 1)].Is("(") &&
                         tokens.back().Is(")");
    if (!wrapped) {
        InsertOperator("(", start + 1);
        PushOperator(")");
    }
}

bool EqParser::LastOperandHasFunction() const {
    const long start = LastOperandStart();
    if (start >= TokenCount()) {
        return false;
    }
    const EqOperator* row = tokens[static_cast<std::size_t>(start)].op;
    // A null row or a leading "_" means no function.
    return row != nullptr && row->unary != 0 && !RowIs(row, "_");
}

EqToken* EqParser::LastOperandFunction() {
    return LastOperandHasFunction() ? &tokens[static_cast<std::size_t>(LastOperandStart())]
                                    : nullptr;
}

void EqParser::RemoveFunctionFromLastOperand() {
    if (!LastOperandHasFunction()) {
        return;
    }
    const long count = TokenCount();
    const long start = LastOperandStart();
    // The parentheses are removed with the function unless a two-operand operator stands directly
    // inside. So sin, (, 2, ) becomes 2, while sin, (, 2, +, 3, ) becomes (, 2, +, 3, ). The ")"
    // is deleted first, so start + 1 still points at the "(".
    if (start < count - 2 && tokens.back().Is(")") &&
        tokens[static_cast<std::size_t>(start + 1)].Is("(") &&
        !GroupNeedsParentheses(start + 1, count - 3)) {
        DeleteTokenAt(count - 1);
        DeleteTokenAt(start + 1);
    }
    DeleteTokenAt(start);
}

// True when a two-operand operator stands directly inside the group opened at
// `open`, looking no further than `last`.
bool EqParser::GroupNeedsParentheses(long open, long last) const {
    int depth = 0;
    // Commas are excluded by their kind, and deeper groups by depth.
    for (long i = open; i <= last; ++i) {
        const EqOperator* row = tokens[static_cast<std::size_t>(i)].op;
        if (RowIs(row, "(")) {
            ++depth;
        } else if (RowIs(row, ")")) {
            --depth;
        } else if (depth == 1 && row != nullptr && row->kind != EqKindParenthesis &&
                   row->unary == 0) {
            return true;
        }
    }
    return false;
}

EqDigit* EqParser::EvaluateLastOperand() {
    // Replaces the whole-expression values and error with those of the last operand; the returned
    // number is owned by the parser.
    evaluated = false;
    return EvaluateFrom(LastOperandStart()) ? Result() : nullptr;
}
