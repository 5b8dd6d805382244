#include "EqSpareDigits.h"

#include "EqDigit.h"
#include "EqMpfr.h"
#include "EqThreadCache.h"

#include <memory>

namespace {

// Enough for the numbers of a long expression; more are freed rather than kept idle.
using Spares = EqThreadCache<std::unique_ptr<EqDigit>, 1024>;

// A spare number at the working precision, or a new one; its value is to be set.
EqDigit* Take() {
    for (std::unique_ptr<EqDigit> spare = Spares::Take(); spare; spare = Spares::Take()) {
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

EqDigit* EqSpareDigits::WholeNumber(unsigned long value) {
    EqDigit* digit = Take();
    mpfr_set_ui(digit->Value(), value, MPFR_RNDN);
    return digit;
}

EqDigit* EqSpareDigits::Read(const char* start, const char** end, std::size_t length) {
    EqDigit* digit = Take();
    char* stop = const_cast<char*>(start);
    mpfr_set_zero(digit->Value(), 1);
    if (start != nullptr) {
        ReadDecimal(digit->Value(), start, &stop, length);
    }
    if (end != nullptr) {
        *end = stop;
    }
    return digit;
}

void EqSpareDigits::Recycle(EqDigit* digit) {
    std::unique_ptr<EqDigit> owned(digit);
    if (owned != nullptr && owned->HasValue() && owned->Text().empty() && !owned->IsConstant()) {
        Spares::Keep(std::move(owned));
    }
}
