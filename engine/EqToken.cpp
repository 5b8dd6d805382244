#include "EqToken.h"

#include "EqDigit.h"
#include "EqSpareDigits.h"
#include "EqThreadCache.h"

#include <memory>
#include <new>

namespace {

struct FreeMemory {
    void operator()(void* memory) const noexcept { ::operator delete(memory); }
};

// Memory of deleted tokens, enough for a long expression.
using FreeTokens = EqThreadCache<std::unique_ptr<void, FreeMemory>, 4096>;

} // namespace

EqToken::EqToken(const EqOperator* op) : op(op) {}

EqToken::EqToken(EqDigit* digit) : digit(digit) {}

EqToken::EqToken(unsigned long wholeNumber) : wholeNumber(wholeNumber) {}

EqToken::~EqToken() {
    EqSpareDigits::Recycle(digit);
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

void* EqToken::operator new(std::size_t size) {
    if (size == sizeof(EqToken)) {
        if (void* memory = FreeTokens::Take().release()) {
            return memory;
        }
    }
    return ::operator new(size);
}

void EqToken::operator delete(void* memory, std::size_t size) {
    std::unique_ptr<void, FreeMemory> owned(memory);
    if (size == sizeof(EqToken)) {
        FreeTokens::Keep(std::move(owned));
    }
}
