#include "EqToken.h"

#include "EqSpareDigits.h"

EqToken::EqToken(const EqOperator* op) : op(op) {}

EqToken::EqToken(EqDigit* digit) : digit(digit) {}

EqToken::~EqToken() {
    EqSpareDigits::Recycle(digit);
}
