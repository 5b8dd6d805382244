#include "EqSpareDigits.h"

#include "EqDigit.h"
#include "EqMpfr.h"

#include <memory>
#include <vector>

namespace {

// Enough for the numbers of a long expression; more are freed rather than kept idle.
constexpr std::size_t kMaxSpares = 1024;

// Set when the thread's spares are destroyed; numbers deleted after that (by objects
// that outlive them at exit) are freed directly. Trivially destructible, so still readable.
thread_local bool sparesGone = false;

struct SparePool {
    std::vector<std::unique_ptr<EqDigit>> digits;
    SparePool() = default;
    SparePool(const SparePool&) = delete;
    SparePool& operator=(const SparePool&) = delete;
    ~SparePool() { sparesGone = true; }
};

// The thread's spares, or null once they are gone.
std::vector<std::unique_ptr<EqDigit>>* Spares() {
    thread_local SparePool pool;
    return sparesGone ? nullptr : &pool.digits;
}

// A spare number at the working precision, or a new one; its value is to be set.
EqDigit* Take() {
    std::vector<std::unique_ptr<EqDigit>>* spares = Spares();
    while (spares != nullptr && !spares->empty()) {
        std::unique_ptr<EqDigit> spare = std::move(spares->back());
        spares->pop_back();
        if (mpfr_get_prec(spare->Value()) == mpfr_get_default_prec()) {
            return spare.release();
        }
    }
    return new EqDigit(NewMpfrValue());
}

} // namespace

EqDigit* EqSpareDigits::Copy(mpfr_srcptr value) {
    EqDigit* digit = Take();
    mpfr_set(digit->Value(), value, MPFR_RNDN);
    return digit;
}

EqDigit* EqSpareDigits::Read(const char* start, const char** end) {
    EqDigit* digit = Take();
    char* stop = const_cast<char*>(start);
    mpfr_set_zero(digit->Value(), 1);
    if (start != nullptr) {
        ReadDecimal(digit->Value(), start, &stop);
    }
    if (end != nullptr) {
        *end = stop;
    }
    return digit;
}

void EqSpareDigits::Recycle(EqDigit* digit) {
    std::unique_ptr<EqDigit> owned(digit);
    std::vector<std::unique_ptr<EqDigit>>* spares = Spares();
    if (owned != nullptr && spares != nullptr && spares->size() < kMaxSpares &&
        owned->HasValue() && owned->Text().empty() && !owned->IsConstant()) {
        spares->push_back(std::move(owned));
    }
}
