#pragma once

#include <string>
#include <vector>

class EqStateReader;
class EqStateWriter;
class EqToken;

// One token of an expression in the saved parser state.
struct EqTokenState {
    bool hasOperator = false;
    bool hasDigit = false;
    std::string operatorName;    // the row's name; "" for a number
    std::vector<char> digitBlob; // the number's saved form; empty for an operator

    // The state of a token; reads the value of its number.
    [[nodiscard]] static EqTokenState Of(const EqToken& token);
    void Write(EqStateWriter& writer) const;
    [[nodiscard]] static EqTokenState Read(EqStateReader& reader);
    // The token this state stands for, or null when it stands for none (no row of
    // that name, or neither flag set). The caller owns the token.
    [[nodiscard]] EqToken* MakeToken() const;
};
