#pragma once

#include "EqOperator.h"

#include <string>
#include <string_view>

class EqParser;

// Reads expression text into a parser's token list: numbers, operator rows, the
// constant names and "!". Unknown bytes are skipped; reading stops at "=".
class EqTokenizer {
public:
    explicit EqTokenizer(EqParser& parser) : parser(parser) {}

    // Appends the tokens of the text to the parser.
    void Read(std::string_view text);

    // The text as the reader sees it: no grouping separators or spaces, "." as the
    // decimal separator, "-" for a "−" after "e", ASCII letters in lower case.
    [[nodiscard]] static std::string Prepare(std::string_view text);

private:
    void ReadOperator(const EqOperator* row);
    // Reads a constant name or "!"; returns the bytes used (1 for a byte that means
    // nothing).
    long ReadName(const char* position);

    EqParser& parser;
};
