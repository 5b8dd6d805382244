#pragma once

#include "EqOperator.h"

#include <cstddef>
#include <cstring>

class EqDigit;

// One element of an expression: either a row of the operator table or a number.
// Exactly one of the two is set. The token owns its number.
class EqToken {
public:
    explicit EqToken(const EqOperator* op);
    // Takes ownership of the number.
    explicit EqToken(EqDigit* digit);
    ~EqToken();

    EqToken(const EqToken&) = delete;
    EqToken& operator=(const EqToken&) = delete;

    // Tokens are made and deleted by the thousand as expressions are read; their memory
    // is kept per thread for the next ones.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);

    [[nodiscard]] bool IsNumber() const { return digit != nullptr; }
    // True when the token is the operator row with exactly this name.
    [[nodiscard]] bool Is(const char* name) const { return RowIs(op, name); }
    // True when the row is set and has exactly this name. Inline, and the first bytes
    // first: the evaluator and the writer ask this for every token.
    [[nodiscard]] static bool RowIs(const EqOperator* row, const char* name) {
        return row != nullptr && row->name[0] == name[0] && std::strcmp(row->name, name) == 0;
    }

    const EqOperator* op = nullptr; // not owned: rows are static
    EqDigit* digit = nullptr;       // owned
};
