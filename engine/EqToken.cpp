/*
 * Implements the token's one-word number, which is either an owned EqDigit's address or a whole
 * number tagged in the low bit. The whole number becomes an EqDigit only when one is asked for,
 * and a held EqDigit goes back to the spare numbers when the token lets it go.
 */
#include "EqToken.h"

#include "EqDigit.h"
#include "EqSpareDigits.h"

#include <memory>
#include <utility>

// The low bit marks a whole number; an EqDigit's address never has it.
static_assert(alignof(EqDigit) > 1);

namespace {

std::uintptr_t Address(EqDigit* digit) {
    return reinterpret_cast<std::uintptr_t>(digit);
}

} // namespace

EqToken::EqToken(const EqOperator* op) : op(op) {}

EqToken::EqToken(EqDigit* digit) : number(Address(digit)) {}

// For example, 5 is stored as (5 << 1) | 1 = 11, and WholeNumber recovers it as 11 >> 1 = 5.
EqToken::EqToken(unsigned long wholeNumber) : number((wholeNumber << 1U) | 1U) {}

EqToken::~EqToken() {
    EqSpareDigits::Recycle(HeldDigit());
}

EqToken::EqToken(EqToken&& other) noexcept
    : op(std::exchange(other.op, nullptr)), number(std::exchange(other.number, 0)) {}

EqToken& EqToken::operator=(EqToken&& other) noexcept {
    if (this != &other) {
        // The old number is released first because both fields are overwritten next; the other
        // token's word is zeroed so that its destructor recycles nothing.
        EqSpareDigits::Recycle(HeldDigit());
        op = std::exchange(other.op, nullptr);
        number = std::exchange(other.number, 0);
    }
    return *this;
}

EqDigit* EqToken::HeldDigit() const {
    return HoldsWholeNumber() ? nullptr : reinterpret_cast<EqDigit*>(number);
}

EqDigit* EqToken::Digit() const {
    if (HoldsWholeNumber()) {
        // The mutable word is replaced by the new EqDigit's address, so later calls return the
        // same object and the destructor recycles it.
        number = Address(EqSpareDigits::WholeNumber(WholeNumber()));
    }
    return HeldDigit();
}

bool EqToken::HasValue() const {
    return HoldsWholeNumber() || (HeldDigit() != nullptr && HeldDigit()->HasValue());
}

EqDigit* EqToken::CopyValue() const {
    if (HoldsWholeNumber()) {
        return EqSpareDigits::WholeNumber(WholeNumber());
    }
    return HeldDigit() != nullptr ? EqSpareDigits::Copy(HeldDigit()->Value()) : nullptr;
}

std::vector<char> EqToken::SavedNumber() const {
    if (!HoldsWholeNumber()) {
        return HeldDigit() != nullptr ? HeldDigit()->Save() : std::vector<char>();
    }
    // A temporary EqDigit gives the saved form and then goes back to the spares, so the token
    // still holds a plain whole number.
    const std::unique_ptr<EqDigit, void (*)(EqDigit*)> made(
        EqSpareDigits::WholeNumber(WholeNumber()), &EqSpareDigits::Recycle);
    return made->Save();
}

std::string EqToken::NumberText(int digits) const {
    std::string text;
    if (HoldsWholeNumber() &&
        EqDigit::FormatWholeNumber(static_cast<long>(WholeNumber()), digits, text)) {
        return text;
    }
    return Digit() != nullptr ? Digit()->ToString(digits) : std::string();
}
