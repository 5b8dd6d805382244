#include "EqToken.h"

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

EqToken::~EqToken() {
    EqSpareDigits::Recycle(digit);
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
