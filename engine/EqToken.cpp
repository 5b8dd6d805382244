#include "EqToken.h"

#include "EqDigit.h"
#include "EqSpareDigits.h"

#include <utility>

EqToken::EqToken(const EqOperator* op) : op(op) {}

EqToken::EqToken(EqDigit* digit) : digit(digit) {}

EqToken::EqToken(unsigned long wholeNumber) : wholeNumber(wholeNumber) {}

EqToken::~EqToken() {
    EqSpareDigits::Recycle(digit);
}

EqToken::EqToken(EqToken&& other) noexcept
    : op(std::exchange(other.op, nullptr)), digit(std::exchange(other.digit, nullptr)),
      wholeNumber(std::exchange(other.wholeNumber, 0)) {}

EqToken& EqToken::operator=(EqToken&& other) noexcept {
    if (this != &other) {
        EqSpareDigits::Recycle(std::exchange(digit, std::exchange(other.digit, nullptr)));
        op = std::exchange(other.op, nullptr);
        wholeNumber = std::exchange(other.wholeNumber, 0);
    }
    return *this;
}

EqDigit* EqToken::Digit() const {
    if (digit == nullptr && wholeNumber != 0) {
        digit = EqSpareDigits::WholeNumber(wholeNumber);
    }
    return digit;
}

bool EqToken::HasValue() const {
    return digit != nullptr ? digit->HasValue() : wholeNumber != 0;
}

EqDigit* EqToken::CopyValue() const {
    if (digit == nullptr && wholeNumber != 0) {
        return EqSpareDigits::WholeNumber(wholeNumber);
    }
    return digit != nullptr ? EqSpareDigits::Copy(digit->Value()) : nullptr;
}

std::string EqToken::NumberText(int digits) const {
    std::string text;
    if (digit == nullptr && wholeNumber != 0 &&
        EqDigit::FormatWholeNumber(static_cast<long>(wholeNumber), digits, text)) {
        return text;
    }
    return Digit() != nullptr ? digit->ToString(digits) : std::string();
}
