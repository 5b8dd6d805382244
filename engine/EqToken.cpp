#include "EqToken.h"

#include "EqDigit.h"

#include <cstring>

EqToken::EqToken(const EqOperator* op) : op(op) {}

EqToken::EqToken(EqDigit* digit) : digit(digit) {}

EqToken::~EqToken() {
    delete digit;
}

bool EqToken::RowIs(const EqOperator* row, const char* name) {
    return row != nullptr && std::strcmp(row->name, name) == 0;
}
