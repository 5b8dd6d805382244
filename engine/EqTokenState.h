#pragma once

#include "EqToken.h"

#include <optional>
#include <string>
#include <vector>

class EqStateReader;
class EqStateWriter;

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
    // The token this state stands for, or none (no row of that name, or neither flag set).
    [[nodiscard]] std::optional<EqToken> MakeToken() const;
};
