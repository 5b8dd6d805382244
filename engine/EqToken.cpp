#include "EqToken.h"

#include "EqDigit.h"

EqToken::EqToken(const EqOperator* op) : op(op) {}

EqToken::EqToken(EqDigit* digit) : digit(digit) {}

EqToken::~EqToken() {
    delete digit;
}
